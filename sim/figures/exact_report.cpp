/*
 * Solves each way of stopping over one shared set of tables and writes the results as text or
 * JSON. The figures sit in the report at the same index as their way in kWays, and both writers
 * rely on that. For the roles, both walk the role chances and use each key to find the notice
 * levels and each way's tally. MachineExactReport keeps one report for the whole process, and
 * MachineFigures hands out parts of it.
 */
#include "sim/figures/exact_report.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "sim/figures/formatted.h"
#include "sim/figures/statistics.h"

namespace exact {

ExactReport ComputeExactReport() {
  // Processor time: the computation runs on one core, whatever else the machine is doing.
  const std::clock_t start = std::clock();
  ExactReport report;
  // The models only refer to the tables, so these must exist before the first Solve and outlive
  // each call.
  report.tables = std::make_unique<MachineTables>();
  for (size_t i = 0; i < kWays.size(); ++i) report.ways[i] = Solve(MachineModel(*report.tables, kWays[i]));
  report.seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  return report;
}

// The static is initialised on the first call, and callers from other threads wait for it. If the
// computation throws, the next call tries again.
const ExactReport& MachineExactReport() {
  static const ExactReport report = ComputeExactReport();
  return report;
}

// The reference points into the report kept for the process, so callers need not copy it.
const Figures& MachineFigures(Way way) {
  for (size_t i = 0; i < kWays.size(); ++i)
    if (kWays[i] == way) return MachineExactReport().ways[i];
  throw std::logic_error("a way of stopping the report does not hold");
}

namespace {

using sim::Format;

// The order of the sections in the text. A slot left out here would vanish from the text without
// an error, while the JSON would still list it.
constexpr std::array<Slot, kSlotCount> kSlots{Slot::Ordinary, Slot::BigHeld, Slot::RegHeld, Slot::BigGame,
                                              Slot::JacGame};

const char* SlotName(Slot slot) {
  switch (slot) {
    case Slot::Ordinary: return "ordinary";
    case Slot::BigHeld: return "big_flag_held";
    case Slot::RegHeld: return "reg_flag_held";
    case Slot::BigGame: return "big_game";
    case Slot::JacGame: return "jac_game";
  }
  return "";
}

const char* SlotTitle(Slot slot) {
  switch (slot) {
    case Slot::Ordinary: return "ordinary game, no flag held (the BIG and REG won here)";
    case Slot::BigHeld: return "ordinary game, BIG flag held";
    case Slot::RegHeld: return "ordinary game, REG flag held";
    case Slot::BigGame: return "ordinary game of a BIG (replay: the JAC-in)";
    case Slot::JacGame: return "JAC game (replay: the JAC win)";
  }
  return "";
}

// Bit r stands for the role with number r, so RoleBit and sim::Role must keep the same order.
// Roles 5, binary 101, gives the list 0, 2.
std::vector<int> RolesIn(unsigned roles) {
  std::vector<int> list;
  for (int r = 0; r < sim::kRoleCount; ++r)
    if (roles >> r & 1u) list.push_back(r);
  return list;
}

std::string RolesName(unsigned roles) {
  if (roles == 0) return "none";
  std::string name;
  for (const int r : RolesIn(roles)) {
    if (!name.empty()) name += '+';
    name += sim::RoleName(static_cast<sim::Role>(r));
  }
  return name;
}

// A figure as text: nine significant digits; "never" for an infinite wait, "-" for none.
std::string Figure(double value) {
  if (std::isinf(value)) return "never";
  if (std::isnan(value)) return "-";
  return Format("%.9g", value);
}
// A chance of 0.004 per game reads 1/250. Zero and NaN both fail the comparison and read "never",
// so nothing is divided by zero.
std::string Odds(double per_game) { return per_game > 0 ? Format("1/%.9g", 1 / per_game) : "never"; }
// JSON has no infinity or NaN, so an infinite flag wait becomes null.
std::string JsonNumber(double value) { return std::isfinite(value) ? Format("%.12g", value) : "null"; }

// The games of a slot in the long run; for a held flag the play never keeps, one game holding it.
const Tally* TallyOf(const Figures& f, const TallyKey& key) {
  // The long-run tallies come first; the held ones only fill gaps. An entry can exist with nothing
  // drawn, because the solver creates it before it knows whether the state is ever visited.
  // Skipping those lets callers divide by drawn.
  for (const auto* tallies : {&f.tallies, &f.held_tallies}) {
    const auto found = tallies->find(key);
    if (found != tallies->end() && found->second.drawn > 0) return &found->second;
  }
  return nullptr;
}

// One line of the upper table. The getter is a plain function pointer, so the lambdas in Rows must
// not capture anything. With odds set, the value is a chance per game and prints as 1/n.
struct Row {
  const char* name;
  double (*value)(const Figures&);
  bool odds = false;
};

// Leading spaces in a name indent it under the row above. Names are padded to 28 characters but
// not cut, so a longer one would push its figures out of line.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"payout rate (paid / bet)", [](const Figures& f) { return f.payout_rate; }},
      {"  replays as 3 bet, 3 paid", [](const Figures& f) { return f.payout_rate_replays_as_bets; }},
      {"BIG per ordinary game", [](const Figures& f) { return f.big_starts; }, true},
      {"REG per ordinary game", [](const Figures& f) { return f.reg_starts; }, true},
      {"games a BIG flag waits", [](const Figures& f) { return f.big_wait; }},
      {"games a REG flag waits", [](const Figures& f) { return f.reg_wait; }},
      {"BIG: games", [](const Figures& f) { return f.big.games; }},
      {"     ordinary games", [](const Figures& f) { return f.big.ordinary_games; }},
      {"     JAC-ins", [](const Figures& f) { return f.big.jac_ins; }},
      {"     JAC games", [](const Figures& f) { return f.big.jac_games; }},
      {"     JAC wins", [](const Figures& f) { return f.big.jac_wins; }},
      {"     medals paid", [](const Figures& f) { return f.big.paid; }},
      {"     medals bet", [](const Figures& f) { return f.big.bet; }},
      {"     net medals", [](const Figures& f) { return f.big.Net(); }},
      {"REG: games", [](const Figures& f) { return f.reg.games; }},
      {"     JAC wins", [](const Figures& f) { return f.reg.jac_wins; }},
      {"     medals paid", [](const Figures& f) { return f.reg.paid; }},
      {"     medals bet", [](const Figures& f) { return f.reg.bet; }},
      {"     net medals", [](const Figures& f) { return f.reg.Net(); }},
      {"games per ordinary game", [](const Figures& f) { return f.games; }},
      {"worth of a BIG flag held", [](const Figures& f) { return f.flag_worth.big; }},
      {"worth of a REG flag held", [](const Figures& f) { return f.flag_worth.reg; }},
      {"worth of keeping a BIG flag", [](const Figures& f) { return f.kept_flag_worth.big; }},
      {"worth of keeping a REG flag", [](const Figures& f) { return f.kept_flag_worth.reg; }},
  };
  return rows;
}

// The temporary strings behind c_str() live until the end of the full expression, so they are
// still there while Format reads them.
std::string BonusJson(const BonusFigures& b) {
  return Format("{\"games\":%s,\"ordinary_games\":%s,\"jac_ins\":%s,\"jac_games\":%s,\"jac_wins\":%s,",
                JsonNumber(b.games).c_str(), JsonNumber(b.ordinary_games).c_str(), JsonNumber(b.jac_ins).c_str(),
                JsonNumber(b.jac_games).c_str(), JsonNumber(b.jac_wins).c_str()) +
         Format("\"medals_paid\":%s,\"medals_bet\":%s,\"net\":%s}", JsonNumber(b.paid).c_str(),
                JsonNumber(b.bet).c_str(), JsonNumber(b.Net()).c_str());
}

}  // namespace

std::string ExactText(const ExactReport& report) {
  std::string text = "Exact figures of the machine: its own lottery, stop control and evaluation, every draw of the\n"
                     "generator taken as independent and evenly spread (no sampling).\n";
  text += Format("Computed in %.2f s of processor time on one core.\n\n", report.seconds);
  // These headings are written by hand in the order of kWays, and the loops below fill the columns
  // by position. A change to kWays needs the same change here and in the "random/LR/any" headings.
  text += Format("%-28s %18s %18s %18s\n", "", "random stops", "best, left-right", "best, any order");
  for (const Row& row : Rows()) {
    text += Format("%-28s", row.name);
    for (const Figures& f : report.ways) {
      const double value = row.value(f);
      text += Format(" %18s", (row.odds ? Odds(value) : Figure(value)).c_str());
    }
    text += '\n';
  }
  text += "  (flag worth: medals, each game counted as paid less that way's payout rate times bet)\n";
  // The distance between the last trial rate and the rate its best policy pays. The solver stops
  // once this is within 1e-14 of the rate (or of 1, if larger), or after 100 rounds, so a clearly
  // larger value means that it ran out of rounds.
  text += Format("%-28s", "error: last change of rate");
  for (const Figures& f : report.ways) text += Format(" %18.1e", f.rate_change);
  text += '\n';
  // The largest distance from 1 that the solver met in the sum of a lottery's chances or of a
  // play's chances.
  text += Format("%-28s", "       chance sums off 1");
  for (const Figures& f : report.ways) text += Format(" %18.1e", f.chance_residue);
  text += "\n\nRoles per kind of game: the chance of each draw, of each notice level, and for each way of\n"
          "stopping the share of the games that drew it that show each role lined up, and their mean medals\n"
          "(with a flag held that the play never keeps: what it would do holding one).\n";
  for (const Slot slot : kSlots) {
    text += Format("\n%s\n", SlotTitle(slot));
    text += Format("  %-13s %-14s %-27s %-7s %-26s %s\n", "drawn", "chance", "notice level 0 / 1 / 2 / 3", "role",
                   "lined up: random/LR/any", "medals: random/LR/any");
    for (const auto& [key, chance] : report.tables->RoleChances()) {
      if (key.first != slot) continue;
      // at() throws if the key is absent, so the notice levels need an entry for each key of the
      // role chances.
      const std::array<double, 4>& notice = report.tables->NoticeLevels().at(key);
      const std::string levels = Format("%.4f %.4f %.4f %.4f", notice[0], notice[1], notice[2], notice[3]);
      // Medals belong to the draw as a whole, not to one role, so they are worked out once per key
      // and printed on its first line only.
      std::string medals;
      for (const Figures& f : report.ways) {
        const Tally* t = TallyOf(f, key);
        medals += (medals.empty() ? "" : " ") + (t ? Format("%.3f", t->paid / t->drawn) : std::string("-"));
      }
      std::vector<int> roles = RolesIn(key.second);
      // A draw without roles still gets a line: -1 stands for no role, prints as "-" and must
      // never index lined, hence the r >= 0 tests below.
      if (roles.empty()) roles.push_back(-1);
      bool first = true;
      for (const int r : roles) {
        std::string lined;
        for (const Figures& f : report.ways) {
          const Tally* t = TallyOf(f, key);
          // Both sums carry the same long-run weight, so it cancels: 0.02 drawn and 0.015 lined up
          // gives 0.75000.
          lined += (lined.empty() ? "" : " ") +
                   (t && r >= 0 ? Format("%.5f", t->lined[static_cast<size_t>(r)] / t->drawn) : std::string("-"));
        }
        const std::string role = r >= 0 ? sim::RoleName(static_cast<sim::Role>(r)) : "-";
        // A draw of two roles takes two lines. The second leaves chance and notice levels blank,
        // so that they are not read as belonging to another draw.
        if (first) {
          text += Format("  %-13s %-14s %-27s %-7s %-26s %s\n", RolesName(key.second).c_str(), Figure(chance).c_str(),
                         levels.c_str(), role.c_str(), lined.c_str(), medals.c_str());
        } else {
          text += Format("  %-13s %-14s %-27s %-7s %s\n", "", "", "", role.c_str(), lined.c_str());
        }
        first = false;
      }
    }
  }
  return text;
}

// The object is put together by hand and names go in unescaped, so way, slot and role names must
// hold no quotes or backslashes. Commas are written before each element but the first.
std::string ExactJson(const ExactReport& report) {
  std::string json = Format("{\"seconds\":%.3f,\"ways\":{", report.seconds);
  for (size_t i = 0; i < kWays.size(); ++i) {
    const Figures& f = report.ways[i];
    json += Format("%s\"%s\":{", i ? "," : "", WayName(kWays[i]));
    json += Format("\"payout_rate\":%s,\"payout_rate_replays_as_bets\":%s", JsonNumber(f.payout_rate).c_str(),
                   JsonNumber(f.payout_rate_replays_as_bets).c_str());
    json += Format(",\"per_ordinary_game\":{\"games\":%s,\"medals_paid\":%s,\"medals_bet\":%s,\"replays\":%s",
                   JsonNumber(f.games).c_str(), JsonNumber(f.paid).c_str(), JsonNumber(f.bet).c_str(),
                   JsonNumber(f.counted_replays).c_str());
    json += Format(",\"big\":%s,\"reg\":%s}", JsonNumber(f.big_starts).c_str(), JsonNumber(f.reg_starts).c_str());
    // Games per start: 0.004 starts per ordinary game gives 250. If a bonus never starts, the
    // quotient is infinite and comes out as null.
    json += Format(",\"big_odds\":%s,\"reg_odds\":%s", JsonNumber(1 / f.big_starts).c_str(),
                   JsonNumber(1 / f.reg_starts).c_str());
    json += Format(",\"big_flag_wait\":%s,\"reg_flag_wait\":%s", JsonNumber(f.big_wait).c_str(),
                   JsonNumber(f.reg_wait).c_str());
    json += ",\"big\":" + BonusJson(f.big) + ",\"reg\":" + BonusJson(f.reg);
    json += Format(",\"flag_worth\":{\"big\":%s,\"reg\":%s}", JsonNumber(f.flag_worth.big).c_str(),
                   JsonNumber(f.flag_worth.reg).c_str());
    json += Format(",\"kept_flag_worth\":{\"big\":%s,\"reg\":%s}", JsonNumber(f.kept_flag_worth.big).c_str(),
                   JsonNumber(f.kept_flag_worth.reg).c_str());
    // The first closing brace ends "error", the second ends the object of this way.
    json += Format(",\"error\":{\"rate_iterations\":%d,\"last_rate_change\":%.3e,\"chance_residue\":%.3e}}",
                   f.rate_iterations, f.rate_change, f.chance_residue);
  }
  json += "},\"roles\":[";
  bool first_row = true;
  // Rows follow the map's key order, not kSlots.
  for (const auto& [key, chance] : report.tables->RoleChances()) {
    const std::array<double, 4>& notice = report.tables->NoticeLevels().at(key);
    json += Format("%s{\"kind\":\"%s\",\"drawn\":\"%s\",\"chance\":%s", first_row ? "" : ",", SlotName(key.first),
                   RolesName(key.second).c_str(), JsonNumber(chance).c_str());
    json += Format(",\"notice_levels\":[%s,%s,%s,%s]", JsonNumber(notice[0]).c_str(), JsonNumber(notice[1]).c_str(),
                   JsonNumber(notice[2]).c_str(), JsonNumber(notice[3]).c_str());
    json += ",\"ways\":{";
    for (size_t i = 0; i < kWays.size(); ++i) {
      const Tally* t = TallyOf(report.ways[i], key);
      json += Format("%s\"%s\":", i ? "," : "", WayName(kWays[i]));
      // No games with these roles were tallied for this way, so there is nothing to divide by. The
      // null is the complete value, and continue skips the braces that would close an object.
      if (!t) {
        json += "null";
        continue;
      }
      json += Format("{\"medals\":%s,\"lined_up\":{", JsonNumber(t->paid / t->drawn).c_str());
      bool first_role = true;
      // A draw without roles leaves "lined_up" as an empty object, whereas its medals are still
      // given.
      for (const int r : RolesIn(key.second)) {
        json += Format("%s\"%s\":%s", first_role ? "" : ",", sim::RoleName(static_cast<sim::Role>(r)),
                       JsonNumber(t->lined[static_cast<size_t>(r)] / t->drawn).c_str());
        first_role = false;
      }
      // Closes "lined_up" and this way's object; the pair after the loop closes "ways" and the
      // row.
      json += "}}";
    }
    json += "}}";
    first_row = false;
  }
  return json + "]}\n";
}

}  // namespace exact
