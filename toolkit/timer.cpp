#include "toolkit/timer.h"

#include "toolkit/application.h"
#include "toolkit/form.h"

namespace toolkit {

TTimer::TTimer(TForm& owner) : owner_(owner), last_tick_(owner.Application().TimeGetTime()) { owner_.AddTimer(this); }

TTimer::~TTimer() { owner_.RemoveTimer(this); }

bool TTimer::FireIfDue(uint32_t now) {
  if (!Enabled || Interval == 0) return false;
  if (static_cast<uint32_t>(now - last_tick_) < Interval) return false;
  last_tick_ = now;
  if (OnTimer) OnTimer(this);
  return true;
}

}  // namespace toolkit
