#pragma once
// A real window on SDL2.
#include <memory>

#include "toolkit/backend.h"

namespace toolkit {

class SdlBackend final : public Backend {
 public:
  // Throws Exception when there is no display.
  SdlBackend();
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // The operating system's millisecond clock.
  platform::Clock& Clock() override { return clock_; }
  void CreateWindow(const std::string& caption, int client_width, int client_height) override;
  void ShowWindow() override;
  void DestroyWindow() override;
  void SetClientSize(int width, int height) override;
  bool PollEvent(InputEvent& event) override;
  void WaitEvent(uint32_t until) override;
  void Present(Surface& surface, int width, int height) override;
  void SetEnabled(bool enabled) override;
  void DiscardKeyEvents() override;
  // Testing hook: with LUMINARIO_AUTO_ANSWER_MESSAGE_BOX=1 in the environment the box is not
  // shown; its caption and text go to standard error and it answers OK at once.
  int MessageBox(const std::string& text, const std::string& caption) override;

 private:
  platform::RealClock clock_;
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace toolkit
