/*
 * Runs the message loop of one main form on top of a backend, together with the waits the program
 * makes while its window stays alive. The loops alternate a pump, which delivers events and fires
 * timers, with a wait or pause on the backend's clock. On a virtual clock with known input times,
 * waiting means advancing that clock. AdoptMainForm must come before Run, which returns at once
 * without a form.
 */
#include "toolkit/application.h"

#include <algorithm>

namespace toolkit {

namespace {

// The clock wraps after 49.7 days; differences keep times on either side of the wrap in order.
bool Reached(uint32_t now, uint32_t time) { return static_cast<int32_t>(now - time) >= 0; }

}  // namespace

// The later members are derived from the earlier ones, so their declaration order in the class
// matters.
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

// The form is stored and its window created before DoCreate, so creation handlers can already use
// both.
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
    // Without a form the queue is still emptied. A disabled form loses its input, but Close and
    // Expose still reach it.
    if (!form) continue;
    if (event.IsInput() && !form->Enabled()) continue;
    if (event.type == InputEvent::Type::KeyDown && OnShortCut) {
      bool handled = false;
      OnShortCut(event, handled);
      if (handled) continue;
    }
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

// Example: now 1000, ms 10, times 5 and work at 1025. The quiet time is 25, and (25 + 9) / 10
// gives 3 idle pumps, at 1000, 1010 and 1020. The pump at 1030 then finds the work.
int TApplication::IdlePumpsAhead(int times, uint32_t ms) const {
  if (!waits_jump_ || presents_ || OnBeforeSleep || ms == 0) return 0;
  const TForm* form = main_form_.get();
  if (!form || form->HasWorkAtEveryPump()) return 0;
  const uint32_t now = virtual_clock_->Now();
  const uint32_t after_last = now + static_cast<uint32_t>(times) * ms;
  const uint32_t next_work = backend_->NextInputBefore(form->NextTimerTickBefore(after_last));
  const int32_t quiet_ms = static_cast<int32_t>(next_work - now);
  if (quiet_ms <= 0) return 0;
  // The pumps at now, now + ms, ... that come before the work.
  return std::min<int>(times, static_cast<int>((static_cast<uint32_t>(quiet_ms) + ms - 1) / ms));
}

void TApplication::PumpAndPause(int times, uint32_t ms) {
  while (times > 0) {
    const int idle = IdlePumpsAhead(times, ms);
    if (idle > 0) {
      virtual_clock_->Advance(static_cast<uint64_t>(idle) * ms);
      times -= idle;
      continue;
    }
    Pump();
    Sleep(ms);
    --times;
  }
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
    // A tick that is already due skips the wait, and the pump fires it.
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
    // Handlers run by the pump or by OnIdle may terminate the application, so both are followed by
    // a check before anything can block.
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
