#pragma once
// The words for the machine's game kinds, bonus transitions and ends of a run, as its trace, the
// simulator's statistics, summaries and tables, and the tests write them.
#include <string_view>

#include "machine/values.h"

inline std::string_view GameKindName(GameKind kind) {
  switch (kind) {
    case GameKind::Ordinary: return "ordinary";
    case GameKind::Big: return "big";
    case GameKind::Reg: return "reg";
    case GameKind::Jac: return "jac";
  }
  return "ordinary";
}

inline std::string_view BonusTransitionName(BonusTransition what) {
  switch (what) {
    case BonusTransition::BigStart: return "big_start";
    case BonusTransition::RegStart: return "reg_start";
    case BonusTransition::JacIn: return "jac_in";
    case BonusTransition::JacEnd: return "jac_end";
    case BonusTransition::BigEnd: return "big_end";
    case BonusTransition::RegEnd: return "reg_end";
  }
  return "big_start";
}

inline std::string_view RunEndName(RunEnd reason) {
  switch (reason) {
    case RunEnd::GameOver: return "game_over";
    case RunEnd::Thanks: return "thanks";
    case RunEnd::Closed: return "closed";
    case RunEnd::Limit: return "limit";
  }
  return "closed";
}
