/*
 * Keeps a timer registered with its form for as long as it exists, and reports its period changes
 * and ticks there.
 */
#include "toolkit/timer.h"

#include "toolkit/application.h"
#include "toolkit/form.h"

namespace toolkit {

TTimer::TTimer(TForm& owner) : owner_(owner), last_tick_(owner.Application().TimeGetTime()) { owner_.AddTimer(this); }

TTimer::~TTimer() { owner_.RemoveTimer(this); }

void TTimer::SetInterval(uint32_t interval) {
  interval_ = interval;
  Changed();
}

void TTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Changed();
}

void TTimer::Changed() {
  period_ = enabled_ ? interval_ : 0;
  owner_.TimersChanged();
}

void TTimer::Fire(uint32_t now) {
  // Restarted before the handler, so pumping inside OnTimer does not find the same tick still due.
  last_tick_ = now;
  owner_.TimerTicked(now, period_);
  if (OnTimer) OnTimer(this);
}

}  // namespace toolkit
