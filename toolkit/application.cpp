#include "toolkit/application.h"

namespace toolkit {

namespace {

// The clock wraps after 49.7 days; differences keep times on either side of the wrap in order.
bool Reached(uint32_t now, uint32_t time) { return static_cast<int32_t>(now - time) >= 0; }

}  // namespace

TApplication::TApplication(std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)),
      clock_(backend_->Clock()),
      virtual_clock_(clock_.IsVirtual() ? static_cast<platform::VirtualClock*>(&clock_) : nullptr),
      pixels_(backend_->SurfacePixels() == PixelStorage::On),
      waits_jump_(virtual_clock_ && backend_->InputTimesKnown()) {}

TApplication::~TApplication() {
  if (main_form_) main_form_->Destroy();
  main_form_.reset();
  if (backend_) backend_->DestroyWindow();
}

void TApplication::AdoptMainForm(std::unique_ptr<TForm> form) {
  main_form_ = std::move(form);
  backend_->CreateWindow(main_form_->Caption, main_form_->ClientWidth(), main_form_->ClientHeight());
  main_form_->DoCreate();
}

void TApplication::PresentPixels() {
  if (main_form_ && main_form_->WindowSurface().HasPixels())
    backend_->Present(main_form_->WindowSurface(), main_form_->ClientWidth(), main_form_->ClientHeight());
}

void TApplication::DispatchPendingInput() {
  TForm* form = main_form_.get();
  InputEvent event;
  while (backend_->PollEvent(event)) {
    if (!form) continue;
    if (event.IsInput() && !form->Enabled()) continue;
    form->DispatchInput(event);
  }
}

inline uint32_t TApplication::NextTimerTick(uint32_t until) const {
  return main_form_ ? main_form_->NextTimerTickBefore(until) : until;
}

inline void TApplication::Wait(uint32_t now, uint32_t until) {
  if (!waits_jump_) {
    backend_->WaitEvent(until);
    return;
  }
  const uint32_t target = backend_->NextInputBefore(until);
  if (!Reached(now, target)) virtual_clock_->Advance(target - now);
}

void TApplication::WaitForMessages(uint32_t deadline) {
  const uint32_t until = NextTimerTick(deadline);
  const uint32_t now = TimeGetTime();
  if (Reached(now, until)) return;
  Wait(now, until);
}

void TApplication::PumpUntil(uint32_t deadline) {
  Pump();
  while (!terminated_) {
    const uint32_t now = TimeGetTime();
    if (Reached(now, deadline)) return;
    // The wait ends at the next timer tick, the next input or the deadline, whichever comes first.
    const uint32_t until = NextTimerTick(deadline);
    if (!Reached(now, until)) Wait(now, until);
    Pump();
  }
}

void TApplication::Run() {
  if (!main_form_) return;
  backend_->ShowWindow();
  presents_ = pixels_;
  main_form_->Invalidate();
  while (!terminated_) {
    Pump();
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
