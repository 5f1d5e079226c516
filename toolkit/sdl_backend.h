#pragma once
// A real window on SDL2.
#include <memory>
#include <string>

#include "platform/window_identity.h"
#include "toolkit/backend.h"

namespace toolkit {

// How the window shows itself on the desktop.
struct SdlWindowOptions {
  // The scale asked for, as written (a decimal number such as 2 or 1.5) ("" to choose the largest that fits), and where
  // it came from, for the message when it cannot be used.
  std::string scale;
  std::string scale_source = "--scale";
  // The widest client area the window will get (its picture's logical pixels).
  int widest_client_width = 0;
  // The task bar's name and the icons; the title is the window's caption.
  std::string icon_name;
  std::vector<platform::WindowIcon> icons;
};

// The window shows its picture at its scale: a whole one nearest-neighbour; a fraction enlarged
// nearest-neighbour to the next whole scale and shrunk smoothly, as full screen does. Everything
// the toolkit sees (sizes, mouse positions) stays in the picture's own pixels.
class SdlBackend final : public Backend {
 public:
  // Throws Exception when there is no display.
  explicit SdlBackend(SdlWindowOptions options = {});
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // The operating system's millisecond clock.
  platform::Clock& Clock() override { return clock_; }
  void CreateWindow(const std::string& caption, int client_width, int client_height) override;
  void ShowWindow() override;
  void DestroyWindow() override;
  void SetClientSize(int width, int height) override;
  void SetFullScreen(bool full_screen) override;
  bool PollEvent(InputEvent& event) override;
  void WaitEvent(uint32_t until) override;
  void Present(Surface& surface, int width, int height) override;
  void SetEnabled(bool enabled) override;
  void DiscardKeyEvents() override;
  // Testing hook: with LUMINARIO_AUTO_ANSWER_MESSAGE_BOX=1 in the environment the box is not
  // shown; its caption and text go to standard error and it answers OK at once.
  int MessageBox(const std::string& text, const std::string& caption) override;

  // The scale chosen when the window was made, and why the one asked for was not used ("" if it was).
  double Scale() const;
  const std::string& ScaleMessage() const;

 private:
  platform::RealClock clock_;
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace toolkit
