#include "toolkit/application.h"

#include <limits>

#include "toolkit/timer.h"

namespace toolkit {

TApplication::TApplication(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

TApplication::~TApplication() {
  if (main_form_) main_form_->Destroy();
  main_form_.reset();
  if (backend_) backend_->DestroyWindow();
}

void TApplication::Sleep(uint32_t ms) {
  Present();
  if (OnBeforeSleep) OnBeforeSleep();
  backend_->Clock().Sleep(ms);
}

void TApplication::AdoptMainForm(std::unique_ptr<TForm> form) {
  main_form_ = std::move(form);
  backend_->CreateWindow(main_form_->Caption, main_form_->ClientWidth(), main_form_->ClientHeight());
  main_form_->DoCreate();
}

void TApplication::Present() {
  // A window without pixels (the simulator's) has nothing to show.
  if (main_form_ && window_shown_ && main_form_->WindowSurface().HasPixels())
    backend_->Present(main_form_->WindowSurface(), main_form_->ClientWidth(), main_form_->ClientHeight());
}

void TApplication::ProcessMessages() {
  TForm* form = main_form_.get();
  InputEvent event;
  while (backend_->PollEvent(event)) {
    if (!form) continue;
    if (event.IsInput() && !form->Enabled()) continue;
    form->DispatchInput(event);
  }
  if (!form) return;
  form->TickControls();
  form->PaintInvalid();
  const uint32_t now = TimeGetTime();
  for (TTimer* timer : form->Timers()) timer->FireIfDue(now);
  Present();
}

void TApplication::WaitForMessages(uint32_t deadline) {
  uint32_t until = deadline;
  const uint32_t now = TimeGetTime();
  if (main_form_) {
    for (TTimer* timer : main_form_->Timers()) {
      if (!timer->Enabled) continue;
      const uint32_t due = timer->NextDue();
      if (static_cast<int32_t>(due - until) < 0) until = due;
    }
  }
  if (static_cast<int32_t>(until - now) <= 0) return;
  backend_->WaitEvent(until);
}

void TApplication::Run() {
  if (!main_form_) return;
  backend_->ShowWindow();
  window_shown_ = true;
  main_form_->Invalidate();
  while (!terminated_) {
    ProcessMessages();
    if (terminated_) break;
    bool done = true;
    if (OnIdle) OnIdle(this, done);
    if (terminated_) break;
    if (done) WaitForMessages(TimeGetTime() + 1000);
  }
  main_form_->Destroy();
}

void TApplication::ShowException(const Exception& e) { MessageBox(e.Message(), Title); }

int TApplication::MessageBox(const std::string& text, const std::string& caption) {
  Present();
  return backend_->MessageBox(text, caption);
}

}  // namespace toolkit
