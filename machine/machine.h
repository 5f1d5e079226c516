#pragma once
// The machine itself: its state and its procedures, in the order in which the game plays them (the
// frame, the lever, the stop buttons, the result and the payout count, the bonuses, the lamps, the
// end of a run). Whatever it shows, sounds or waits for it asks of its host; input reaches it as
// values. The window and the simulator run this same machine, each as its host.
#include <cstdint>
#include <string>

#include "machine/bonus.h"
#include "machine/input.h"
#include "machine/machine_host.h"
#include "machine/machine_observer.h"
#include "machine/machine_state.h"
#include "machine/settings.h"

class SlotMachine {
 public:
  // The host and the observer (if any) must outlive the machine.
  SlotMachine(MachineHost& host, const MachineSettings& settings, MachineObserver* observer = nullptr)
      : host_(host), settings_(settings), observer_(observer) {}
  SlotMachine(const SlotMachine&) = delete;
  SlotMachine& operator=(const SlotMachine&) = delete;

  const MachineState& State() const { return state_; }
  // What the observer reads: the machine's state as a value.
  MachineSnapshot Snapshot() const;

  // ---- The start: the initial state, in its order, then the observer's first look ----
  void Start();

  // ---- Input ----
  // Takes the input if its rule allows it now (machine/input.h); Speed and Skip take a value.
  void Press(Input input);
  void ReleaseDataButton();
  void SetSpeed(int speed);
  void SetSkip(int skip);

  // ---- Time: the 10 ms lottery timer and the frame ----
  void LotteryTimerTick();
  // That many ticks one after the other, as over quiet frames.
  void LotteryTimerTicks(int ticks);
  void RunFrame();
  // A frame's length in milliseconds at the current Speed.
  uint32_t FrameMs() const { return timed_rules::FrameMsAtSpeed(state_.SpeedLevel); }
  // Quiet frames: those in which nothing happens but the reels' turning and the frame counters.
  // A host without pictures may run them at once, at most `limit` of them, which leaves the
  // machine exactly as the frames one by one would. A reel's plan, which comes first in its frame,
  // may open a stretch of them; auto mode's press of a stop button may come inside one, and its
  // lever may close one (machine/quiet_stretch.h). The machine waits through each stretch as its
  // frames would, one wait for all of them, and goes on to the next until a frame acts, the limit
  // is reached or the lever has been pulled.
  struct QuietRun {
    int frames = 0;                // quiet frames run
    bool next_frame_acts = false;  // the frame after them acts, and is run as a whole
  };
  QuietRun RunQuietFrames(int limit);  // machine/quiet_stretch.cpp

  // The bonus history: its modes and kinds of bonus; a negative net blanks the row's net cells.
  enum HistoryMode { kHistoryStartRow = 0, kHistoryNet = 1, kHistoryAdvance = 2 };
  enum class HistoryKind { Big = 0, Reg = 1 };
  static constexpr int kHistoryNetBlank = -1;

 private:
  friend class MachineTestAccess;  // tests write a situation into the state and call procedures
  friend class QuietStretch;       // runs quiet frames at once (machine/quiet_stretch.h)
  // The observer, if there is one that wants the stop plans.
  MachineObserver* PlanObserver() const { return observer_ && observer_->WantsPlans() ? observer_ : nullptr; }
  void SetInitialState();

  // ---- The procedures, by the game's names ----
  void PressStopButton(int r);
  void StartGame();
  void BetMedal(int ms);
  void RunRoleLottery();
  void ChooseNoticeLevel();
  void RefreshReelWindow();
  void PlanOrdinaryStop(int r);
  void PlanJacStop(int r);
  void EvaluateResult();
  void PayoutCount();
  void EndOfRun(const std::string& text, RunEnd reason);
  void CountDownBigGames();
  void StartBig();
  void StartReg();
  void EnterJac();
  void EvaluateJacGame();
  void CheckBonusEnd();
  void EndBonus(bonus::End end);
  void RedrawBigLamps();
  void ShowLampRowsSpent();
  // Each blink is its test of the count, then its toggle (which starts the count again).
  void BlinkBigLamp();
  void ToggleBigLamp();
  void ShowReelsLit();
  void ShowCenterRow();
  void ShowWinCells();
  void NoticeFlash();
  void BlinkWinCells();
  void ToggleWinCells();
  void BlinkTopPanel();
  void UpdateHistory(int Mode, int Games, int Kind, int Net);
  void StartHistoryRow(HistoryKind kind);  // a new row for a starting bonus, its net blank

  void MoveReels();
  // The frame's first step for the reels: their windows as they stand, then the plan of each reel
  // that has reached its first boundary since its stop press.
  void PlanReadyReels();
  bool AnyReelReadyForPlan() const;
  void AdvanceReel(int r, int step, bool pictures);
  // The end of every frame: the wait until its deadline, then auto mode's lever.
  void EndFrame(uint32_t deadline);
  void AdvanceFrameCounters();
  void TogglePanel();

  MachineHost& host_;
  MachineSettings settings_;
  MachineObserver* observer_;
  MachineState state_;
};
