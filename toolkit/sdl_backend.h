#pragma once
// A real window on SDL2.
#include "toolkit/backend.h"

namespace toolkit {

class SdlBackend final : public Backend {
 public:
  // Throws Exception when there is no display.
  SdlBackend();
  ~SdlBackend() override;

  void CreateWindow(const std::string& caption, int client_width, int client_height) override;
  void ShowWindow() override;
  void DestroyWindow() override;
  void SetClientSize(int width, int height) override;
  bool PollEvent(InputEvent& event) override;
  void WaitEvent(uint32_t until) override;
  void Present(Surface& surface, int width, int height) override;
  void SetEnabled(bool enabled) override;
  void DiscardKeyEvents() override;
  int MessageBox(const std::string& text, const std::string& caption) override;
};

}  // namespace toolkit
