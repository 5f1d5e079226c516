#include "sim/run.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "sim/play/headless_host.h"

namespace sim {
namespace {

// Hands the machine's events on to the trace and the statistics, counts the games, ends the run
// at the game limit, and lets nothing through once the run has ended.
class RunController final : public MachineObserver {
 public:
  RunController(TraceWriter* trace, StatisticsCollector& stats, const RunSettings& settings, const VirtualClock& clock)
      : clock_(clock),
        trace_(trace),
        stats_(stats),
        limit_(settings.game_limit),
        games_played_(settings.games_played),
        cancel_(settings.cancel),
        tracks_progress_(settings.input != nullptr) {}

  void Attach(HeadlessHost* host) { host_ = host; }
  long long games() const { return games_; }
  bool cancelled() const { return cancelled_; }
  bool ended() const { return ended_; }
  RunEnd end() const { return end_; }
  // The clock's time of the last lever, stop or result. Kept only in a scripted run, the one kind
  // that asks (it closes a machine that has long stopped moving on).
  uint32_t last_progress() const { return last_progress_; }

  void OnRun(const MachineSnapshot& machine, uint32_t seed) override {
    if (ended_) return;
    if (trace_) trace_->OnRun(machine, seed);
    stats_.OnRun(machine, seed);
  }
  void OnLever(const MachineSnapshot& machine, const LeverEvent& event) override {
    if (ended_ || EndIfCancelled()) return;
    ++games_;
    StampProgress();
    if (games_played_) games_played_->fetch_add(1, std::memory_order_relaxed);
    if (trace_) trace_->OnLever(machine, event);
    stats_.OnLever(machine, event);
  }
  // The trace records the plans, and a scripted run's progress counts its stops; else no one needs them.
  bool WantsPlans() const override { return trace_ || tracks_progress_; }
  void OnPlan(const MachineSnapshot& machine, const PlanEvent& event) override {
    if (ended_) return;
    StampProgress();
    if (trace_) trace_->OnPlan(machine, event);
  }
  void OnResult(const MachineSnapshot& machine, int payout) override {
    if (ended_) return;
    StampProgress();
    if (trace_) trace_->OnResult(machine, payout);
    stats_.OnResult(machine, payout);
    if (limit_ && games_ >= *limit_) {
      End(machine, RunEnd::Limit);
      if (host_) host_->CloseMachine();
    }
  }
  void OnBonus(const MachineSnapshot& machine, BonusTransition what) override {
    if (ended_) return;
    if (trace_) trace_->OnBonus(machine, what);
    stats_.OnBonus(machine, what);
  }
  void OnEnd(const MachineSnapshot& machine, RunEnd reason) override {
    if (!ended_) End(machine, reason);
  }

  // The run is no longer wanted: it ends here, its results unused. Asked at every lever, and after
  // every frame of a player's or a script's run; the flag is almost always down: it is read first.
  // A run whose trace can no longer be written ends too, and is handed on: its failed trace stops
  // the simulation.
  bool EndIfCancelled() {
    const bool cancelled = cancel_ && cancel_->load(std::memory_order_relaxed);
    if (!(cancelled || (trace_ && trace_->Failed())) || ended_) return false;
    cancelled_ = cancelled;
    ended_ = true;
    if (host_) host_->CloseMachine();
    return true;
  }

  // After the last frame: a run that the machine did not end was closed.
  void Finish(const MachineSnapshot& machine) {
    if (!ended_) End(machine, RunEnd::Closed);
  }

 private:
  void StampProgress() {
    if (tracks_progress_) last_progress_ = clock_.Now();
  }
  void End(const MachineSnapshot& machine, RunEnd reason) {
    ended_ = true;
    end_ = reason;
    if (trace_) trace_->OnEnd(machine, reason);
    stats_.OnEnd(machine, reason);
  }

  const VirtualClock& clock_;
  TraceWriter* trace_;
  StatisticsCollector& stats_;
  std::optional<long long> limit_;
  std::atomic<long long>* games_played_;
  const std::atomic<bool>* cancel_;
  bool tracks_progress_;
  HeadlessHost* host_ = nullptr;
  long long games_ = 0;
  bool ended_ = false;
  bool cancelled_ = false;
  RunEnd end_ = RunEnd::Closed;
  uint32_t last_progress_ = 0;
};

bool AtRest(const MachineState& machine) { return machine.AllReelsStopped() && machine.ResultDone; }

}  // namespace

RunResult PlayRun(const RunSettings& settings) {
  RunResult result;
  result.run = settings.run;
  result.seed = *settings.machine.seed;

  // The run's own clock, from 0; the machine's host shows no pictures and plays no sound.
  VirtualClock clock;
  const uint32_t run_start = clock.Now();

  if (settings.trace) result.trace.emplace(settings.trace_direct);
  std::optional<TraceWriter> trace;
  if (result.trace) trace.emplace(*result.trace, settings.run, clock, run_start);
  StatisticsCollector stats(result.stats, settings.run, settings.keep_slump, &result.figures,
                            settings.games_csv ? &result.games_csv : nullptr);
  RunController controller(trace ? &*trace : nullptr, stats, settings, clock);

  HeadlessHost host(clock, settings.machine, &controller);
  controller.Attach(&host);
  host.Start();

  std::optional<PressWatcher> presses;
  std::optional<Player> player;
  uint32_t script_end = run_start;
  if (settings.input) {
    host.QueueScript(*settings.input, run_start);
    if (!settings.input->empty()) script_end += settings.input->back().time_ms;
    presses.emplace(*settings.input, settings.list_refused);
    host.OnPress = [&](const MachineState& machine, Key key) { presses->Delivered(machine, key); };
  } else if (settings.player == PlayerKind::Auto) {
    host.Press(kAutoModeKey);
  } else {
    player.emplace(settings.player, *settings.machine.seed, settings.held_flag_worth);
  }

  // After every frame a run that is no longer wanted ends, and a player looks at the machine and
  // presses its keys at that moment. A scripted machine whose script is over is closed between
  // frames once it has nothing left to do (it rests outside auto mode), or once it has long stopped
  // moving on (a reel left turning, a lever that never comes): else it would wait for ever. Auto
  // mode needs nothing between frames: its machine pulls the lever game after game, and a run no
  // longer wanted ends at its next lever.
  //
  // Between its looks the machine runs its quiet frames at once: a player says its next input and
  // the frames before it (or when it next looks), a script's presses are queued, and a finished script's machine is
  // looked at again when it would have stopped moving on for long enough.
  if (player) {
    host.LookAhead = [&]() -> HeadlessHost::LookPlan {
      if (controller.EndIfCancelled()) return {};
      const FrameClock frame_clock{clock.Now(), host.Timer().LastTick()};
      const Player::NextInput next = player->Look(host.State(), frame_clock);
      return {next.frames, next.input, true, next.then_frames};
    };
  } else if (settings.input) {
    host.LookAhead = [&]() -> HeadlessHost::LookPlan {
      constexpr int kFar = 1 << 30;
      if (controller.EndIfCancelled()) return {};
      // The presses still to come end the quiet frames by themselves.
      if (host.PendingPresses() != 0) return {kFar, std::nullopt, false};
      const uint32_t quiet_since =
          static_cast<int32_t>(controller.last_progress() - script_end) > 0 ? controller.last_progress() : script_end;
      const uint32_t idle = clock.Now() - quiet_since;
      if ((!host.State().AutoMode && AtRest(host.State())) || idle >= kIdleAfterScriptMs) {
        host.CloseMachine();
        return {};
      }
      // Quiet frames each take a frame's length: the first look at or past the idle time.
      const uint32_t frame_ms = host.Machine().FrameMs();
      return {static_cast<int>((kIdleAfterScriptMs - idle + frame_ms - 1) / frame_ms), std::nullopt, false};
    };
  }

  host.Run();
  controller.Finish(host.Machine().Snapshot());
  if (presses) {
    presses->Finish(host.PendingPresses());
    result.refused = presses->TakeRefused();
    for (RefusedPress& refused : result.refused) refused.run = settings.run;
    result.stats.refused_presses = presses->RefusedCount();
  }

  result.cancelled = controller.cancelled();
  result.games = controller.games();
  result.end = controller.end();
  result.final_rng = host.State().Random.State();
  result.virtual_ms = clock.Elapsed() - run_start;
  result.stats.virtual_ms = result.virtual_ms;
  return result;
}

}  // namespace sim
