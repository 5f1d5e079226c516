#pragma once
// A window without a screen: the same pixels in memory, input injected by tests and the
// simulator, and a wait that moves the virtual clock to the next scripted event.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "toolkit/backend.h"

namespace toolkit {

class HeadlessBackend final : public Backend {
 public:
  // With a virtual clock WaitEvent moves it. Without pixels (the simulator) the window and its
  // pictures have sizes but no storage.
  explicit HeadlessBackend(platform::Clock& clock, PixelStorage pixels = PixelStorage::On)
      : clock_(clock),
        virtual_clock_(clock.IsVirtual() ? static_cast<platform::VirtualClock*>(&clock) : nullptr),
        pixels_(pixels) {
    KnowInputTimes();
  }

  platform::Clock& Clock() override { return clock_; }
  PixelStorage SurfacePixels() const override { return pixels_; }

  void CreateWindow(const std::string& caption, int client_width, int client_height) override;
  void ShowWindow() override { shown_ = true; }
  void DestroyWindow() override { created_ = false; }
  void SetClientSize(int width, int height) override;
  bool PollEvent(InputEvent& event) override;
  void WaitEvent(uint32_t until) override;
  void Present(Surface&, int, int) override { ++presents_; }
  void SetEnabled(bool enabled) override;
  void DiscardKeyEvents() override;
  int MessageBox(const std::string& text, const std::string& caption) override;

  // Queues an event for the given time of the clock (now by default).
  void Post(const InputEvent& event);
  void PostAt(uint32_t time, const InputEvent& event);
  void PostKey(WORD key, uint32_t time);  // a key-down and a key-up at the same time
  void PostClick(int x, int y, uint32_t time);
  size_t Pending() const { return queue_.size(); }

  // Answers every message box; the default answers OK (1).
  std::function<int(const std::string& text, const std::string& caption)> OnMessageBox;
  struct ShownBox {
    std::string text, caption;
  };
  const std::vector<ShownBox>& MessageBoxes() const { return boxes_; }

  const std::string& Caption() const { return caption_; }
  int ClientWidth() const { return width_; }
  int ClientHeight() const { return height_; }
  bool Created() const { return created_; }
  bool Shown() const { return shown_; }
  bool Enabled() const { return enabled_; }
  int Presents() const { return presents_; }

 private:
  uint32_t Now() { return virtual_clock_ ? virtual_clock_->Now() : clock_.Now(); }
  // Tells the message loop the time of the queue's first event after every change of the queue.
  void QueueChanged() { SetNextInput(!queue_.empty(), queue_.empty() ? 0 : queue_.front().time); }

  struct Timed {
    uint32_t time;
    InputEvent event;
  };
  platform::Clock& clock_;
  platform::VirtualClock* virtual_clock_;  // the same clock when it is virtual: waits move it
  PixelStorage pixels_;
  std::deque<Timed> queue_;  // ordered by time
  std::vector<ShownBox> boxes_;
  std::string caption_;
  int width_ = 0, height_ = 0;
  bool created_ = false, shown_ = false, enabled_ = true;
  int presents_ = 0;
  uint32_t disabled_since_ = 0;
};

}  // namespace toolkit
