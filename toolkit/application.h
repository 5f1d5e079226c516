#pragma once
// The application object: title, main form, message loop, message pumping and the idle handler,
// and the services the form reaches through it: the clock (TimeGetTime) and the pause (Sleep).
#include <functional>
#include <memory>
#include <string>

#include "toolkit/backend.h"
#include "toolkit/exception.h"
#include "toolkit/form.h"

namespace toolkit {

using TIdleEvent = std::function<void(TObject* sender, bool& done)>;
// A key press seen before the main form sees it; a handler that sets handled to true keeps it from
// the form and its controls.
using TShortCutEvent = std::function<void(const InputEvent& key, bool& handled)>;

class TApplication : public TObject {
 public:
  explicit TApplication(std::unique_ptr<Backend> backend);
  ~TApplication() override;

  void Initialize() {}
  std::string Title;
  // Called whenever the queue is empty; a handler that sets done to false is called again at once.
  TIdleEvent OnIdle;
  // Called for every key press the window takes, before the form's own key handling.
  TShortCutEvent OnShortCut;

  // Constructs the main form, creates its (hidden) window, runs its OnCreate.
  template <class T, class... Args>
  T* CreateForm(Args&&... args) {
    auto form = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T* raw = form.get();
    AdoptMainForm(std::move(form));
    return raw;
  }
  TForm* MainForm() const { return main_form_.get(); }

  // Shows the main form and runs until it closes; then runs its OnDestroy.
  void Run();
  // Handles every pending event, paints what is invalid, fires due timers, shows the window; returns.
  void ProcessMessages() { Pump(); }
  // Blocks until input may be pending, a timer is due, or the clock reaches deadline.
  void WaitForMessages(uint32_t deadline);
  // Pumps messages at least once, then waits and pumps until the clock reaches deadline: a wait
  // that keeps the window alive and never spins. On the virtual clock each wait jumps straight to
  // the next timer tick, scripted input or the deadline, and a pump with nothing pending costs a
  // few comparisons.
  void PumpUntil(uint32_t deadline);
  bool Terminated() const { return terminated_; }
  void Terminate() { terminated_ = true; }

  // The standard exception display: a message box with the exception's text.
  void ShowException(const Exception& e);
  // Modal message box with an OK button; returns 1 for OK.
  int MessageBox(const std::string& text, const std::string& caption);

  // Milliseconds of the backend's clock, the one clock of the window, its timers and the game.
  uint32_t TimeGetTime() { return virtual_clock_ ? virtual_clock_->Now() : clock_.Now(); }
  // A blocking pause: shows what was drawn before it, then waits ms milliseconds on the clock
  // (the virtual clock moves on at once).
  void Sleep(uint32_t ms) {
    Present();
    if (OnBeforeSleep) OnBeforeSleep();
    if (virtual_clock_)
      virtual_clock_->Sleep(ms);
    else
      clock_.Sleep(ms);
  }
  // Pumps messages, then pauses ms milliseconds, `times` times over: a count that keeps the window
  // alive. On a virtual clock with known input times that no one watches (no window with pixels
  // shown, nothing called before pauses, no control held) the pumps that could find nothing to do
  // are left out, and their pauses are one move of the clock.
  void PumpAndPause(int times, uint32_t ms);
  platform::Clock& Clock() { return clock_; }
  // Called at the start of every pause, after the window was shown (tests look at the window there).
  std::function<void()> OnBeforeSleep;

  Backend& GetBackend() { return *backend_; }
  // Shows the main window's pixels if they changed (before pauses and after pumping). A window
  // without pixels (the simulator's) has nothing to show.
  void Present() {
    if (presents_) PresentPixels();
  }

 private:
  void AdoptMainForm(std::unique_ptr<TForm> form);
  // One pumping: every pending event, the repaint, the due timers, the window shown. With nothing
  // pending it reads the clock once and compares a few values. It runs several times a frame, from
  // the waits and from the game's own pumping, so it is inlined where it is called.
  [[gnu::always_inline]] void Pump() {
    uint32_t now = TimeGetTime();
    bool handlers_ran = false;
    if (backend_->EventMayBePending(now)) {
      DispatchPendingInput();
      handlers_ran = true;
    }
    TForm* form = main_form_.get();
    if (!form) return;
    handlers_ran |= form->TickControls();
    handlers_ran |= form->PaintInvalid();
    // The timers see the clock after the handlers, which may have paused.
    if (handlers_ran) now = TimeGetTime();
    if (form->TimerMayBeDue(now))
      for (TTimer* timer : form->Timers()) timer->FireIfDue(now);
    Present();
  }
  void DispatchPendingInput();
  // How many of `times` coming pumps, `ms` apart from now on, come before the next timer tick or
  // input, when a pump with nothing due does nothing at all (otherwise 0).
  int IdlePumpsAhead(int times, uint32_t ms) const;
  // The earliest tick of an enabled timer before `until`, else `until`.
  uint32_t NextTimerTick(uint32_t until) const;
  void PresentPixels();
  // Waits from `now` until `until` or the next input; on a virtual clock with known input times
  // the wait is a jump of the clock.
  void Wait(uint32_t now, uint32_t until);

  std::unique_ptr<Backend> backend_;
  platform::Clock& clock_;
  // The same clock when it is virtual: every pump reads it, and this read is a load, not a call.
  platform::VirtualClock* const virtual_clock_;
  const bool pixels_;
  const bool waits_jump_;
  std::unique_ptr<TForm> main_form_;
  bool terminated_ = false;
  // The window is shown and has pixels to show: one test for every pump and pause.
  bool presents_ = false;
};

}  // namespace toolkit
