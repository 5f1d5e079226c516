#include "sim/play/headless_host.h"

#include <algorithm>
#include <iterator>

namespace sim {
namespace {

// The clock wraps after 49.7 days; differences keep times on either side of the wrap in order.
bool Reached(uint32_t now, uint32_t time) { return static_cast<int32_t>(now - time) >= 0; }

}  // namespace

HeadlessHost::HeadlessHost(VirtualClock& clock, const MachineSettings& settings, MachineObserver* observer)
    : clock_(clock), machine_(*this, settings, observer), timer_(clock_.Now()) {}

void HeadlessHost::QueuePress(Key key, uint32_t time) {
  auto at = queue_.end();
  while (at != queue_.begin() && static_cast<int32_t>(time - std::prev(at)->time) < 0) --at;
  queue_.insert(at, {time, key, std::nullopt});
}

void HeadlessHost::QueueInput(Input input, uint32_t time) {
  auto at = queue_.end();
  while (at != queue_.begin() && static_cast<int32_t>(time - std::prev(at)->time) < 0) --at;
  queue_.insert(at, {time, 0, input});
}

void HeadlessHost::QueueScript(const InputScript& script, uint32_t start) {
  script_next_ = script.data();
  script_end_ = script.data() + script.size();
  script_start_ = start;
  FeedScript(clock_.Now());
}

void HeadlessHost::FeedScript(uint32_t due) {
  while (script_next_ != script_end_) {
    const uint32_t time = script_start_ + script_next_->time_ms;
    const bool first = queue_.empty() || static_cast<int32_t>(time - queue_.front().time) <= 0;
    if (!first && !Reached(due, time)) return;
    QueuePress(script_next_->key, time);
    ++script_next_;
  }
}

void HeadlessHost::Press(Key key) {
  if (OnPress) OnPress(machine_.State(), key);
  // The window's key table: Esc closes the machine, every other key is an input, and a key it
  // does not know does nothing.
  const keys::Binding* binding = keys::OfCode(key);
  if (!binding) return;
  if (binding->input)
    machine_.Press(*binding->input);
  else
    CloseMachine();
}

void HeadlessHost::Run() {
  // The run's plan; a run that looks after every frame sees every frame, run one by one.
  LookPlan plan{AfterFrame || LookAhead ? 1 : kMostQuietFramesAtOnce, std::nullopt};
  int since_look = 0;  // frames run since the last look
  while (!terminated_) {
    TakeDuePresses();
    const bool give = plan.input && since_look >= plan.frames;
    if (give) {
      // Presses made while input is held never reach the machine.
      if (!input_held_) machine_.Press(*plan.input);
      // A lever's pauses may let queued presses come due.
      TakeDuePresses();
    }
    TickTimer();
    if (terminated_) break;
    if (give) {
      const int then_frames = input_held_ ? -1 : plan.then_frames;
      plan = then_frames >= 0 ? LookPlan{then_frames, std::nullopt, true} : LookAhead();
      since_look = 0;
      if (plan.input && plan.frames <= 0) continue;
    }
    const int ahead = plan.frames - since_look;
    // A firm plan's frames are run at once however few: none makes the plans due at this frame's
    // start, its first step, and runs no frame.
    const bool at_once = (ahead > 1 || (plan.firm && !plan.input && ahead >= 0)) && !next_frame_acts_;
    int frames = at_once ? RunQuietFrames(ahead) : 0;
    if (frames == 0 && (!at_once || ahead > 0)) {
      next_frame_acts_ = false;
      machine_.RunFrame();
      frames = 1;
    }
    if (AfterFrame) AfterFrame();
    if (!LookAhead) continue;
    since_look += frames;
    // A planned input is given at the start of the next frame.
    if (!plan.input && (!plan.firm || since_look >= plan.frames) && !terminated_) {
      plan = LookAhead();
      since_look = 0;
    }
  }
}

// Lets the machine run the quiet frames ahead at once, up to the next queued press: the machine
// waits through them as the frames would, and the clock and the timer pass in those waits. Returns
// how many there were.
int HeadlessHost::RunQuietFrames(int limit) {
  limit = std::min(limit, kMostQuietFramesAtOnce);
  if (!queue_.empty()) {
    // The frames must end by the next press, which is taken at the start of the frame after them.
    const uint32_t until_press = queue_.front().time - clock_.Now();
    limit = static_cast<int>(std::min<uint32_t>(until_press / machine_.FrameMs(), static_cast<uint32_t>(limit)));
  }
  const SlotMachine::QuietRun run = machine_.RunQuietFrames(limit);
  next_frame_acts_ = run.next_frame_acts;
  return run.frames;
}

inline bool HeadlessHost::PressDue() const { return !queue_.empty() && Reached(clock_.Now(), queue_.front().time); }

// The presses are taken one after the other; one may pause the machine (a lever bets medal by
// medal), and the presses that have come due meanwhile are taken too. The timer then sees the
// clock as the presses left it, and ticks at most once.
inline void HeadlessHost::LetThrough() {
  TakeDuePresses();
  TickTimer();
}

inline void HeadlessHost::TakeDuePresses() {
  while (PressDue()) {
    const QueuedPress press = queue_.front();
    queue_.pop_front();
    FeedScript(clock_.Now());
    // Presses made while input is held never reach the machine.
    if (input_held_) continue;
    if (press.input)
      machine_.Press(*press.input);
    else
      Press(press.key);
  }
}

inline void HeadlessHost::TickTimer() {
  if (timer_.TickAt(clock_.Now())) machine_.LotteryTimerTick();
}

inline bool HeadlessHost::NoPressBy(uint32_t time) const {
  return queue_.empty() || static_cast<int32_t>(queue_.front().time - time) > 0;
}

void HeadlessHost::WaitUntil(uint32_t deadline) {
  LetThrough();
  while (!terminated_) {
    const uint32_t now = clock_.Now();
    if (Reached(now, deadline)) return;
    // With no press to come meanwhile, only the timer acts over the wait: its ticks at once.
    if (NoPressBy(deadline)) {
      machine_.LotteryTimerTicks(static_cast<int>(timer_.WaitThrough(deadline)));
      clock_.Advance(deadline - now);
      return;
    }
    // The wait ends at the next timer tick or the next press, whichever comes first.
    uint32_t until = timer_.NextTick();
    if (static_cast<int32_t>(until - deadline) > 0) until = deadline;
    if (static_cast<int32_t>(queue_.front().time - until) < 0) until = queue_.front().time;
    if (!Reached(now, until)) clock_.Advance(until - now);
    LetThrough();
  }
}

void HeadlessHost::LetThroughAndPause(int times, uint32_t ms) {
  // With no press to come before the last look, only the timer acts: its ticks at once.
  const uint32_t now = clock_.Now();
  const uint32_t last_look = now + static_cast<uint32_t>(std::max(times - 1, 0)) * ms;
  if (NoPressBy(last_look)) {
    machine_.LotteryTimerTicks(static_cast<int>(timer_.LooksApart(now, times, ms)));
    clock_.Advance(static_cast<uint64_t>(std::max(times, 0)) * ms);
    return;
  }
  for (int i = 0; i < times; ++i) {
    LetThrough();
    clock_.Advance(ms);
  }
}

void HeadlessHost::HoldInput(bool held) {
  const uint32_t now = clock_.Now();
  if (held && !input_held_) held_since_ = now;
  if (!held && input_held_) {
    // Presses made while input was held never reach the machine.
    FeedScript(now);
    std::erase_if(queue_, [this, now](const QueuedPress& p) {
      return static_cast<int32_t>(p.time - held_since_) >= 0 && static_cast<int32_t>(p.time - now) <= 0;
    });
    FeedScript(now);
  }
  input_held_ = held;
}

void HeadlessHost::DiscardKeys() {
  const uint32_t now = clock_.Now();
  FeedScript(now);
  std::erase_if(queue_, [now](const QueuedPress& p) { return static_cast<int32_t>(p.time - now) <= 0; });
  FeedScript(now);
}

}  // namespace sim
