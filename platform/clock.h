#pragma once
// The one clock of the program. The window, the frame loop, the timers and every pause read it.
// The real clock is the operating system's millisecond clock; the virtual clock (simulator, tests)
// moves only when asked, so a whole bonus can be played in milliseconds. A clock is an object
// handed to whoever reads it (the window's backend owns or is given one); there is no global clock.
#include <cstdint>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary origin; wraps like a 32-bit millisecond counter.
  virtual uint32_t Now() const = 0;
  // Blocks for ms milliseconds (the virtual clock just moves on).
  virtual void Sleep(uint32_t ms) = 0;
  // Whether this is the virtual clock, which a wait moves straight to its end instead of blocking.
  virtual bool IsVirtual() const = 0;
};

class RealClock final : public Clock {
 public:
  RealClock();
  uint32_t Now() const override;
  void Sleep(uint32_t ms) override;
  bool IsVirtual() const override { return false; }

 private:
  int64_t origin_ns_;
};

class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(uint64_t start_ms = 0) : now_(start_ms) {}
  // Wraps after 49.7 days, as the real clock does; Elapsed() does not.
  uint32_t Now() const override { return static_cast<uint32_t>(now_); }
  void Sleep(uint32_t ms) override { now_ += ms; }
  bool IsVirtual() const override { return true; }
  // Moves the clock forward to t (never backward).
  void AdvanceTo(uint64_t t) {
    if (t > now_) now_ = t;
  }
  void Advance(uint64_t ms) { now_ += ms; }
  // Milliseconds since the origin, without wrapping.
  uint64_t Elapsed() const { return now_; }

 private:
  uint64_t now_;
};

}  // namespace platform
