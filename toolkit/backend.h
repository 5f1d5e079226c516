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

  // Next pending event, if any.
  virtual bool PollEvent(InputEvent& event) = 0;
  // Blocks until an event may be pending or the clock reaches `until` (a time of Clock()). Never spins: the SDL window waits on its event queue, the headless one moves the
  // virtual clock to its next scripted event or to `until`.
  virtual void WaitEvent(uint32_t until) = 0;
  // Shows the client area (the top-left width x height of the surface) if it changed.
  virtual void Present(Surface& surface, int width, int height) = 0;

  // A disabled window drops the input made while it is disabled.
  virtual void SetEnabled(bool enabled) = 0;
  // Removes pending key presses and releases from the queue.
  virtual void DiscardKeyEvents() = 0;

  // Modal box with a text and an OK button; returns 1 for OK.
  virtual int MessageBox(const std::string& text, const std::string& caption) = 0;
};

}  // namespace toolkit
