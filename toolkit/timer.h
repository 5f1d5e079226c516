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
  uint32_t Interval = 1000;
  bool Enabled = true;
  TNotifyEvent OnTimer;

  // For the message loop: the time of the next tick, and firing it when due.
  uint32_t NextDue() const { return last_tick_ + Interval; }
  bool FireIfDue(uint32_t now);

 private:
  TForm& owner_;
  uint32_t last_tick_;
};

}  // namespace toolkit
