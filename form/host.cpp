// The window as the machine's host: its time is the application's clock and message pumping, its
// sounds the thirteen sound components, its pictures the ones cut from the sheet.
#include <string>

#include "form/unit1.h"
#include "machine/window_layout.h"

namespace {

constexpr const char* kAutoModeCaption = "AUTO MODE";
constexpr const char* kAutoModeOffCaption = "         ";

}  // namespace

uint32_t TForm1::Now() { return Application().TimeGetTime(); }
void TForm1::Pause(uint32_t ms) { Application().Sleep(ms); }
// Pumps messages at least once, then sleeps on the event queue until the deadline: the frame never
// ends early, a late frame is not shortened, and the processor idles while nothing happens.
void TForm1::WaitUntil(uint32_t deadline) { Application().PumpUntil(deadline); }
void TForm1::LetThroughAndPause(int times, uint32_t ms) { Application().PumpAndPause(times, ms); }
bool TForm1::Terminated() { return Application().Terminated(); }

void TForm1::HoldInput(bool held) { SetEnabled(!held); }
void TForm1::DiscardKeys() { DiscardKeyMessages(); }

bool TForm1::ShowClosingMessage(const std::string& text) {
  constexpr int kOk = 1;
  return Application().MessageBox(text, kApplicationTitle) == kOk;
}

void TForm1::CloseMachine() { Close(); }

TDSBuffer& TForm1::SoundOf(Cue cue) const {
  switch (cue) {
    case Cue::Medal: return *DSBuffer1;
    case Cue::BigFanfare: return *DSBuffer2;
    case Cue::ReplayJingle: return *DSBuffer4;
    case Cue::Lever: return *DSBuffer5;
    case Cue::ReelStop: return *DSBuffer6;
    case Cue::PayoutMedal: return *DSBuffer7;
    case Cue::DataButton: return *DSBuffer8;
    case Cue::JacMusic: return *DSBuffer9;
    case Cue::BonusFanfare: return *DSBuffer10;
    case Cue::BigMusic: return *DSBuffer11;
    case Cue::NoticeStop: return *DSBuffer12;
    case Cue::Toggle: return *DSBuffer13;
  }
  return *DSBuffer13;
}

void TForm1::Play(Cue cue) { SoundOf(cue).Play(); }
void TForm1::Stop(Cue cue) { SoundOf(cue).Stop(); }

bool TForm1::ShowsPictures() const { return HasPixels(); }

void TForm1::ShowReel(int reel, bool lit) {
  if (lit)
    DrawReelLit(reel);
  else
    DrawReelDim(reel);
}

void TForm1::ShowCell(int reel, int row, bool lit) {
  if (lit)
    DrawCellLit(reel, row);
  else
    DrawCellDim(reel, row);
}

void TForm1::ShowStopButtonLit(int reel) { StopButtonBoxes[reel]->Canvas().Draw(0, 0, *StopButtonLitImage); }

void TForm1::ShowStopButtonsDark() {
  PaintBox4->Canvas().Draw(0, 0, *StopButtonImage);
  PaintBox5->Canvas().Draw(0, 0, *StopButtonImage);
  PaintBox6->Canvas().Draw(0, 0, *StopButtonImage);
}

void TForm1::ShowLever(bool pulled) { PaintBox7->Canvas().Draw(0, 0, pulled ? *LeverPulledImage : *LeverImage); }
void TForm1::ShowTopPanel(bool flash) { PaintBox9->Canvas().Draw(0, 0, flash ? *TopPanelFlashImage : *TopPanelImage); }

void TForm1::ShowBetLamp(bool flash) {
  DrawOnWindow(layout::kBetLampX, layout::kBetLampY, flash ? *BetLampFlashImage : *BetLampRestImage);
}

void TForm1::ShowCredits() { DrawCredits(); }
void TForm1::ShowPayout() { DrawPayout(); }
void TForm1::ShowBonusCounter() { DrawBonusCounter(); }

void TForm1::ShowPayoutMedal(int picture) {
  DrawOnWindow(layout::kPayoutMedal.left, layout::kPayoutMedal.top, *PayoutMedalImages[picture]);
}

void TForm1::ClearPayoutMedal() {
  toolkit::TCanvas& canvas = Canvas();
  canvas.Brush.Color = toolkit::clBlack;
  canvas.Pen.Color = toolkit::clBlack;
  canvas.Pen.Width = 1;
  canvas.Rectangle(layout::kPayoutMedal.left, layout::kPayoutMedal.top, layout::kPayoutMedal.right,
                   layout::kPayoutMedal.bottom);
}

void TForm1::ShowPlayGames() { Label20->SetCaption(std::to_string(Machine().PlayGames)); }
void TForm1::ShowTotalGames() { Label24->SetCaption(std::to_string(Machine().TotalGames)); }
void TForm1::ShowBigCount() { Label21->SetCaption(std::to_string(Machine().BigCount)); }
void TForm1::ShowRegCount() { Label22->SetCaption(std::to_string(Machine().RegCount)); }

void TForm1::ShowAutoMode() {
  Label56->SetCaption(Machine().AutoMode ? kAutoModeCaption : kAutoModeOffCaption);
  Label56->Repaint();
}

void TForm1::ShowDataPanel() {
  SetWidth(Machine().DataPanelShown ? layout::kOuterWidthWide : layout::kOuterWidthNarrow);
}

void TForm1::ShowDataButton(bool pressed) {
  PaintBox8->Canvas().Draw(0, 0, pressed ? *DataButtonPressedImage : *DataButtonImage);
}

void TForm1::ShowSpeed() { Label1->SetCaption(std::to_string(Machine().SpeedLevel)); }
void TForm1::ShowSkip() { Label2->SetCaption(std::to_string(Machine().SkipLevel)); }
