#pragma once
// What the toolkit needs of a window system: one window showing a surface, input events, a
// blocking wait and a modal message box. Two implementations: an SDL2 window and a headless
// one (pixels in memory, input injected by tests and the simulator).
#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "toolkit/graphics.h"
#include "toolkit/keys.h"

namespace toolkit {

struct InputEvent {
  enum class Type { KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, Close, Expose };
  Type type = Type::KeyDown;
  WORD key = 0;  // virtual key code
  TShiftState shift = 0;
  int x = 0, y = 0;  // client coordinates
  TMouseButton button = TMouseButton::mbLeft;
  bool repeat = false;  // a key press the keyboard repeats while the key is held
  bool IsInput() const { return type != Type::Close && type != Type::Expose; }
  bool IsKey() const { return type == Type::KeyDown || type == Type::KeyUp; }
};

class Backend {
 public:
  virtual ~Backend() = default;

  // The clock the window's waits, the timers and the game's pauses read.
  virtual platform::Clock& Clock() = 0;
  // Whether the window and the pictures made for it store pixels.
  virtual PixelStorage SurfacePixels() const { return PixelStorage::On; }

  // The window is created hidden and shown by ShowWindow.
  virtual void CreateWindow(const std::string& caption, int client_width, int client_height) = 0;
  virtual void ShowWindow() = 0;
  virtual void DestroyWindow() = 0;
  virtual void SetClientSize(int width, int height) = 0;
  // Full screen: the window covers the whole screen and shows its picture as large as fits,
  // centred on black; mouse positions still arrive in the picture's own pixels. Off: the window
  // as it was. A backend without a screen only remembers the choice.
  virtual void SetFullScreen(bool full_screen) { full_screen_ = full_screen; }
  bool FullScreen() const { return full_screen_; }

  // Next pending event, if any.
  virtual bool PollEvent(InputEvent& event) = 0;
  // Whether PollEvent may have an event at the clock's time `now`: a window of the desktop always
  // may; a backend that queues its own input knows when its next event is due, so a pump with
  // nothing pending neither polls nor calls.
  bool EventMayBePending(uint32_t now) const {
    return !input_times_known_ || (input_queued_ && static_cast<int32_t>(next_input_ - now) <= 0);
  }
  // Whether the time of every coming event is known (the headless queue): then a wait on a virtual
  // clock is a jump to the next event or to its end, which the message loop makes itself.
  bool InputTimesKnown() const { return input_times_known_; }
  // `until`, or the time of the next queued event if that comes first (only when the times are known).
  uint32_t NextInputBefore(uint32_t until) const {
    return input_queued_ && static_cast<int32_t>(next_input_ - until) < 0 ? next_input_ : until;
  }
  // Blocks until an event may be pending or the clock reaches `until` (a time of Clock()). Never
  // spins: the SDL window waits on its event queue, the headless one moves the virtual clock to its
  // next scripted event or to `until`.
  virtual void WaitEvent(uint32_t until) = 0;
  // Shows the client area (the top-left width x height of the surface) if it changed.
  virtual void Present(Surface& surface, int width, int height) = 0;

  // A disabled window drops the input made while it is disabled.
  virtual void SetEnabled(bool enabled) = 0;
  // Removes pending key presses and releases from the queue.
  virtual void DiscardKeyEvents() = 0;

  // Modal box with a text and an OK button; returns 1 for OK.
  virtual int MessageBox(const std::string& text, const std::string& caption) = 0;

 protected:
  // For a backend that queues its own input: says so once, then tells the time of the first queued
  // event whenever the queue's front changes (nothing queued: `queued` false).
  void KnowInputTimes() { input_times_known_ = true; }
  void SetNextInput(bool queued, uint32_t time) {
    input_queued_ = queued;
    next_input_ = time;
  }

 private:
  bool full_screen_ = false;
  bool input_times_known_ = false;
  bool input_queued_ = false;
  uint32_t next_input_ = 0;
};

}  // namespace toolkit
