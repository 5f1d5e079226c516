// The stop control of ordinary games: each reel slides up to four symbols so that a drawn role
// lines up where the strip allows it and roles not drawn stay off the pay lines.
#include <bit>
#include <initializer_list>
#include <utility>

#include "machine/stop_control.h"
#include "machine/symbols.h"

namespace stop_control {

namespace {

constexpr int kLeft = 0, kCentre = 1, kRight = 2;
constexpr int kNone = -1;  // no target

// A pay line as the row it takes on each reel, counted up from the bottom row: 0 bottom, 1 middle,
// 2 top, which is also the offset of its cell in a reel's window.
using Line = std::array<int, 3>;
// LineTop, LineDiagDown, LineCenter, LineDiagUp, LineBottom: the order in which lines are examined.
constexpr int kLineCount = 5;
constexpr std::array<Line, kLineCount> kLinesExamined{{{2, 2, 2}, {2, 1, 0}, {1, 1, 1}, {0, 1, 2}, {0, 0, 0}}};

// Bonus rule: the right reel's cell may hold either bonus symbol. Exact rule: every cell is X.
enum class Rule { Bonus, Exact };

int FirstSet(std::initializer_list<std::pair<bool, int>> choices) {
  for (const auto& [set, code] : choices)
    if (set) return code;
  return kNone;
}

class Planner {
 public:
  Planner(int reel, const StopSituation& s, OrdinaryDraws& plan)
      : reel_(reel), s_(s), plan_(plan), list_(plan.candidates) {
    for (int q = 0; q < 3; ++q)
      if (q != reel_ && s_.rests[q]) resting_[resting_count_++] = q;
  }

  bool Rests(int q) const { return q != reel_ && s_.rests[q]; }
  bool NoneRests() const { return resting_count_ == 0; }
  bool BothOthersRest() const { return resting_count_ == 2; }

  bool WindowHolds(int slide, int code) const {
    return s_.window[slide] == code || s_.window[slide + 1] == code || s_.window[slide + 2] == code;
  }

  // The planned reel's cell on line l after the slide.
  int PlannedCell(int l, int slide) const { return s_.window[slide + kLinesExamined[l][reel_]]; }

  // Adds the slide by the rule for X. With no other reel at rest the window must hold X; else once
  // per line on which the planned reel and the reels at rest show X (under the bonus rule the
  // right reel's cell need only be a bonus symbol).
  void AddByRule(int slide, int x, Rule rule) {
    if (NoneRests()) {
      if (WindowHolds(slide, x)) list_.Add(slide);
      return;
    }
    for (unsigned lines = LinesRestingShow(x, rule); lines != 0; lines &= lines - 1)
      if (Shows(reel_, PlannedCell(std::countr_zero(lines), slide), x, rule)) list_.Add(slide);
  }

  void AddAllByRule(int x, Rule rule) {
    for (int i = 0; i < kSlides; ++i) AddByRule(i, x, rule);
  }

  // The last reel must complete no line: no three equal codes, and no two equal bonus symbols on
  // the left and centre reels with a bonus symbol on the right. Only with both other reels at rest.
  bool PassesLastReelGuard(int slide) {
    if (!completing_known_) {
      for (int l = 0; l < kLineCount; ++l) {
        const unsigned codes = CompletingCodes(l);
        if (codes != 0) completing_[completing_count_++] = {kLinesExamined[l][reel_], codes};
      }
      completing_known_ = true;
    }
    for (int i = 0; i < completing_count_; ++i)
      if (completing_[i].codes >> s_.window[slide + completing_[i].row] & 1u) return false;
    return true;
  }

  // A pick draws from the list as it stands; the next draw replaces its slide.
  void Pick() {
    if (!list_.empty()) Draw(list_.size(), true);
  }
  void FinalPick() {
    if (list_.empty()) {
      plan_.slide = kSlideBeyondReach;
    } else {
      Pick();
    }
  }
  void RandomSlide() { Draw(3, false); }

  // The last reel's fallback: every slide that completes no line, then a final pick.
  void GuardedFinalPick() {
    for (int i = 0; i < kSlides; ++i)
      if (PassesLastReelGuard(i)) list_.Add(i);
    FinalPick();
  }

  bool ListEmpty() const { return list_.empty(); }
  CandidateList& list() { return list_; }

 private:
  int reel_;
  const StopSituation& s_;
  OrdinaryDraws& plan_;
  CandidateList& list_;

  void Draw(int range, bool of_list) {
    ++plan_.draws;
    plan_.last_range = range;
    plan_.of_list = of_list;
  }
  // The other reels at rest, left to right.
  std::array<int, 2> resting_;  // only the first resting_count_ are set
  int resting_count_ = 0;
  // Reel q's cell on line l as it rests.
  int RestCell(int q, int l) const { return s_.rest_cells[q][kLinesExamined[l][q]]; }
  // The lines on which the reels at rest show X under the rule, bit l for line l; they do not
  // depend on the slide, so they are worked out once for the X and rule last asked about.
  int lines_x_ = kNone;
  Rule lines_rule_ = Rule::Exact;
  unsigned lines_ = 0;

  // For the guard: the lines that a code in the planned reel's cell can complete, each with the
  // row it takes on the planned reel and those codes, bit c for code c; the other two cells of a
  // line are those at rest. Most lines can be completed by none.
  struct CompletableLine {
    int row;
    unsigned codes;
  };
  std::array<CompletableLine, kLineCount> completing_;  // only the first completing_count_ are set
  int completing_count_ = 0;
  bool completing_known_ = false;

  static bool CompletesLine(int left, int centre, int right) {
    return left == centre && (centre == right || (IsBonusSymbol(left) && IsBonusSymbol(right)));
  }
  unsigned CompletingCodes(int l) const {
    // The planned reel on the right completes the line only if left and centre agree.
    if (reel_ == kRight) {
      const int left = RestCell(kLeft, l);
      if (left != RestCell(kCentre, l)) return 0;
      return 1u << left | (IsBonusSymbol(left) ? 1u << SymBig | 1u << SymReg : 0u);
    }
    // On the left or centre it must match the other of the two, which then completes with the right.
    const int partner = RestCell(reel_ == kLeft ? kCentre : kLeft, l);
    return CompletesLine(partner, partner, RestCell(kRight, l)) ? 1u << partner : 0u;
  }

  unsigned LinesRestingShow(int x, Rule rule) {
    if (x != lines_x_ || rule != lines_rule_) {
      lines_x_ = x;
      lines_rule_ = rule;
      lines_ = 0;
      for (int l = 0; l < kLineCount; ++l) {
        bool all_show = true;
        for (int i = 0; i < resting_count_ && all_show; ++i)
          all_show = Shows(resting_[i], RestCell(resting_[i], l), x, rule);
        if (all_show) lines_ |= 1u << l;
      }
    }
    return lines_;
  }

  // Whether reel q's cell counts as X under the rule.
  static bool Shows(int q, int cell, int x, Rule rule) {
    return (rule == Rule::Bonus && q == kRight) ? IsBonusSymbol(cell) : cell == x;
  }
};

void PlanLeft(Planner& p, const RoleFlags& f) {
  const int bonus = FirstSet({{f.big && !f.single, SymBig}, {f.reg && !f.single, SymReg}});
  const int bonus_and_single = FirstSet({{f.big && f.single, SymBig}, {f.reg && f.single, SymReg}});
  const int small = FirstSet({{f.replay, SymReplay}, {f.pay15, SymPay15}, {f.pay8, SymPay8}});
  const auto holds_single = [&p](int i) { return p.WindowHolds(i, SymSingle); };

  if (bonus != kNone) {
    for (int i = 0; i < kSlides; ++i)
      if (!holds_single(i)) p.AddByRule(i, bonus, Rule::Bonus);
    p.Pick();
  }
  if (bonus_and_single != kNone) {
    for (int i = 0; i < kSlides; ++i)
      if (holds_single(i)) p.AddByRule(i, bonus_and_single, Rule::Bonus);
    if (p.ListEmpty()) p.AddAllByRule(bonus_and_single, Rule::Bonus);
    if (p.ListEmpty()) {
      for (int i = 0; i < kSlides; ++i)
        if (holds_single(i)) p.list().Add(i);
    }
    p.Pick();
  }
  if (small != kNone) {
    for (int i = 0; i < kSlides; ++i)
      if (!holds_single(i)) p.AddByRule(i, small, Rule::Exact);
    p.Pick();
  }
  if (f.single) {
    p.AddAllByRule(SymSingle, Rule::Exact);
    p.Pick();
  }
  if (p.ListEmpty()) {
    // Keep the single off the left reel, and, stopping last, every undrawn line off the lines.
    const bool last = p.BothOthersRest();
    for (int i = 0; i < kSlides; ++i)
      if (!holds_single(i) && (!last || p.PassesLastReelGuard(i))) p.list().Add(i);
    p.FinalPick();
  }
}

// The centre and right reels: first the held bonus, then the small role, each lined up with the
// reels at rest; stopping last without a candidate, the guarded fallback.
void PlanCentreOrRightAfterOthers(Planner& p, int bonus, int small, bool doubled_bonus) {
  if (bonus != kNone) {
    p.AddAllByRule(bonus, Rule::Bonus);
    p.Pick();
  }
  // The right reel, with no small role, enters the lines that complete its bonus a second time.
  const int target = small != kNone ? small : (doubled_bonus && !p.ListEmpty() ? bonus : kNone);
  if (target != kNone) {
    p.AddAllByRule(target, Rule::Exact);
    p.Pick();
  }
  if (p.ListEmpty()) {
    if (p.BothOthersRest()) {
      p.GuardedFinalPick();
    } else {
      p.RandomSlide();
    }
  }
}

void PlanCentre(Planner& p, const RoleFlags& f) {
  const int bonus = FirstSet({{f.big, SymBig}, {f.reg, SymReg}});
  const int small = FirstSet({{f.replay, SymReplay}, {f.single, SymSingle}, {f.pay15, SymPay15}, {f.pay8, SymPay8}});
  if (p.Rests(kRight)) {
    PlanCentreOrRightAfterOthers(p, bonus, small, false);
    return;
  }
  // Stopped first, or after the left reel only: any role, lined up with the left reel if it rests.
  const int role = bonus != kNone ? bonus : small;
  if (role != kNone) {
    p.AddAllByRule(role, Rule::Exact);
    p.Pick();
  }
  if (p.ListEmpty()) p.RandomSlide();
}

void PlanRight(Planner& p, const RoleFlags& f) {
  const int bonus = FirstSet({{f.big, SymBig}, {f.reg, SymReg}});
  const int small = FirstSet({{f.replay, SymReplay}, {f.single, SymSingle}, {f.pay15, SymPay15}, {f.pay8, SymPay8}});
  if (!p.NoneRests()) {
    PlanCentreOrRightAfterOthers(p, bonus, small, true);
    return;
  }
  // Stopped first: either bonus symbol shows a held bonus, whichever it is.
  if (bonus != kNone) {
    for (int i = 0; i < kSlides; ++i) {
      if (p.WindowHolds(i, SymBig)) p.list().Add(i);
      if (p.WindowHolds(i, SymReg)) p.list().Add(i);
    }
    p.Pick();
  }
  if (small != kNone) {
    p.AddAllByRule(small, Rule::Exact);
    p.Pick();
  }
  if (p.ListEmpty()) p.RandomSlide();
}

}  // namespace

OrdinaryDraws OrdinaryPlanDraws(int reel, const StopSituation& situation) {
  OrdinaryDraws plan;
  Planner planner(reel, situation, plan);
  if (reel == kLeft) {
    PlanLeft(planner, situation.flags);
  } else if (reel == kCentre) {
    PlanCentre(planner, situation.flags);
  } else {
    PlanRight(planner, situation.flags);
  }
  return plan;
}

int DrawSlide(const OrdinaryDraws& plan, RandomGenerator& random) {
  if (plan.draws == 0) return plan.slide;
  random.Discard(static_cast<uint64_t>(plan.draws - 1));
  return plan.SlideOf(random.RandomInt(plan.last_range));
}

OrdinaryPlan PlanOrdinary(int reel, const StopSituation& situation, RandomGenerator& random) {
  OrdinaryDraws draws = OrdinaryPlanDraws(reel, situation);
  return {DrawSlide(draws, random), draws.candidates};
}

}  // namespace stop_control
