/*
 * Matches the keys that reach the form's key handler against a script, and records each scripted
 * press that had no effect together with the reason. Attach puts Delivered in front of the form's
 * handler, Delivered moves a cursor through the script, and Finish settles what is left once the
 * run is over. The refusal rules only read the form's state.
 */
#include "sim/press_watcher.h"

#include "app/unit1.h"

namespace sim {
namespace {

// The stop buttons take a press only when SymbolTicks is above this; the lever when it is at
// least kLeverReady.
constexpr int kStopButtonsReady = 10;
constexpr int kLeverReady = 13;
constexpr const char* kSwallowed = "typed while the window was disabled (the run was ending)";

std::optional<std::string> LeverRefusal(const TForm1& form) {
  // The first rule that applies names the reason, so a turning reel is reported ahead of a
  // shortage of credits.
  for (const ReelRecord& reel : form.Reels)
    if (!reel.Stopped) return "lever while a reel turns";
  if (form.SymbolTicks < kLeverReady) return "lever too soon after the last reel stopped";
  // A replay needs no medals: with 2 credits the lever is refused here unless ReplayWon is set.
  if (!form.ReplayWon && form.Credits < 3) return "lever without medals to bet";
  if (!form.ResultDone) return "lever while the last result is paid";
  return std::nullopt;
}

std::optional<std::string> StopRefusal(const TForm1& form, int reel) {
  if (form.Reels[reel].Stopped) return "stop button of a reel at rest";
  for (const ReelRecord& r : form.Reels)
    if (r.StopRequested) return "stop button while a reel slides to its stop";
  if (form.SymbolTicks <= kStopButtonsReady) return "stop button too soon after the lever or the last stop";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> RefusalReason(const TForm1& form, toolkit::WORD key) {
  switch (key) {
    case toolkit::VK_SPACE: return LeverRefusal(form);
    case 'B': return StopRefusal(form, 0);
    case 'N': return StopRefusal(form, 1);
    case 'M': return StopRefusal(form, 2);
    case 'Q':
    case 'W':
      if (form.BigActive || form.RegActive) return "bonus flag key during a bonus";
      return std::nullopt;
    default: return std::nullopt;
  }
}

void PressWatcher::Attach(TForm1& form) {
  toolkit::TKeyEvent handler = form.OnKeyDown;
  // Judging comes before the handler, which may change the very state the verdict depends on. The
  // closure keeps this watcher's address, so the watcher must outlive the form's use of the
  // handler.
  form.OnKeyDown = [this, &form, handler](toolkit::TObject* sender, toolkit::WORD& key, toolkit::TShiftState shift) {
    Delivered(form, key);
    if (handler) handler(sender, key, shift);
  };
}

void PressWatcher::Delivered(const TForm1& form, toolkit::WORD key) {
  // Presses reach the handler in the script's order; one passed over never reached it.
  size_t at = next_;
  while (at < script_.size() && script_[at].key != key) ++at;
  // The cursor stays put here, so a key absent from the rest of the script marks nothing as
  // swallowed.
  if (at == script_.size()) return;  // not a scripted press
  // With B, N, M pending and M arriving, B and N are recorded as swallowed, then M is judged and
  // the cursor moves past it.
  for (; next_ < at; ++next_) refused_.push_back({script_[next_], kSwallowed});
  if (std::optional<std::string> why = RefusalReason(form, key)) refused_.push_back({script_[at], std::move(*why)});
  next_ = at + 1;
}

void PressWatcher::Finish(size_t still_queued) {
  const size_t undelivered = script_.size() - next_;
  // The sizes are unsigned, so the comparison prevents a wrap: 5 undelivered with 2 queued gives 3
  // swallowed, 1 with 2 gives 0.
  const size_t swallowed = undelivered > still_queued ? undelivered - still_queued : 0;
  for (size_t i = 0; i < swallowed; ++i) refused_.push_back({script_[next_ + i], kSwallowed});
  next_ = script_.size();
}

}  // namespace sim
