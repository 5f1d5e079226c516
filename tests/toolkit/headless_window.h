/*
 * Gives toolkit tests a form that they can drive with made-up mouse and key input and read back
 * pixel by pixel. The constructor builds a backend on the fixture's clock, hands it to the
 * application and lets the application create the form. Each input helper queues its event in the
 * backend and then pumps messages, so the event has been handled when the helper returns.
 */
#pragma once
// A bare form on the headless window and a virtual clock, for tests of the toolkit alone.
#include <memory>

#include "platform/clock.h"
#include "toolkit/application.h"
#include "toolkit/headless_backend.h"

namespace testing_support {

class HeadlessWindow {
 public:
  explicit HeadlessWindow(int client_width = 320, int client_height = 441,
                          toolkit::PixelStorage pixels = toolkit::PixelStorage::On)
      : clock_(1000) {
    auto backend = std::make_unique<toolkit::HeadlessBackend>(clock_, pixels);
    // The plain pointer has to be taken before the move below, which leaves the local unique_ptr
    // null.
    backend_ = backend.get();
    app_ = std::make_unique<toolkit::TApplication>(std::move(backend));
    form_ = app_->CreateForm<toolkit::TForm>(client_width, client_height);
  }
  ~HeadlessWindow() { app_.reset(); }
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;

  toolkit::TForm& form() { return *form_; }
  toolkit::TApplication& app() { return *app_; }
  toolkit::HeadlessBackend& backend() { return *backend_; }
  platform::VirtualClock& clock() { return clock_; }
  toolkit::TColor Pixel(int x, int y) { return form_->WindowSurface().Pixel(x, y); }

  void Press(int x, int y) { Post(toolkit::InputEvent::Type::MouseDown, x, y); }
  void Release(int x, int y) { Post(toolkit::InputEvent::Type::MouseUp, x, y); }
  void Key(toolkit::WORD key) {
    backend_->PostKey(key, clock_.Now());
    app_->ProcessMessages();
  }

 private:
  void Post(toolkit::InputEvent::Type type, int x, int y) {
    toolkit::InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    backend_->Post(e);
    app_->ProcessMessages();
  }

  // Declared before app_ so that it is destroyed after it: the backend is built on this clock.
  platform::VirtualClock clock_;
  toolkit::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<toolkit::TApplication> app_;
  toolkit::TForm* form_ = nullptr;
};

}  // namespace testing_support
