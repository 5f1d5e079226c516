// The keys beside the machine's own (F1, F11, S) and the records: they act on the window, the
// sound and the box, and the machine plays exactly as it would without them.
#include "app/shortcut_keys.h"

#include <gtest/gtest.h>

#include "app/player_records.h"
#include "sound/recording_sound_device.h"
#include "tests/support/machine.h"
#include "tests/support/test_sheet.h"

namespace {

using testing_support::Machine;
using toolkit::InputEvent;

// A machine in auto mode with the records kept and the shortcut keys on.
struct KeptMachine {
  explicit KeptMachine(const PlayerRecords& kept) : keeper(kept), machine(Config(keeper), sound, &clock) {
    machine.backend().PostKey('A', clock.Now());
  }
  static MachineConfig Config(RecordKeeper& keeper) {
    MachineConfig config;
    config.observer = &keeper;
    return config;
  }
  void Press(toolkit::WORD key, bool repeat = false) {
    InputEvent down;
    down.key = key;
    down.repeat = repeat;
    machine.backend().Post(down);
    machine.app().ProcessMessages();
  }

  platform::VirtualClock clock{1000};
  sound::RecordingSoundSystem sound{clock};
  RecordKeeper keeper;
  Machine machine;
};

TEST(ShortcutKeys, WorkTheWindowTheSoundAndTheBoxWhileTheMachinePlaysOnAsBefore) {
  KeptMachine plain({}), with_keys({500, 20, 3, 1});
  ShortcutKeys keys(with_keys.machine.app(), with_keys.sound, with_keys.keeper, testing_support::MakeAssetDir());
  toolkit::HeadlessBackend& window = with_keys.machine.backend();
  int boxes = 0;
  keys.Help().OnShown = [&](const toolkit::Surface&) { ++boxes; };
  for (int round = 0; round < 30; ++round) {
    plain.machine.RunFrames(100);
    with_keys.machine.RunFrames(100);
    if (round == 3) with_keys.Press(toolkit::VK_F11);
    if (round == 5) with_keys.Press(toolkit::VK_F11, true);  // held: no switch back
    if (round == 7) with_keys.Press(kMuteKey);
    if (round == 9) {
      // The box waits for its closing key; the player presses Return at once.
      InputEvent close;
      close.key = toolkit::VK_RETURN;
      window.Post(InputEvent{.key = toolkit::VK_F1});
      window.Post(close);
      with_keys.machine.app().ProcessMessages();
    }
  }
  EXPECT_TRUE(window.FullScreen());
  EXPECT_TRUE(with_keys.sound.Muted());
  EXPECT_EQ(boxes, 1) << "F1 shows the box over the machine";
  EXPECT_TRUE(window.MessageBoxes().empty()) << "and no message box";

  // The machine saw none of it: the same games, medals, draws and lottery as without the keys.
  const MachineState& a = plain.machine.form().Machine();
  const MachineState& b = with_keys.machine.form().Machine();
  EXPECT_GT(a.TotalGames, 10);
  EXPECT_EQ(a.TotalGames, b.TotalGames);
  EXPECT_EQ(a.Credits, b.Credits);
  EXPECT_EQ(a.Random.State(), b.Random.State());
  EXPECT_EQ(a.LotteryValue, b.LotteryValue);
  EXPECT_EQ(plain.sound.Calls().size(), with_keys.sound.Calls().size()) << "muted, every sound is still played";

  // F11 and S again: back to the window and the sound; the machine's own keys still reach it.
  with_keys.Press(toolkit::VK_F11);
  with_keys.Press(kMuteKey);
  EXPECT_FALSE(window.FullScreen());
  EXPECT_FALSE(with_keys.sound.Muted());
  const bool auto_mode = b.AutoMode;
  with_keys.Press('A');
  EXPECT_NE(b.AutoMode, auto_mode);
}

// The records follow the machine's own counts, over the records kept before.
TEST(RecordKeeper, KeepsTheBestCreditTheLongestRunAndEveryBonus) {
  KeptMachine fresh({}), kept({5000, 9000, 40, 30});
  const MachineState& state = fresh.machine.form().Machine();
  int best_credit = 0;
  ASSERT_TRUE(fresh.machine.RunUntil(
      [&] {
        if (state.ResultDone && state.TotalGames > 0) best_credit = std::max(best_credit, state.Credits);
        return state.BigCount + state.RegCount >= 2 && state.AllReelsStopped() && state.ResultDone;
      },
      400000));
  kept.machine.RunUntil([&] { return kept.machine.form().Machine().TotalGames == state.TotalGames; }, 400000);
  const PlayerRecords& records = fresh.keeper.Records();
  EXPECT_EQ(records.best_credit, best_credit);
  EXPECT_EQ(records.longest_run, state.TotalGames);
  EXPECT_EQ(records.big_bonuses, state.BigCount);
  EXPECT_EQ(records.reg_bonuses, state.RegCount);
  // Kept records: the best stay, the bonuses add up.
  const PlayerRecords& added = kept.keeper.Records();
  EXPECT_EQ(added.best_credit, 5000);
  EXPECT_EQ(added.longest_run, 9000);
  EXPECT_EQ(added.big_bonuses, 40 + kept.machine.form().Machine().BigCount);
  EXPECT_EQ(added.reg_bonuses, 30 + kept.machine.form().Machine().RegCount);
}

}  // namespace
