#pragma once
// The value types the machine's decisions are made of and handed out as: the role flags, the kinds
// of game, the bonus transitions and the ends of a run, and the events an observer receives.
#include <cstdint>

// The six role flags: BigFlag, RegFlag, SingleFlag, Pay15Flag, ReplayFlag, Pay8Flag.
struct RoleFlags {
  bool big = false, reg = false, single = false, pay15 = false, replay = false, pay8 = false;
  friend bool operator==(const RoleFlags&, const RoleFlags&) = default;
};

enum class GameKind { Ordinary, Big, Reg, Jac };

struct LeverEvent {
  GameKind kind;
  int bet;              // medals taken by this lever
  int lottery_value;    // LotteryValue as RunRoleLottery read it
  uint64_t rng_before;  // generator state just before RunRoleLottery
  RoleFlags held;       // flags just before RunRoleLottery
};

struct PlanEvent {
  int reel;
  bool jac;
  int position;         // the reel's Position at the call
  uint64_t rng_before;  // generator state just before the call
  RoleFlags flags;      // the flags as the call read them
};

enum class BonusTransition { BigStart, RegStart, JacIn, JacEnd, BigEnd, RegEnd };
enum class RunEnd { GameOver, Thanks, Closed, Limit };
