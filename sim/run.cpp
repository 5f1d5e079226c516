#include "sim/run.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "form/unit1.h"
#include "platform/clock.h"
#include "platform/sound_device.h"
#include "sound/direct_sound.h"
#include "toolkit/headless_backend.h"

namespace sim {
namespace {

// Hands the machine's events on to the trace and the statistics, counts the games, ends the run
// at the game limit, and lets nothing through once the run has ended.
class RunController final : public MachineObserver {
 public:
  RunController(TraceWriter* trace, StatisticsCollector& stats, const RunSettings& settings,
                platform::Clock& clock)
      : clock_(clock),
        trace_(trace),
        stats_(stats),
        limit_(settings.game_limit),
        games_played_(settings.games_played),
        cancel_(settings.cancel),
        tracks_progress_(settings.input != nullptr) {}

  void Attach(TForm1* form) { form_ = form; }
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
      if (form_) form_->Close();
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
  bool EndIfCancelled() {
    if (!cancel_ || !cancel_->load(std::memory_order_relaxed) || ended_) return false;
    cancelled_ = true;
    ended_ = true;
    if (form_) form_->Close();
    return true;
  }

  // After the message loop: a run that the machine did not end was closed.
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

  platform::Clock& clock_;
  TraceWriter* trace_;
  StatisticsCollector& stats_;
  std::optional<long long> limit_;
  std::atomic<long long>* games_played_;
  const std::atomic<bool>* cancel_;
  bool tracks_progress_;
  TForm1* form_ = nullptr;
  long long games_ = 0;
  bool ended_ = false;
  bool cancelled_ = false;
  RunEnd end_ = RunEnd::Closed;
  uint32_t last_progress_ = 0;
};

void PressKey(TForm1& form, toolkit::WORD key) {
  toolkit::WORD down = key, up = key;
  form.FormKeyDown(&form, down, 0);
  form.FormKeyUp(&form, up, 0);
}

bool AtRest(const MachineState& machine) { return machine.AllReelsStopped() && machine.ResultDone; }

}  // namespace

RunResult PlayRun(const RunSettings& settings) {
  RunResult result;
  result.run = settings.run;
  result.seed = settings.seed;

  // The run's own services: a virtual clock, a window without pixels, a machine without sound.
  platform::VirtualClock clock(0);
  sound::TDirectSound direct_sound(platform::SilentSoundSystem());
  const uint32_t run_start = clock.Now();

  if (settings.trace) result.trace.emplace(settings.trace_direct);
  std::optional<TraceWriter> trace;
  if (result.trace) trace.emplace(*result.trace, settings.run, clock, run_start);
  StatisticsCollector stats(result.stats, settings.run, settings.keep_slump, &result.figures,
                            settings.games_csv ? &result.games_csv : nullptr);
  RunController controller(trace ? &*trace : nullptr, stats, settings, clock);

  auto backend_owner = std::make_unique<toolkit::HeadlessBackend>(clock, toolkit::PixelStorage::Off);
  toolkit::HeadlessBackend& backend = *backend_owner;
  toolkit::TApplication app(std::move(backend_owner));
  app.Title = kApplicationTitle;

  MachineConfig config;
  config.settings = {settings.seed, settings.speed, settings.skip};
  config.asset_dir = settings.asset_dir;
  config.observer = &controller;
  TForm1* form = app.CreateForm<TForm1>(direct_sound, std::move(config));
  controller.Attach(form);

  std::optional<PressWatcher> presses;
  std::optional<Player> player;
  uint32_t script_end = run_start;
  if (settings.input) {
    for (const ScriptedKey& press : *settings.input) backend.PostKey(press.key, run_start + press.time_ms);
    if (!settings.input->empty()) script_end += settings.input->back().time_ms;
    presses.emplace(*settings.input).Attach(*form);
  } else if (settings.player == PlayerKind::Auto) {
    PressKey(*form, 'A');
  } else {
    player.emplace(settings.player, settings.seed);
  }

  // After every frame a run that is no longer wanted ends, and a player looks at the machine and
  // presses its keys at that moment. A scripted machine whose script is over is closed between
  // frames once it has nothing left to do (it rests outside auto mode), or once it has long stopped
  // moving on (a reel left turning, a lever that never comes): else it would wait for ever. Each
  // kind of run gets a handler of its own, so a frame does only its own kind's work. Each calls the
  // form's frame, RunFrame, itself: the handler the form put in OnIdle does no more than that, and a
  // second function object in every frame would cost a call through it. Auto mode keeps the form's
  // own handler: its machine pulls the lever game after game, and a run no longer wanted ends at
  // its next lever.
  if (player) {
    app.OnIdle = [&](toolkit::TObject* sender, bool& done) {
      form->RunFrame(sender, done);
      if (controller.EndIfCancelled()) return;
      if (const std::optional<toolkit::WORD> key = player->OnFrame(form->Machine())) backend.PostKey(*key, clock.Now());
    };
  } else if (settings.input) {
    app.OnIdle = [&](toolkit::TObject* sender, bool& done) {
      form->RunFrame(sender, done);
      if (controller.EndIfCancelled() || backend.Pending() != 0) return;
      const uint32_t quiet_since =
          static_cast<int32_t>(controller.last_progress() - script_end) > 0 ? controller.last_progress() : script_end;
      if ((!form->Machine().AutoMode && AtRest(form->Machine())) || clock.Now() - quiet_since >= kIdleAfterScriptMs) form->Close();
    };
  }

  app.Run();
  controller.Finish(form->Snapshot());
  if (presses) {
    // Only key events are queued, a down and an up a press.
    presses->Finish(backend.Pending() / 2);
    result.refused = presses->Refused();
    for (RefusedPress& refused : result.refused) refused.run = settings.run;
    result.stats.refused_presses = static_cast<long long>(result.refused.size());
  }

  result.cancelled = controller.cancelled();
  result.games = controller.games();
  result.end = controller.end();
  result.final_rng = form->Machine().Random.State();
  result.virtual_ms = clock.Elapsed() - run_start;
  result.stats.virtual_ms = result.virtual_ms;
  return result;
}

}  // namespace sim
