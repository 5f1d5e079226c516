#pragma once
// A window onto the machine's own operations, for the simulator's traces and statistics. The
// form calls it, when one is attached, at the points named below; the game itself attaches none.
#include <array>
#include <cstdint>

class TForm1;

// The six role flags: BigFlag, RegFlag, SingleFlag, Pay15Flag, ReplayFlag, Pay8Flag.
struct RoleFlags {
  bool big = false, reg = false, single = false, pay15 = false, replay = false, pay8 = false;
  friend bool operator==(const RoleFlags&, const RoleFlags&) = default;
};

enum class GameKind { Ordinary, Big, Reg, Jac };

struct LeverEvent {
  GameKind kind;
  int bet;                 // medals taken by this lever
  int lottery_value;       // LotteryValue as RunRoleLottery read it
  uint64_t rng_before;     // generator state just before RunRoleLottery
  RoleFlags held;          // flags just before RunRoleLottery
};

struct PlanEvent {
  int reel;
  bool jac;
  int position;            // the reel's Position at the call
  uint64_t rng_before;     // generator state just before the call
  RoleFlags flags;         // the flags as the call read them
};

enum class BonusTransition { BigStart, RegStart, JacIn, JacEnd, BigEnd, RegEnd };
enum class RunEnd { GameOver, Thanks, Closed, Limit };

class MachineObserver {
 public:
  virtual ~MachineObserver() = default;
  // After FormCreate has set the initial state.
  virtual void OnRun(const TForm1& form, uint32_t seed) = 0;
  // After an accepted lever has run ChooseNoticeLevel.
  virtual void OnLever(const TForm1& form, const LeverEvent& event) = 0;
  // After each PlanOrdinaryStop or PlanJacStop.
  virtual void OnPlan(const TForm1& form, const PlanEvent& event) = 0;
  // At the end of EvaluateResult's own steps, after ResultDone is set and before the end-of-run
  // checks; payout = medals paid by the payout count.
  virtual void OnResult(const TForm1& form, int payout) = 0;
  // At the end of each bonus transition.
  virtual void OnBonus(const TForm1& form, BonusTransition what) = 0;
  // When the run ends (game over and thank-you: before the message box is shown).
  virtual void OnEnd(const TForm1& form, RunEnd reason) = 0;
};
