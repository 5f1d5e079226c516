// The window as the machine's host: its time is the application's clock and message pumping, its
// sounds the thirteen sound components, its pictures the ones cut from the sheet.
#include <string>

#include "form/unit1.h"
#include "layout/window_layout.h"

namespace {

constexpr const char* kAutoModeCaption = "AUTO MODE";
// As many blanks as the other caption has characters, nine, so the label's text keeps its length
// in both states.
constexpr const char* kAutoModeOffCaption = "         ";

}  // namespace

// Milliseconds in 32 bits, wrapping after about 49.7 days. A deadline for WaitUntil must be
// counted from this clock.
uint32_t TForm1::Now() { return Application().TimeGetTime(); }
void TForm1::Pause(uint32_t ms) { Application().Sleep(ms); }
// Pumps messages at least once, then sleeps on the event queue until the deadline: the frame never
// ends early, a late frame is not shortened, and the processor idles while nothing happens.
void TForm1::WaitUntil(uint32_t deadline) { Application().PumpUntil(deadline); }
void TForm1::LetThroughAndPause(int times, uint32_t ms) { Application().PumpAndPause(times, ms); }
bool TForm1::Terminated() { return Application().Terminated(); }

// Holding disables the whole window. Keys typed meanwhile may still be queued, so DiscardKeys
// belongs before HoldInput(false), or they would reach the game.
void TForm1::HoldInput(bool held) { SetEnabled(!held); }
void TForm1::DiscardKeys() { DiscardKeyMessages(); }

// True only when the box is answered with OK. Closing the window is a separate call, CloseMachine.
bool TForm1::ShowClosingMessage(const std::string& text) {
  constexpr int kOk = 1;
  return Application().MessageBox(text, kApplicationTitle) == kOk;
}

void TForm1::CloseMachine() { Close(); }

// The component numbers are also those of the sound files: JacMusic is component 9 and so w09.wav.
// The pointers are set in the constructor.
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
  // Reached only by a value that matches none of the cases. A reference has to be returned, so
  // such a value gets the toggle sound.
  return *DSBuffer13;
}

void TForm1::Play(Cue cue) { SoundOf(cue).Play(); }
void TForm1::Stop(Cue cue) { SoundOf(cue).Stop(); }

bool TForm1::ShowsPictures() const { return HasPixels(); }

// kWholeReel as the cell selects the reel's whole window; other values name one row of it, 1 being
// the centre.
void TForm1::ShowReel(int reel, int cell, bool lit) {
  if (cell == kWholeReel) {
    if (lit)
      DrawReelLit(reel);
    else
      DrawReelDim(reel);
  } else if (lit) {
    DrawCellLit(reel, cell);
  } else {
    DrawCellDim(reel, cell);
  }
}

void TForm1::ShowControl(Control control, bool active) {
  switch (control) {
    case Control::StopButton1:
    case Control::StopButton2:
    case Control::StopButton3: {
      // The three stop buttons must stay consecutive in Control: StopButton2 minus StopButton1
      // gives 1, the index of PaintBox5.
      const int reel = static_cast<int>(control) - static_cast<int>(Control::StopButton1);
      StopButtonBoxes[reel]->Canvas().Draw(0, 0, active ? *StopButtonLitImage : *StopButtonImage);
      break;
    }
    case Control::Lever: PaintBox7->Canvas().Draw(0, 0, active ? *LeverPulledImage : *LeverImage); break;
    case Control::DataButton:
      PaintBox8->Canvas().Draw(0, 0, active ? *DataButtonPressedImage : *DataButtonImage);
      break;
    case Control::TopPanel: PaintBox9->Canvas().Draw(0, 0, active ? *TopPanelFlashImage : *TopPanelImage); break;
    // The lamp has no paint box, so it is drawn on the window itself at its own coordinates.
    case Control::BetLamp:
      DrawOnWindow(layout::kBetLampX, layout::kBetLampY, active ? *BetLampFlashImage : *BetLampRestImage);
      break;
  }
}

void TForm1::ShowPayoutMedal(int picture) {
  if (picture != kNoPayoutMedal) {
    DrawOnWindow(layout::kPayoutMedal.left, layout::kPayoutMedal.top, *PayoutMedalImages[picture]);
    return;
  }
  // With no medal to show, its box is painted black. The pen draws the outline, so it must be
  // black too, or an edge in its last colour would remain.
  toolkit::TCanvas& canvas = Canvas();
  canvas.Brush.Color = toolkit::clBlack;
  canvas.Pen.Color = toolkit::clBlack;
  canvas.Pen.Width = 1;
  canvas.Rectangle(layout::kPayoutMedal.left, layout::kPayoutMedal.top, layout::kPayoutMedal.right,
                   layout::kPayoutMedal.bottom);
}

// Values are read from the machine at the moment of the call, so a field must be updated before
// its readout is shown.
void TForm1::ShowReadout(Readout readout) {
  switch (readout) {
    case Readout::Credits: DrawCredits(); break;
    case Readout::Payout: DrawPayout(); break;
    case Readout::BonusCounter: DrawBonusCounter(); break;
    case Readout::PlayGames: Label20->SetCaption(std::to_string(Machine().PlayGames)); break;
    case Readout::TotalGames: Label24->SetCaption(std::to_string(Machine().TotalGames)); break;
    case Readout::BigCount: Label21->SetCaption(std::to_string(Machine().BigCount)); break;
    case Readout::RegCount: Label22->SetCaption(std::to_string(Machine().RegCount)); break;
    case Readout::AutoMode:
      Label56->SetCaption(Machine().AutoMode ? kAutoModeCaption : kAutoModeOffCaption);
      Label56->Repaint();
      break;
    case Readout::DataPanel:
      // The window's width alone uncovers the data panel or cuts it off; its controls stay as they
      // are.
      SetWidth(Machine().DataPanelShown ? layout::kOuterWidthWide : layout::kOuterWidthNarrow);
      break;
    case Readout::Speed: Label1->SetCaption(std::to_string(Machine().SpeedLevel)); break;
    case Readout::Skip: Label2->SetCaption(std::to_string(Machine().SkipLevel)); break;
  }
}
