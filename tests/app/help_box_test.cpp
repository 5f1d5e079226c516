// The F1 box: what it says (the pay table from the machine's own tables, the keys, the sound, the
// records), that it fits the machine's window, and that Return, Esc or a click closes it and gives
// the machine back its picture and its input, untouched.
#include "app/help_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "machine/bonus.h"
#include "machine/pay_lines.h"
#include "machine/symbols.h"
#include "platform/clock.h"
#include "tests/support/test_sheet.h"
#include "toolkit/headless_backend.h"
#include "toolkit/paint_box.h"

namespace {

using toolkit::InputEvent;

TEST(HelpBox, ThePayTableIsTheMachinesOwnInTheCabinetsOrder) {
  const std::vector<PayTableRow> rows = PayTableRows();
  ASSERT_EQ(rows.size(), 6u);
  const int symbols[] = {SymBig, SymReg, SymReplay, SymPay15, SymPay8, SymSingle};
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].symbol, symbols[i]) << i;
  const auto pays = [](int symbol) { return std::to_string(rules::PayoutTable[static_cast<size_t>(symbol)]); };
  EXPECT_EQ(rows[0].pays, pays(SymBig) + " + BIG");
  EXPECT_EQ(rows[1].pays, pays(SymReg) + " + REG");
  EXPECT_EQ(rows[2].pays, "REPLAY");
  EXPECT_EQ(rows[3].pays, pays(SymPay15));
  EXPECT_EQ(rows[4].pays, pays(SymPay8));
  // A SymSingle on the left reel alone pays from 2 (the centre) to 8 (three on a line).
  EXPECT_EQ(rows[5].count, 1);
  EXPECT_EQ(rows[5].pays, "2-8");
  EXPECT_EQ(rows[5].note, "LEFT REEL");
  EXPECT_EQ(rows[3].pays, "15");
  EXPECT_EQ(rows[4].pays, "8");
}

TEST(HelpBox, SaysTheKeysTheBonusesTheSoundAndTheRecords) {
  std::string keys;
  for (const KeyRow& row : KeyRows()) keys += row.keys + ": " + row.action + "\n";
  for (const char* expected :
       {"Space: lever", "B  N  M: stop the left, centre, right reel", "V: データカウンター", "A: auto mode",
        "Q  W: hold or drop a BIG or REG flag", "F11: full screen", "S: sound off or on", "Esc: close the machine"})
    EXPECT_NE(keys.find(expected), std::string::npos) << expected << " in:\n" << keys;
  std::string how;
  for (const std::string& paragraph : HowToPlay()) how += paragraph + "\n";
  for (const std::string& expected :
       {std::string("bets 3 medals (1 in a JAC game)"), "BIG: " + std::to_string(bonus::kBigGames) + " games",
        std::string("up to 3 times"), std::string("after 8 wins or 12 games"), std::string("REG: one JAC series"),
        std::string("The notice")})
    EXPECT_NE(how.find(expected), std::string::npos) << expected << " in:\n" << how;
  EXPECT_EQ(SoundLine(false), "The sound is off (S turns it on).");
  EXPECT_EQ(SoundLine(true), "The sound is on (S turns it off).");
  EXPECT_EQ(RecordLines({}), std::vector<std::string>{"No game played yet."});
  EXPECT_EQ(RecordLines({500, 20, 3, 1}),
            (std::vector<std::string>{"Best credit: 500 medals   Longest run: 20 games", "Bonuses: 3 BIG, 1 REG"}));
  EXPECT_EQ(RecordLines({1, 1, 0, 0})[0], "Best credit: 1 medal   Longest run: 1 game");
}

// Everything it says fits inside its frame, in the narrow window and the wide one, with the
// largest records.
TEST(HelpBox, FitsTheMachinesWindow) {
  HelpBox box(testing_support::MakeAssetDir());
  for (const int width : {320, 477}) {
    toolkit::Surface surface(width, 441, toolkit::PixelStorage::On);
    toolkit::TCanvas canvas(&surface, 0, 0, surface.Bounds());
    const toolkit::TRect client{0, 0, width, 441};
    const PlayerRecords most{kMaxRecord, kMaxRecord, kMaxRecord, kMaxRecord};
    const int bottom = box.Paint(canvas, client, most, true);
    const toolkit::TRect frame = HelpBox::Frame(client);
    EXPECT_LE(bottom, frame.Bottom - 2) << width;
    EXPECT_EQ(frame.Width(), 304) << "as wide as the machine, whatever the window";
    EXPECT_EQ((frame.Left + frame.Right) / 2, width / 2);
    // The cabinet's gold frame, the night-purple panel inside it.
    EXPECT_EQ(surface.Pixel(frame.Left, frame.Top + 50), 0xE8C25Au);
    EXPECT_LT(toolkit::RedOf(surface.Pixel(frame.Left + 3, frame.Top + 50)), 0x30);
  }
}

// A plain window with a picture and a control, for the box to show over.
struct Window {
  Window() {
    auto owned = std::make_unique<toolkit::HeadlessBackend>(clock);
    backend = owned.get();
    app = std::make_unique<toolkit::TApplication>(std::move(owned));
    struct Plain : toolkit::TForm {
      explicit Plain(toolkit::TApplication& a) : TForm(a, 320, 441) {}
    };
    form = app->CreateForm<Plain>();
    form->KeyPreview = true;
    form->OnKeyDown = [this](toolkit::TObject*, toolkit::WORD& key, toolkit::TShiftState) { keys.push_back(key); };
    form->OnPaint = [this](toolkit::TObject*) {
      form->Canvas().Brush.Color = 0x204080;
      form->Canvas().FillRect(form->ClientRect());
      form->Canvas().Brush.Color = toolkit::clLime;
      form->Canvas().FillRect({100, 100, 160, 140});
    };
    toolkit::TPaintBox* lever = form->Add<toolkit::TPaintBox>(100, 100, 60, 40);
    lever->OnMouseDown = [this](toolkit::TObject*, toolkit::TMouseButton, toolkit::TShiftState, int, int) { ++pulls; };
    backend->ShowWindow();
    form->Invalidate();
    app->ProcessMessages();
  }
  void Post(InputEvent::Type type, toolkit::WORD key = 0, int x = 0, int y = 0) {
    InputEvent e;
    e.type = type;
    e.key = key;
    e.x = x;
    e.y = y;
    backend->Post(e);
  }

  platform::VirtualClock clock{1000};
  toolkit::HeadlessBackend* backend = nullptr;
  std::unique_ptr<toolkit::TApplication> app;
  toolkit::TForm* form = nullptr;
  std::vector<toolkit::WORD> keys;
  int pulls = 0;
};

TEST(HelpBox, ReturnEscOrAClickClosesItAndTheMachineGetsItsPictureAndInputBack) {
  using Type = InputEvent::Type;
  struct Case {
    const char* what;
    std::vector<std::pair<Type, toolkit::WORD>> closing;
  };
  const Case cases[] = {
      {"Return", {{Type::KeyDown, toolkit::VK_RETURN}, {Type::KeyUp, toolkit::VK_RETURN}}},
      {"Esc", {{Type::KeyDown, toolkit::VK_ESCAPE}, {Type::KeyUp, toolkit::VK_ESCAPE}}},
      {"a click on the lever", {{Type::MouseDown, 0}, {Type::MouseUp, 0}}},
  };
  for (const Case& c : cases) {
    Window w;
    HelpBox box(testing_support::MakeAssetDir());
    const toolkit::Surface before = w.form->WindowSurface();
    int shown = 0;
    box.OnShown = [&](const toolkit::Surface& picture) {
      ++shown;
      EXPECT_NE(picture.Pixels(), before.Pixels()) << c.what << ": the box is drawn on the window";
    };
    // Keys the box does not take wait in it; the closing input ends it; what comes after is the machine's.
    w.Post(Type::KeyDown, 'B');
    for (const auto& [type, key] : c.closing) w.Post(type, key, 120, 120);
    w.Post(Type::KeyDown, 'N');
    box.Show(*w.app, {}, true);
    EXPECT_EQ(shown, 1) << c.what;
    EXPECT_EQ(w.form->WindowSurface().Pixels(), before.Pixels()) << c.what << ": the machine's picture comes back";
    EXPECT_FALSE(w.form->Closed()) << c.what;
    w.app->ProcessMessages();
    EXPECT_EQ(w.keys, std::vector<toolkit::WORD>{'N'}) << c.what << ": only what came after the box";
    EXPECT_EQ(w.pulls, 0) << c.what << ": the click was the box's";
  }
}

TEST(HelpBox, ClosingTheWindowMeanwhileClosesTheBoxAndTheWindow) {
  Window w;
  HelpBox box("/nonexistent");  // no sheet: the pay table shows its pays alone
  const toolkit::Surface before = w.form->WindowSurface();
  w.Post(InputEvent::Type::Close);
  box.Show(*w.app, {}, false);
  EXPECT_TRUE(w.form->Closed());
  EXPECT_EQ(w.form->WindowSurface().Pixels(), before.Pixels());
}

// The box waits for the player without spinning: with nothing to read, each wait moves the
// virtual clock a second on, and a key at some later time still closes it.
TEST(HelpBox, WaitsForThePlayer) {
  Window w;
  HelpBox box(testing_support::MakeAssetDir());
  InputEvent key;
  key.key = toolkit::VK_RETURN;
  w.backend->PostAt(w.clock.Now() + 60000, key);
  box.Show(*w.app, {}, true);
  EXPECT_EQ(w.clock.Now(), 61000u);
}

}  // namespace
