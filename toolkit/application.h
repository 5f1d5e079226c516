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

class TApplication : public TObject {
 public:
  explicit TApplication(std::unique_ptr<Backend> backend);
  ~TApplication() override;

  void Initialize() {}
  std::string Title;
  // Called whenever the queue is empty; a handler that sets done to false is called again at once.
  TIdleEvent OnIdle;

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
  void ProcessMessages();
  // Blocks until input may be pending, a timer is due, or the clock reaches deadline.
  void WaitForMessages(uint32_t deadline);
  bool Terminated() const { return terminated_; }
  void Terminate() { terminated_ = true; }

  // The standard exception display: a message box with the exception's text.
  void ShowException(const Exception& e);
  // Modal message box with an OK button; returns 1 for OK.
  int MessageBox(const std::string& text, const std::string& caption);

  // Milliseconds of the backend's clock, the one clock of the window, its timers and the game.
  uint32_t TimeGetTime() { return backend_->Clock().Now(); }
  // A blocking pause: shows what was drawn before it, then waits ms milliseconds on the clock
  // (the virtual clock moves on at once).
  void Sleep(uint32_t ms);
  platform::Clock& Clock() { return backend_->Clock(); }
  // Called at the start of every pause, after the window was shown (tests look at the window there).
  std::function<void()> OnBeforeSleep;

  Backend& GetBackend() { return *backend_; }
  // Shows the main window's pixels if they changed (before pauses and after pumping).
  void Present();

 private:
  void AdoptMainForm(std::unique_ptr<TForm> form);

  std::unique_ptr<Backend> backend_;
  std::unique_ptr<TForm> main_form_;
  bool terminated_ = false;
  bool window_shown_ = false;
};

}  // namespace toolkit
