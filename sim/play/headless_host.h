#pragma once
// The simulator's host of the machine: a virtual clock that moves only when the machine pauses or
// waits, the 10 ms lottery timer ticked on it, and the presses of a script or a player delivered
// at their times. It shows no pictures and plays no sound. Time passes exactly as in the window on
// a virtual clock: input and the timer get through at the same moments, so the machine draws the
// same numbers in the same order.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "machine/machine.h"
#include "machine/silent_host.h"
#include "sim/play/input_script.h"
#include "sim/play/keys.h"
#include "sim/play/lottery_timer.h"
#include "platform/clock.h"

namespace sim {

// A run's clock: virtual milliseconds, moved only by the run itself (pauses, waits, frames).
using platform::VirtualClock;

class HeadlessHost final : public SilentHost {
 public:
  // The clock and the observer (if any) must outlive the host.
  HeadlessHost(VirtualClock& clock, const MachineSettings& settings, MachineObserver* observer);

  SlotMachine& Machine() { return machine_; }
  const MachineState& State() const { return machine_.State(); }

  // Queues a press for a time of the clock; presses at one time are delivered in the order queued.
  void QueuePress(Key key, uint32_t time);
  // Queues a player's input for a time of the clock, in the same order as the presses.
  void QueueInput(Input input, uint32_t time);
  // Queues a whole key script (sorted by time), its times counted from `start`. The host reads it
  // where it lies, a press at a time, so that one script serves any number of runs at once; the
  // script must outlive the host.
  void QueueScript(const InputScript& script, uint32_t start);
  // The lottery timer: with the clock, it tells when the generator draws next.
  const LotteryTimer& Timer() const { return timer_; }
  // Presses queued and not yet delivered.
  size_t PendingPresses() const { return queue_.size() + static_cast<size_t>(script_end_ - script_next_); }
  // Called with each press just before the machine takes it, with the machine as it then is.
  std::function<void(const MachineState&, Key)> OnPress;
  // Called after every frame; a look between frames that sees every frame, run one by one.
  std::function<void()> AfterFrame;
  // What a look between frames plans: the frames the machine may run before the next look, and the
  // input the run gives then, if it knows it already.
  struct LookPlan {
    // The frames before the next look (1 or less: after the next frame, run on its own, but for a
    // firm plan without an input, whose frames are run at once however few: 0 runs none and only
    // makes the reels' plans due at this frame's start, the first step of its frame).
    int frames = 1;
    // Taken at the start of the frame after those frames, after the presses due then and before
    // the timer, as a press queued by a look after the last of them would be; the run looks again
    // as soon as the machine has taken it, before that frame.
    std::optional<Input> input;
    // The looks before then would give nothing whatever the frames do: none is made. Else the run
    // is looked at again after each run of quiet frames at once or frame on its own. A plan with
    // an input is always firm.
    bool firm = false;
    // With an input: when the look right after it would plan no input and this many frames (a firm
    // plan), the run knows it already and makes no look; -1: it looks.
    int then_frames = -1;
  };
  // The run's own work between frames (a player's look, a script's end) when it can say how far
  // ahead it need not look.
  std::function<LookPlan()> LookAhead;

  // The machine's initial state and the observer's first look.
  void Start() { machine_.Start(); }
  // Runs the machine's frames back to back until it is closed.
  void Run();
  // Takes a key at once, as the window's key handler does.
  void Press(Key key);

  // ---- Its time and input (the pictures and sounds are let go) ----
  uint32_t Now() override { return clock_.Now(); }
  void Pause(uint32_t ms) override { clock_.Advance(ms); }
  void WaitUntil(uint32_t deadline) override;
  void LetThroughAndPause(int times, uint32_t ms) override;
  bool Terminated() override { return terminated_; }
  void HoldInput(bool held) override;
  void DiscardKeys() override;
  bool ShowClosingMessage(const std::string&) override { return true; }
  void CloseMachine() override { terminated_ = true; }

 private:
  // A key pressed, or a player's input given as it is.
  struct QueuedPress {
    uint32_t time;
    Key key;
    std::optional<Input> input;
  };
  // One look at the world: every press that is due, then the timer if it is due.
  void LetThrough();
  void TakeDuePresses();
  void TickTimer();
  bool PressDue() const;
  // No press is queued for `time` or before it.
  bool NoPressBy(uint32_t time) const;
  // Runs the quiet frames ahead at once, at most `limit`; returns how many.
  int RunQuietFrames(int limit);
  // Moves the script's next presses into the queue: the queue's first press is always the next
  // press of all, and every script press due by `due` is in it.
  void FeedScript(uint32_t due);

  VirtualClock& clock_;
  SlotMachine machine_;
  // Quiet frames are run at once up to this many (a machine resting outside auto mode has no end of them).
  static constexpr int kMostQuietFramesAtOnce = 1 << 16;
  // It counts from the machine's creation.
  LotteryTimer timer_;
  std::deque<QueuedPress> queue_;  // in time order
  // The script's presses not yet queued, and the time its times count from.
  const ScriptedKey* script_next_ = nullptr;
  const ScriptedKey* script_end_ = nullptr;
  uint32_t script_start_ = 0;
  bool input_held_ = false;
  uint32_t held_since_ = 0;
  bool terminated_ = false;
  // The quiet frames just run ended before a frame that acts: no need to ask again.
  bool next_frame_acts_ = false;
};

}  // namespace sim
