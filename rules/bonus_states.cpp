// The bonus states: the BIG with its ordinary games and up to three JAC series, the REG with its
// one JAC series, their starts and ends, the JAC games, and the two lamp rows above the reels.
#include <string>

#include "app/sheet_layout.h"
#include "app/unit1.h"
#include "app/window_layout.h"
#include "rules/pay_lines.h"

namespace {

constexpr int kBigGames = 30;
constexpr int kJacIns = 3;
constexpr int kJacWins = 8;
constexpr int kJacGames = 12;
constexpr int kJacWinPayout = 15;

// Copies the columns from x = left to x = right of a lamp picture onto the lamp row at (x0, y0).
void DrawLampColumns(TForm1& form, int x0, int y0, const TBitmap& image, int left, int right) {
  form.Canvas().CopyRect({x0 + left, y0, x0 + right, y0 + image.Height()}, image.Canvas(),
                         {left, 0, right, image.Height()});
}

// The JAC-in lamps from lamp j on show spent.
void ShowBigLampsSpentFrom(TForm1& form, int j) {
  DrawLampColumns(form, layout::kBigLampsX, layout::kBigLampsY, *form.BigLampsSpentImage,
                  sheet::kBigLampEdges[j], sheet::kBigLampEdges.back());
}

// The JAC lamps from lamp j on show spent.
void ShowJacLampsSpentFrom(TForm1& form, int j) {
  DrawLampColumns(form, layout::kJacLampsX, layout::kJacLampsY, *form.JacLampsSpentImage,
                  sheet::kJacLampEdges[j], sheet::kJacLampEdges.back());
}

void ShowAllLampsSpent(TForm1& form) {
  form.DrawOnWindow(layout::kBigLampsX, layout::kBigLampsY, *form.BigLampsSpentImage);
  form.DrawOnWindow(layout::kJacLampsX, layout::kJacLampsY, *form.JacLampsSpentImage);
}

void DrawTopPanel(TForm1& form, const TBitmap& image) { form.PaintBox9->Canvas().Draw(0, 0, image); }

// A new row of the history panel for a bonus of the given kind (0 BIG, 1 REG), its net blank.
void StartHistoryRow(TForm1& form, int kind) {
  form.UpdateHistory(2, 0, 0, 0);
  form.UpdateHistory(0, form.PlayGames, kind, 0);
  form.BonusNet = -1;
  form.UpdateHistory(1, 0, 0, -1);
  form.BonusNet = 0;
}

}  // namespace

void TForm1::CountDownBigGames() {
  if (BigActive && JacWinsLeft == 0) {
    BigGamesLeft -= 1;
    DrawBonusCounter();
  }
}

void TForm1::StartBig() {
  DrawTopPanel(*this, *TopPanelFlashImage);
  DSBuffer2->Play();
  Application().Sleep(1300);
  DSBuffer11->Play();
  DrawTopPanel(*this, *TopPanelImage);

  DrawOnWindow(layout::kBigLampsX, layout::kBigLampsY, *BigLampsStartImage);

  JacInsLeft = kJacIns;
  BigGamesLeft = kBigGames;
  JacWinsLeft = 0;
  JacGamesLeft = 0;
  DrawBonusCounter();

  StartHistoryRow(*this, 0);

  PlayGames = 0;
  Label20->SetCaption(std::to_string(PlayGames));
  BigCount += 1;
  Label21->SetCaption(std::to_string(BigCount));

  BigFlag = false;
  PanelTicks = 0;
  LampTicks = 0;
  SetBigLampPhase(0);
  if (Observer()) Observer()->OnBonus(*this, BonusTransition::BigStart);
}

void TForm1::StartReg() {
  DrawTopPanel(*this, *TopPanelFlashImage);
  DSBuffer10->Play();
  Application().Sleep(700);
  DSBuffer9->Play();
  DrawTopPanel(*this, *TopPanelImage);

  DrawOnWindow(layout::kJacLampsX, layout::kJacLampsY, *JacLampsStartImage);

  JacInsLeft = 0;
  BigGamesLeft = 0;
  JacWinsLeft = kJacWins;
  JacGamesLeft = kJacGames;
  DrawBonusCounter();

  StartHistoryRow(*this, 1);

  PlayGames = 0;
  Label20->SetCaption(std::to_string(PlayGames));
  RegCount += 1;
  Label22->SetCaption(std::to_string(RegCount));

  RegFlag = false;
  PanelTicks = 0;
  ShowCenterRow();
  if (Observer()) Observer()->OnBonus(*this, BonusTransition::RegStart);
}

void TForm1::EnterJac() {
  DSBuffer11->Stop();
  DSBuffer10->Play();
  Application().Sleep(700);
  DSBuffer9->Play();

  JacInsLeft -= 1;
  JacWinsLeft = kJacWins;
  JacGamesLeft = kJacGames;
  DrawBonusCounter();

  // The lamp just used and those after it show spent.
  ShowBigLampsSpentFrom(*this, JacInsLeft);
  DrawOnWindow(layout::kJacLampsX, layout::kJacLampsY, *JacLampsStartImage);
  JacEntered = true;
  if (Observer()) Observer()->OnBonus(*this, BonusTransition::JacIn);
}

void TForm1::EvaluateJacGame() {
  WinCells = {};
  WinCells[1] = WinCells[4] = WinCells[7] = true;
  WinCellsDrawn = {};
  LastPayout = 0;
  ReplayWon = false;

  if (rules::IsJacWin(rules::VisibleCells(ReelWindow))) {
    LastPayout = kJacWinPayout;
    JacWinsLeft -= 1;
    ShowJacLampsSpentFrom(*this, JacWinsLeft);
    WinCellsDrawn[1] = WinCellsDrawn[4] = WinCellsDrawn[7] = true;
  }

  JacGamesLeft -= 1;
  DrawBonusCounter();
  // The series ends at its 8th win or its 12th game, whichever comes first.
  if (JacGamesLeft == 0) {
    JacWinsLeft = 0;
    DrawOnWindow(layout::kJacLampsX, layout::kJacLampsY, *JacLampsSpentImage);
  }
  if (JacWinsLeft == 0) {
    JacGamesLeft = 0;
    DrawOnWindow(layout::kJacLampsX, layout::kJacLampsY, *JacLampsSpentImage);
  }
}

void TForm1::RedrawBigLamps() {
  DrawOnWindow(layout::kBigLampsX, layout::kBigLampsY, *BigLampsStartImage);
  ShowBigLampsSpentFrom(*this, JacInsLeft);
}

void TForm1::CheckBonusEnd() {
  // 1. The REG ends with its series.
  if (RegActive && JacWinsLeft == 0 && JacGamesLeft == 0) {
    DrawTopPanel(*this, *TopPanelImage);
    ShowReelsLit();
    ShowAllLampsSpent(*this);
    RegActive = false;
    DrawBonusCounter();
    DSBuffer9->Stop();
    PanelTicks = 0;
    if (Observer()) Observer()->OnBonus(*this, BonusTransition::RegEnd);
  }
  // 2. A JAC series of the BIG ends and the BIG goes on with its ordinary games.
  if (BigActive && JacWinsLeft == 0 && JacGamesLeft == 0 && JacInsLeft > 0 && JacEntered) {
    DrawBonusCounter();
    JacEntered = false;
    DSBuffer9->Stop();
    Application().Sleep(60);
    DSBuffer11->Play();
    ShowReelsLit();
    if (Observer()) Observer()->OnBonus(*this, BonusTransition::JacEnd);
  }
  // 3. The last JAC series ends, and with it the BIG.
  if (BigActive && JacWinsLeft == 0 && JacGamesLeft == 0 && JacInsLeft == 0 && JacEntered) {
    ShowAllLampsSpent(*this);
    BigActive = false;
    BigGamesLeft = 0;
    DrawBonusCounter();
    JacEntered = false;
    DSBuffer9->Stop();
    PanelTicks = 0;
    BigFlag = false;
    if (Observer()) Observer()->OnBonus(*this, BonusTransition::BigEnd);
  }
  // 4. The BIG ends by its game count.
  if (BigActive && BigGamesLeft == 0) {
    ShowAllLampsSpent(*this);
    BigActive = false;
    BigGamesLeft = JacWinsLeft = JacGamesLeft = JacInsLeft = 0;
    DrawBonusCounter();
    JacEntered = false;
    // A JAC-in in the last game has just started the JAC music: it stops with the BIG music.
    DSBuffer9->Stop();
    DSBuffer11->Stop();
    PanelTicks = 0;
    BigFlag = false;
    if (Observer()) Observer()->OnBonus(*this, BonusTransition::BigEnd);
  }
}

void TForm1::BlinkBigLamp() {
  if (!(BigActive && JacWinsLeft > 0 && LampTicks > 10)) return;
  const int j = JacInsLeft;
  const int e1 = sheet::kBigLampEdges[j];
  const int e2 = sheet::kBigLampEdges[j + 1];
  if (BigLampPhase() == 0) {
    SetBigLampPhase(1);
    DrawLampColumns(*this, layout::kBigLampsX, layout::kBigLampsY, *BigLampsStartImage, e1, e2);
  } else {
    SetBigLampPhase(0);
    DrawLampColumns(*this, layout::kBigLampsX, layout::kBigLampsY, *BigLampsSpentImage, e1, e2);
  }
  LampTicks = 0;
}
