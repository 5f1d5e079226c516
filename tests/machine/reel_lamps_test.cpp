// The lamp effects after a result: the winning cells, the top panel and the JAC-in lamp blink,
// each at its own period in frames; and how the result is shown on the reels during the count.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/machine/played_games.h"

using namespace played_games;
using testing_support::HostCall;
using testing_support::RecordingMachine;

namespace {

using Changes = std::vector<std::pair<int, std::string>>;

// Runs frames and notes every frame (counted from 1) after which what `look` reads has changed.
Changes RunAndWatch(RecordingMachine& m, int frames, const std::function<std::string()>& look) {
  Changes changes;
  std::string last = look();
  for (int frame = 1; frame <= frames; ++frame) {
    m.machine().RunFrame();
    const std::string now = look();
    if (now != last) changes.emplace_back(frame, now);
    last = now;
  }
  return changes;
}

// Which picture the top panel shows: 'F' the flash picture, 'N' the normal one.
char TopPanelLook(RecordingMachine& m) { return m.host().Active(Control::TopPanel) ? 'F' : 'N'; }

TEST(ReelLamps, WinCellsChangeEvery41FramesLineAndSingleCellsInOppositePhase) {
  RecordingMachine m;
  // A SymPay8 line on the bottom row and rule C3 on the left reel's top cell.
  Play(m, Picture("SEB", "XEB", "EEE"));
  EXPECT_EQ(m.host().Cells(), "LLLLLLLLL");
  const Changes changes = RunAndWatch(m, 170, [&] { return m.host().Cells(); });
  // Cells 0 (SymSingle), 2, 5, 8 (the line); the others never change.
  EXPECT_EQ(changes, (Changes{{41, "LLDLLDLLD"}, {82, "DLLLLLLLL"}, {123, "LLDLLDLLD"}, {164, "DLLLLLLLL"}}));
}

TEST(ReelLamps, TheCentreRowBlinksFromStartUp) {
  RecordingMachine m;
  const auto centre_row = [&] {
    const std::string& cells = m.host().Cells();
    return std::string(1, m.state().WinCellsDrawn[4] ? '1' : '0') + cells[1] + cells[4] + cells[7];
  };
  // FlashTicks starts at 0, so the first change comes one frame later than after a count.
  const Changes changes = RunAndWatch(m, 130, centre_row);
  EXPECT_EQ(changes, (Changes{{42, "1LLL"}, {83, "0DDD"}, {124, "1LLL"}}));
}

TEST(ReelLamps, TheTopPanelChangesEvery31FramesAfterAReplayUntilTheNextResult) {
  RecordingMachine m;
  Play(m, ReplayLine());
  EXPECT_EQ(TopPanelLook(m), 'F');
  const auto panel = [&] { return std::string(1, TopPanelLook(m)); };
  EXPECT_EQ(RunAndWatch(m, 100, panel), (Changes{{31, "N"}, {62, "F"}, {93, "N"}}));
  Play(m, NoWin());
  EXPECT_EQ(TopPanelLook(m), 'N');
  EXPECT_TRUE(RunAndWatch(m, 100, panel).empty());
}

TEST(ReelLamps, TheTopPanelChangesEvery16FramesDuringABonus) {
  RecordingMachine m;
  m.state().Flags.reg = true;
  Play(m, RegLine());
  const auto phase = [&] { return std::to_string(m.state().PanelBlinkPhase) + TopPanelLook(m); };
  EXPECT_EQ(RunAndWatch(m, 50, phase), (Changes{{16, "1N"}, {32, "0F"}, {48, "1N"}}));
}

TEST(ReelLamps, TheLampOfTheJacInInUseChangesEvery11Frames) {
  RecordingMachine m;
  m.state().Flags.big = true;
  Play(m, BigLine());
  Play(m, ReplayLine());
  const auto big_lamps = [&] { return m.host().Lamps(LampRow::Big); };
  // The JAC-in shows the lamp just used spent; the BIG's start counted LampTicks from 0.
  EXPECT_EQ(big_lamps(), "LLS");
  EXPECT_EQ(RunAndWatch(m, 40, big_lamps), (Changes{{10, "LLL"}, {21, "LLS"}, {32, "LLL"}}));
  // A JAC win's payout count shows it spent again; the blink goes on in its own rhythm, so its
  // next step (to spent) shows nothing.
  Play(m, JacWin());
  EXPECT_EQ(big_lamps(), "LLS");
  EXPECT_EQ(RunAndWatch(m, 30, big_lamps), (Changes{{13, "LLL"}, {24, "LLS"}}));
}

struct CountLookCase {
  const char* what;
  int notice_level;
  bool jac;
  std::string during_count;
};

// What the reels show while the medals are counted out.
TEST(ReelLamps, TheWinningCellsShowLitDuringTheCountOnlyWithoutANotice) {
  const CountLookCase cases[] = {
      {"notice 0", 0, false, "LDLDDLDDL"},
      {"notice 1", 1, false, "LLLLLLLLL"},
      {"notice 2", 2, false, "LLLLLLLLL"},
      {"a JAC win", 0, true, "DLDDLDDLD"},
  };
  for (const CountLookCase& c : cases) {
    RecordingMachine m;
    MachineState& s = m.state();
    if (c.jac) {
      s.Bonus.reg_active = true;
      s.Bonus.jac_wins_left = 5;
      s.Bonus.jac_games_left = 9;
    }
    for (int r = 0; r < 3; ++r) m.host().ShowReel(r, kWholeReel, false);
    std::string seen;
    m.host().OnCall = [&](const HostCall& call) {
      if (!testing_support::PausesIn(call).empty()) seen = m.host().Cells();
    };
    RestOn(s, c.jac ? JacWin() : Picture("SEB", "XEB", "EEE"));
    s.NoticeLevel = c.notice_level;
    m.procedures().EvaluateResult();
    m.host().OnCall = nullptr;
    EXPECT_EQ(seen, c.during_count) << c.what;
  }
}

}  // namespace

struct BlinkingCase {
  const char* what;
  std::function<void(RecordingMachine&)> set_up;
};

// A host without pictures runs the frames after a result as one stretch: the lamps end in the
// phases and with the counts that the same frames run one by one leave, at every length of
// stretch around their periods, with the top panel's one count shared by a replay and a bonus.
TEST(ReelLamps, AStretchOfQuietFramesBlinksAsTheFramesOneByOne) {
  const BlinkingCase cases[] = {
      {"a replay: the winning cells and the top panel", [](RecordingMachine& m) { Play(m, ReplayLine()); }},
      {"a REG: the top panel at the bonus's period",
       [](RecordingMachine& m) {
         m.state().Flags.reg = true;
         Play(m, RegLine());
       }},
      {"a JAC-in during a BIG: the next JAC-in lamp, and the panel after a replay in a bonus",
       [](RecordingMachine& m) {
         m.state().Flags.big = true;
         Play(m, BigLine());
         Play(m, ReplayLine());
       }},
  };
  const auto lamps = [](RecordingMachine& m) {
    const MachineState& s = m.state();
    std::string text = "panel " + std::to_string(s.PanelBlinkPhase) + "/" + std::to_string(s.PanelTicks) + " lamp " +
                       std::to_string(s.BigLampPhase) + "/" + std::to_string(s.LampTicks) + " cells ";
    for (const bool drawn : s.WinCellsDrawn) text += drawn ? '1' : '0';
    return text + "/" + std::to_string(s.FlashTicks) + " at " + std::to_string(m.Now());
  };
  for (const BlinkingCase& c : cases) {
    for (const int frames : {1, 10, 11, 15, 16, 17, 30, 31, 32, 40, 41, 42, 100, 1000}) {
      RecordingMachine one_by_one, at_once;
      c.set_up(one_by_one);
      c.set_up(at_once);
      one_by_one.host().shows_pictures = false;
      at_once.host().shows_pictures = false;
      one_by_one.RunFrames(frames);
      const SlotMachine::QuietRun run = at_once.machine().RunQuietFrames(frames);
      EXPECT_EQ(run.frames, frames) << c.what << ", " << frames << " frames: the blinks end no stretch";
      EXPECT_EQ(lamps(at_once), lamps(one_by_one)) << c.what << ", " << frames << " frames";
    }
  }
}
