/*
 * Scripted input waits in a queue ordered by time, from which PollEvent hands out the front event.
 * Each change of the queue ends in QueueChanged, which reports the new front time that the polling
 * and waiting logic depends on. Times are compared by signed 32-bit difference, so the order
 * survives a wrap of the clock.
 */
#include "toolkit/headless_backend.h"

#include <algorithm>

namespace toolkit {

void HeadlessBackend::CreateWindow(const std::string& caption, int client_width, int client_height) {
  caption_ = caption;
  width_ = client_width;
  height_ = client_height;
  created_ = true;
}

void HeadlessBackend::SetClientSize(int width, int height) {
  width_ = width;
  height_ = height;
}

bool HeadlessBackend::PollEvent(InputEvent& event) {
  if (!EventMayBePending(Now())) return false;
  event = queue_.front().event;
  queue_.pop_front();
  QueueChanged();
  return true;
}

void HeadlessBackend::WaitEvent(uint32_t until) {
  const uint32_t target = NextInputBefore(until);
  const uint32_t now = Now();
  // A target at or before now gives a difference of zero or less, as 90 - 100 = -10, and returns;
  // taken unsigned it would be a wait of some four billion.
  if (static_cast<int32_t>(target - now) <= 0) return;
  if (virtual_clock_)
    virtual_clock_->Advance(target - now);
  else
    clock_.Sleep(target - now);
}

void HeadlessBackend::SetEnabled(bool enabled) {
  const uint32_t now = clock_.Now();
  // Disabling twice keeps the first time, so the whole disabled span is covered.
  if (!enabled && enabled_) disabled_since_ = now;
  if (enabled && !enabled_) {
    // Input made while the window was disabled never reaches it.
    const uint32_t since = disabled_since_;
    // Both ends of the span are included; input scripted for later and events that aren't input
    // stay queued.
    std::erase_if(queue_, [since, now](const Timed& t) {
      return t.event.IsInput() && static_cast<int32_t>(t.time - since) >= 0 && static_cast<int32_t>(t.time - now) <= 0;
    });
    QueueChanged();
  }
  enabled_ = enabled;
}

void HeadlessBackend::DiscardKeyEvents() {
  const uint32_t now = clock_.Now();
  std::erase_if(queue_, [now](const Timed& t) { return t.event.IsKey() && static_cast<int32_t>(t.time - now) <= 0; });
  QueueChanged();
}

int HeadlessBackend::MessageBox(const std::string& text, const std::string& caption) {
  boxes_.push_back({text, caption});
  return OnMessageBox ? OnMessageBox(text, caption) : 1;
}

void HeadlessBackend::Post(const InputEvent& event) { PostAt(clock_.Now(), event); }

void HeadlessBackend::PostAt(uint32_t time, const InputEvent& event) {
  // Equal times insert after the events already there, which keeps a key-down or mouse-down ahead
  // of its release.
  auto it = std::upper_bound(queue_.begin(), queue_.end(), time,
                             [](uint32_t t, const Timed& e) { return static_cast<int32_t>(t - e.time) < 0; });
  queue_.insert(it, Timed{time, event});
  QueueChanged();
}

void HeadlessBackend::PostKey(WORD key, uint32_t time) {
  InputEvent down;
  down.type = InputEvent::Type::KeyDown;
  down.key = key;
  PostAt(time, down);
  InputEvent up = down;
  up.type = InputEvent::Type::KeyUp;
  PostAt(time, up);
}

void HeadlessBackend::PostClick(int x, int y, uint32_t time) {
  InputEvent down;
  down.type = InputEvent::Type::MouseDown;
  down.x = x;
  down.y = y;
  PostAt(time, down);
  InputEvent up = down;
  up.type = InputEvent::Type::MouseUp;
  PostAt(time, up);
}

}  // namespace toolkit
