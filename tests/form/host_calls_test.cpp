// The window as the machine's host, call by call: which sound file each cue plays or stops, and
// which picture each call of the machine draws where. The machine's rules, which call comes when,
// are tested on the machine (tests/machine).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/sheet_layout.h"
#include "layout/window_layout.h"
#include "sound/recording_sound_device.h"
#include "tests/form/result_fixture.h"
#include "tests/sound/sound_fixture.h"
#include "tests/support/machine.h"
#include "tests/support/recording_machine.h"
#include "tests/support/state_access.h"
#include "tests/support/test_sheet.h"

using testing_support::Machine;
using testing_support::SheetColour;

namespace {

// Calls the form through its MachineHost interface, without playing a game, and reads back what
// came of each call. Sounds are read from the recording sound system's call list, pictures as
// window pixels compared with the test sheet, and readouts as digits, captions or the window's
// width. The readout calls carry no value, so those tests write the state first and then ask for
// the readout. The last test instead runs whole games in the window and on the recording host side
// by side.
MachineHost& HostOf(TForm1& form) { return MachineTestAccess(MachineOf(form)).Host(); }

// One cue and the sound file that must answer it, which is also the label the recording system
// puts on its calls.
struct CueCase {
  Cue cue;
  const char* file;
};

// The file numbers do not follow the order of the cues, and no cue here is paired with w03.wav.
const CueCase kCueCases[] = {
    {Cue::Medal, "w01.wav"},      {Cue::BigFanfare, "w02.wav"}, {Cue::ReplayJingle, "w04.wav"},
    {Cue::Lever, "w05.wav"},      {Cue::ReelStop, "w06.wav"},   {Cue::PayoutMedal, "w07.wav"},
    {Cue::DataButton, "w08.wav"}, {Cue::JacMusic, "w09.wav"},   {Cue::BonusFanfare, "w10.wav"},
    {Cue::BigMusic, "w11.wav"},   {Cue::NoticeStop, "w12.wav"}, {Cue::Toggle, "w13.wav"},
};

TEST(HostCallSounds, EveryComponentIsSetUpFromItsFile) {
  sound_fixture::RecordedMachine recorded;
  for (int n = 1; n <= 13; ++n) EXPECT_TRUE(recorded.form().DSBuffer(n)->Initialized()) << n;
}

TEST(HostCallSounds, EachCuePlaysAndStopsItsOwnFile) {
  // A new machine for each cue keeps the calls of earlier cues out of the list.
  for (const CueCase& c : kCueCases) {
    sound_fixture::RecordedMachine recorded;
    MachineHost& host = HostOf(recorded.form());
    host.Play(c.cue);
    host.Stop(c.cue);
    std::vector<std::string> calls;
    // Other operations on the buffers are skipped, but Play and Stop are kept for every file, so a
    // cue that also touched a second sound would fail the comparison.
    for (const sound::SoundCall& call : recorded.system().Calls())
      if (call.operation == "Play" || call.operation == "Stop") calls.push_back(call.operation + " " + call.label);
    EXPECT_EQ(calls, (std::vector<std::string>{std::string("Play ") + c.file, std::string("Stop ") + c.file}))
        << c.file;
  }
}

// The colour of a picture's pixel at (dx, dy) from its top left corner, as cut from the test sheet.
toolkit::TColor PictureColour(sheet::Picture picture, int dx = 0, int dy = 0) {
  // The test sheet's colour depends on the position, so a match shows which picture was drawn and
  // that it was not shifted.
  const sheet::Box box = sheet::BoxOf(picture);
  return SheetColour(box.left + dx, box.top + dy);
}

// The two pictures one control switches between, with the place in the window where both are
// drawn.
struct ControlCase {
  const char* name;
  Control control;
  int x, y;  // the control's top left corner in the window
  sheet::Picture at_rest, active;
};

// The three stop buttons share one pair of pictures, so only their positions tell them apart.
const ControlCase kControlCases[] = {
    {"stop button 1", Control::StopButton1, layout::kStopButtons[0].left, layout::kStopButtons[0].top,
     sheet::Picture::StopButton, sheet::Picture::StopButtonLit},
    {"stop button 2", Control::StopButton2, layout::kStopButtons[1].left, layout::kStopButtons[1].top,
     sheet::Picture::StopButton, sheet::Picture::StopButtonLit},
    {"stop button 3", Control::StopButton3, layout::kStopButtons[2].left, layout::kStopButtons[2].top,
     sheet::Picture::StopButton, sheet::Picture::StopButtonLit},
    {"lever", Control::Lever, layout::kLever.left, layout::kLever.top, sheet::Picture::Lever,
     sheet::Picture::LeverPulled},
    {"data button", Control::DataButton, layout::kDataButton.left, layout::kDataButton.top, sheet::Picture::DataButton,
     sheet::Picture::DataButtonPressed},
    {"top panel", Control::TopPanel, layout::kTopPanel.left, layout::kTopPanel.top, sheet::Picture::TopPanel,
     sheet::Picture::TopPanelFlash},
    {"bet lamp", Control::BetLamp, layout::kBetLampX, layout::kBetLampY, sheet::Picture::BetLampRest,
     sheet::Picture::BetLampFlash},
};

TEST(HostCallPictures, EachControlShowsItsPictureAtRestAndActive) {
  Machine m;
  MachineHost& host = HostOf(m.form());
  for (const ControlCase& c : kControlCases) {
    // The active picture is drawn first, so the check at rest cannot pass on a picture that was
    // there from the start.
    host.ShowControl(c.control, true);
    EXPECT_EQ(m.WindowPixel(c.x + 3, c.y + 3), PictureColour(c.active, 3, 3)) << c.name << " active";
    host.ShowControl(c.control, false);
    EXPECT_EQ(m.WindowPixel(c.x + 3, c.y + 3), PictureColour(c.at_rest, 3, 3)) << c.name << " at rest";
  }
}

TEST(HostCallPictures, AReelShowsWholeOrCellByCellLitOrDim) {
  Machine m;
  MachineHost& host = HostOf(m.form());
  // The looks are read as three letters for each reel, L for lit and D for dim: cell c of reel r
  // is letter 3 * r + c.
  for (int r = 0; r < 3; ++r) host.ShowReel(r, kWholeReel, false);
  EXPECT_EQ(result_fixture::CellLooks(m), "DDDDDDDDD");
  host.ShowReel(1, kWholeReel, true);
  EXPECT_EQ(result_fixture::CellLooks(m), "DDDLLLDDD");
  // Single cells change alone: cell 2 of reel 0 is letter 2 and turns L, cell 0 of reel 1 is
  // letter 3 and turns D.
  host.ShowReel(0, 2, true);
  host.ShowReel(1, 0, false);
  EXPECT_EQ(result_fixture::CellLooks(m), "DDLDLLDDD");
}

TEST(HostCallPictures, TheLampRowsShowLitOrSpentLampsInTheirRange) {
  Machine m;
  MachineHost& host = HostOf(m.form());
  host.ShowLamps(LampRow::Big, 0, 3, true);
  // The range is a first lamp and an end that is not included: 2 to 3 changes only the third lamp,
  // hence LLS.
  host.ShowLamps(LampRow::Big, 2, 3, false);
  EXPECT_EQ(result_fixture::BigLamps(m), "LLS");
  host.ShowLamps(LampRow::Jac, 0, 8, true);
  host.ShowLamps(LampRow::Jac, 0, 3, false);
  EXPECT_EQ(result_fixture::JacLamps(m), "SSSLLLLL");
}

TEST(HostCallPictures, ThePayoutMedalShowsItsPictureOrIsCleared) {
  Machine m;
  MachineHost& host = HostOf(m.form());
  const sheet::Picture medals[] = {sheet::Picture::PayoutMedal0, sheet::Picture::PayoutMedal1,
                                   sheet::Picture::PayoutMedal2, sheet::Picture::PayoutMedal3};
  for (int picture = 0; picture < 4; ++picture) {
    host.ShowPayoutMedal(picture);
    EXPECT_EQ(m.WindowPixel(layout::kPayoutMedal.left + 5, layout::kPayoutMedal.top + 5),
              PictureColour(medals[picture], 5, 5))
        << "medal " << picture;
  }
  // The last medal picture is still showing here, so black proves that the call erases it.
  host.ShowPayoutMedal(kNoPayoutMedal);
  EXPECT_EQ(m.WindowPixel(layout::kPayoutMedal.left + 5, layout::kPayoutMedal.top + 5), toolkit::clBlack);
}

TEST(HostCallReadouts, TheCountersShowTheStateAsItIsNow) {
  Machine m;
  TForm1& f = m.form();
  MachineHost& host = HostOf(f);
  StateOf(f).LastPayout = 15;
  host.ShowReadout(Readout::Payout);
  EXPECT_EQ(result_fixture::PayoutShown(m), "15");
  // The 15 drawn just before must disappear, so blank means erased and not merely left undrawn.
  StateOf(f).LastPayout = 99;
  host.ShowReadout(Readout::Payout);
  EXPECT_EQ(result_fixture::PayoutShown(m), "  ") << "99 is the blank payout";
  // The bonus counter: blank outside a bonus, the BIG games left between series, the JAC games
  // left during a series.
  host.ShowReadout(Readout::BonusCounter);
  EXPECT_EQ(result_fixture::BonusCounter(m), "  ");
  // An active BIG with no JAC wins left counts as between series, so the counter takes the BIG
  // games left.
  StateOf(f).Bonus.big_active = true;
  StateOf(f).Bonus.big_games_left = 30;
  host.ShowReadout(Readout::BonusCounter);
  EXPECT_EQ(result_fixture::BonusCounter(m), "30");
  // JAC wins left mark a running series: the counter changes from 30 to the 7 JAC games, although
  // the BIG is still active with its 30 games unchanged.
  StateOf(f).Bonus.jac_wins_left = 8;
  StateOf(f).Bonus.jac_games_left = 7;
  host.ShowReadout(Readout::BonusCounter);
  EXPECT_EQ(result_fixture::BonusCounter(m), " 7");
}

TEST(HostCallReadouts, TheLabelsShowTheStateAsItIsNow) {
  Machine m;
  TForm1& f = m.form();
  MachineHost& host = HostOf(f);
  // The values all differ, so a readout written to the wrong label or taken from the wrong field
  // shows up.
  StateOf(f).PlayGames = 6, StateOf(f).TotalGames = 8, StateOf(f).BigCount = 2, StateOf(f).RegCount = 1;
  StateOf(f).SpeedLevel = 5, StateOf(f).SkipLevel = 3;
  for (Readout readout :
       {Readout::PlayGames, Readout::TotalGames, Readout::BigCount, Readout::RegCount, Readout::Speed, Readout::Skip})
    host.ShowReadout(readout);
  EXPECT_EQ(f.Label20->Caption, "6");
  EXPECT_EQ(f.Label24->Caption, "8");
  EXPECT_EQ(f.Label21->Caption, "2");
  EXPECT_EQ(f.Label22->Caption, "1");
  EXPECT_EQ(f.Label1->Caption, "5");
  EXPECT_EQ(f.Label2->Caption, "3");
  StateOf(f).AutoMode = true;
  host.ShowReadout(Readout::AutoMode);
  EXPECT_EQ(f.Label56->Caption, "AUTO MODE");
  StateOf(f).AutoMode = false;
  host.ShowReadout(Readout::AutoMode);
  // Auto mode off is shown as nine spaces, as many characters as AUTO MODE has, and not as an
  // empty caption.
  EXPECT_EQ(f.Label56->Caption, "         ");
  StateOf(f).DataPanelShown = true;
  host.ShowReadout(Readout::DataPanel);
  EXPECT_EQ(f.Width(), layout::kOuterWidthWide);
  EXPECT_EQ(m.backend().ClientWidth(), 483);
  StateOf(f).DataPanelShown = false;
  // The same readout works both ways: it widens or narrows the window according to the flag in the
  // state.
  host.ShowReadout(Readout::DataPanel);
  EXPECT_EQ(f.Width(), layout::kOuterWidthNarrow);
}

TEST(HostCallEndOfRun, TheClosingMessageIsAMessageBoxOfTheGameAndOkClosesTheWindow) {
  Machine m;
  TForm1& f = m.form();
  MachineHost& host = HostOf(f);
  host.HoldInput(true);
  EXPECT_FALSE(f.Enabled()) << "input held: the window takes none";
  host.HoldInput(false);
  EXPECT_TRUE(f.Enabled());
  m.backend().OnMessageBox = [](const std::string&, const std::string&) { return 2; };  // not OK
  EXPECT_FALSE(host.ShowClosingMessage("not answered OK"));
  // Without a handler the test backend answers OK by itself.
  m.backend().OnMessageBox = nullptr;
  EXPECT_TRUE(host.ShowClosingMessage("answered OK"));
  ASSERT_EQ(m.backend().MessageBoxes().size(), 2u);
  for (const auto& box : m.backend().MessageBoxes()) EXPECT_EQ(box.caption, kApplicationTitle) << box.text;
  EXPECT_EQ(m.backend().MessageBoxes()[1].text, "answered OK");
  // Even an OK only gives the call's result; the window stays open until CloseMachine is called.
  EXPECT_FALSE(f.Closed());
  host.CloseMachine();
  EXPECT_TRUE(f.Closed());
}

// The machine's tests run on a recording host whose waits let the lottery timer through as the
// window's message loop does: the same games played in the window and on that host draw the same
// numbers at the same times.
TEST(HostCallTime, TheWindowAndTheRecordingHostPlayTheSameGames) {
  Machine window;
  testing_support::RecordingMachine recording;
  // Auto mode lets both sides play without input, so a difference can only come from the hosts or
  // their timing.
  StateOf(window.form()).AutoMode = true;
  recording.state().AutoMode = true;
  for (int frame = 1; frame <= 3000; ++frame) {
    window.RunFrame();
    recording.machine().RunFrame();
    // Both sides are compared at frames 500, 1000 and so on to 3000.
    if (frame % 500 != 0) continue;
    const MachineState& w = window.form().Machine();
    const MachineState& r = recording.state();
    // Equal generator states mean the same draws so far. Once they differ the later values cannot
    // agree, so the test stops here.
    ASSERT_EQ(w.Random.State(), r.Random.State()) << "frame " << frame;
    EXPECT_EQ(w.LotteryValue, r.LotteryValue) << "frame " << frame;
    EXPECT_EQ(w.Credits, r.Credits) << "frame " << frame;
    EXPECT_EQ(w.TotalGames, r.TotalGames) << "frame " << frame;
    EXPECT_EQ(window.clock().Now(), recording.Now()) << "frame " << frame;
  }
  // Two machines that never played would also agree, so a minimum of games is required.
  EXPECT_GT(recording.state().TotalGames, 10);
}

}  // namespace
