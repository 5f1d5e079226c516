#pragma once
// Showing a form in a real SDL window from a test: the window is mapped, its messages pumped for
// a while (the window manager and the first paint come in), and the picture put on the screen,
// which the message loop of Run does after every pump and a test must do itself.
#include <chrono>
#include <thread>

#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/sdl_backend.h"

namespace testing_support {

inline void ShowAndPresent(toolkit::SdlBackend& sdl, toolkit::TApplication& app, toolkit::TForm& form) {
  sdl.ShowWindow();
  form.Invalidate();
  for (int i = 0; i < 20; ++i) {
    app.ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  form.WindowSurface().dirty = true;
  sdl.Present(form.WindowSurface(), form.ClientWidth(), form.ClientHeight());
}

}  // namespace testing_support
