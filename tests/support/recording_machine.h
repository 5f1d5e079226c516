#pragma once
// A machine on a host that writes down every call the machine makes of it, one line each
// ("Play Lever", "Pause 70", "ShowReel 1 whole lit", "ShowReadout Credits"), for tests of the
// machine's rules as values: what the state became and what the machine asked of its host. Its
// clock starts at 1000 and moves only by the machine's pauses and waits; its waits let the 10 ms
// lottery timer through as the window's message loop does, so the machine draws as in the window.
// The questions the machine asks (the time, whether anything is shown, whether it was closed) are
// answered, not written down.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/machine.h"
#include "tests/support/machine_access.h"

namespace testing_support {

struct HostCall {
  uint32_t at;       // the host's clock when the machine made the call
  std::string line;  // e.g. "ShowControl BetLamp on"
};

class RecordingHost final : public MachineHost {
 public:
  static constexpr uint32_t kStart = 1000;
  static constexpr uint32_t kTimerInterval = 10;

  // The machine it hosts: the waits tick its lottery timer, and each readout shown keeps the
  // state it was drawn from. None: no timer.
  void Serve(SlotMachine* machine) { machine_ = machine; }

  const std::vector<HostCall>& Calls() const { return calls_; }
  // The lines in order; those starting with prefix ("Play", "ShowReel 0", ...) when given one.
  std::vector<std::string> Lines(std::string_view prefix = {}) const;
  // The lines with the milliseconds since `since`, e.g. "Play Medal @150".
  std::vector<std::string> TimedLines(std::string_view prefix, uint32_t since) const;
  void Clear() { calls_.clear(); }

  // What the calls so far have left shown, as the window would show it: the nine cells of the
  // reels in index order ('L' lit, 'D' dim, '?' never drawn), e.g. "DLDDLDDLD"; a lamp row ('L'
  // lit, 'S' spent), e.g. "LLS"; whether a control is active; the paid medal's picture.
  const std::string& Cells() const { return cells_; }
  const std::string& Lamps(LampRow row) const { return row == LampRow::Big ? big_lamps_ : jac_lamps_; }
  bool Active(Control control) const { return active_[static_cast<int>(control)]; }
  int PayoutMedal() const { return payout_medal_; }
  // The state a readout was last drawn from (what the window would show), or nothing if never.
  const MachineState* StateShown(Readout readout) const {
    const auto& shown = readouts_[static_cast<int>(readout)];
    return shown ? &*shown : nullptr;
  }

  // Called after each line is written, while the machine waits on the call: what a test reads
  // then is what the window would show at that moment.
  std::function<void(const HostCall&)> OnCall;
  // False: the calls are neither written down nor handed to OnCall (a long run); what they leave
  // shown is still kept.
  bool writes_lines = true;
  bool shows_pictures = true;
  bool closing_answer_ok = true;

  uint32_t Now() override { return now_; }
  void Pause(uint32_t ms) override;
  void WaitUntil(uint32_t deadline) override;
  void LetThroughAndPause(int times, uint32_t ms) override;
  bool Terminated() override { return closed_; }
  void HoldInput(bool held) override;
  void DiscardKeys() override;
  bool ShowClosingMessage(const std::string& text) override;
  void CloseMachine() override;
  void Play(Cue cue) override;
  void Stop(Cue cue) override;
  bool ShowsPictures() const override { return shows_pictures; }
  void ShowReel(int reel, int cell, bool lit) override;
  void ShowReadout(Readout readout) override;
  void ShowControl(Control control, bool active) override;
  void ShowPayoutMedal(int picture) override;
  void ShowLamps(LampRow row, int first, int last, bool lit) override;
  void ShowHistory(const HistoryChange& change) override;

 private:
  void Write(std::string line);
  // The timer fires when its interval has passed since its last tick; ticks missed meanwhile come
  // as one.
  void LetThrough();
  void Advance(uint32_t ms) { now_ += ms; }

  std::vector<HostCall> calls_;
  SlotMachine* machine_ = nullptr;
  uint32_t now_ = kStart;
  uint32_t last_tick_ = kStart;
  bool closed_ = false;
  std::string cells_ = "?????????";
  std::string big_lamps_ = "???";
  std::string jac_lamps_ = "????????";
  std::array<bool, 7> active_{};
  int payout_medal_ = kNoPayoutMedal;
  std::array<std::optional<MachineState>, 11> readouts_;
};

// The pauses a call makes, in milliseconds: one for Pause, `times` for LetThroughAndPause, none
// for any other call.
std::vector<uint32_t> PausesIn(const HostCall& call);

const char* CueName(Cue cue);
const char* ReadoutName(Readout readout);
const char* ControlName(Control control);

// A started machine, seed 1 and the default Speed and Skip unless the settings say otherwise, on a
// recording host whose waits tick its lottery timer.
class RecordingMachine {
 public:
  explicit RecordingMachine(MachineSettings settings = {.seed = 1}, MachineObserver* observer = nullptr);
  SlotMachine& machine() { return machine_; }
  RecordingHost& host() { return host_; }
  MachineState& state() { return StateOf(machine_); }
  MachineTestAccess procedures() { return MachineTestAccess(machine_); }
  uint32_t Now() { return host_.Now(); }
  // Runs n frames of the frame loop.
  void RunFrames(int n);
  // Runs frames until pred() holds or max_frames have run; returns whether it held.
  template <class Pred>
  bool RunUntil(Pred pred, int max_frames = 100000) {
    for (int i = 0; i < max_frames; ++i) {
      if (pred()) return true;
      machine_.RunFrame();
    }
    return pred();
  }

 private:
  RecordingHost host_;
  SlotMachine machine_;
};

}  // namespace testing_support
