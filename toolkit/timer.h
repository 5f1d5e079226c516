#pragma once
// Fires OnTimer from message pumping, at most once per pumping, when Interval milliseconds have
// passed since its last tick: ticks missed during a blocking pause come as one.
#include <cstdint>

#include "toolkit/object.h"

namespace toolkit {

class TForm;

class TTimer : public TObject {
 public:
  // Starts counting from the owner's clock now.
  explicit TTimer(TForm& owner);
  ~TTimer() override;
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  uint32_t Interval() const { return interval_; }
  void SetInterval(uint32_t interval);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  TNotifyEvent OnTimer;

  // Whether it ticks at all (enabled, with an interval).
  bool Ticks() const { return period_ != 0; }
  // For the message loop: how long from `now` until its next tick (0 when due). Only for a timer that ticks.
  uint32_t TimeToTick(uint32_t now) const {
    const uint32_t elapsed = now - last_tick_;
    return elapsed >= period_ ? 0 : period_ - elapsed;
  }
  // Fires it if it is due at `now`.
  bool FireIfDue(uint32_t now) {
    if (!Ticks() || static_cast<uint32_t>(now - last_tick_) < period_) return false;
    Fire(now);
    return true;
  }

 private:
  void Fire(uint32_t now);
  void Changed();

  TForm& owner_;
  uint32_t interval_ = 1000;
  bool enabled_ = true;
  // The interval while the timer ticks, else 0: what every pump reads, in one number.
  uint32_t period_ = interval_;
  uint32_t last_tick_;
};

}  // namespace toolkit
