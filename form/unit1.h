#pragma once
// The main form TForm1: the machine's window. It holds the machine (machine/) privately and is its
// host: its handlers turn the player's input into the machine's inputs, and it draws, sounds,
// pauses and pumps the message queue when the machine asks. What it shows is drawn from the
// machine's state. No mutable state lives outside the form, so several machines can run at once.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "machine/machine.h"
#include "sound/dsbuffer.h"
#include "sound/direct_sound.h"
#include "toolkit/application.h"
#include "toolkit/bitmap.h"
#include "toolkit/label.h"
#include "toolkit/paint_box.h"
#include "toolkit/scroll_bar.h"
#include "toolkit/timer.h"

using sound::TDSBuffer;
using toolkit::TBitmap;
using toolkit::TLabel;
using toolkit::TMouseButton;
using toolkit::TObject;
using toolkit::TPaintBox;
using toolkit::TScrollBar;
using toolkit::TShiftState;
using toolkit::TTimer;
using toolkit::WORD;

// The window's caption and the application's title.
inline constexpr const char* kMainCaption = "ぱちすろ \"ルミナリオ\"  Ver.1.06";
inline constexpr const char* kApplicationTitle = "ルミナリオ";
// Shown when a sound file does not fit in memory; the sound stays silent and the game runs on.
inline constexpr const char* kOutOfMemoryMessage = "メモリーが足りません";

// A reel's strip, lit and dimmed.
struct ReelImages {
  std::unique_ptr<TBitmap> Image;
  std::unique_ptr<TBitmap> DimImage;
};

// How a machine is set up beyond what the window itself decides.
struct MachineConfig {
  // The seed, Speed and Skip the machine starts with.
  MachineSettings settings;
  // The folder that holds g01.bmp and the sound files; the current directory when empty.
  std::string asset_dir;
  MachineObserver* observer = nullptr;
};

class TForm1;
namespace testing_support {
// Tests set up a situation by writing the machine's state, or call its procedures, directly.
SlotMachine& MachineOf(TForm1& form);
}  // namespace testing_support

class TForm1 : public toolkit::TForm, private MachineHost {
 public:
  // direct_sound: what the machine's sound components share, made on the sound system chosen by
  // whoever builds the machine; it must outlive the form. The clock, the pauses and the message
  // pumping come through the application.
  TForm1(toolkit::TApplication& application, sound::TDirectSound& direct_sound, MachineConfig config = {});
  ~TForm1() override;

  // ---- Controls (owned by the form) ----
  TPaintBox *PaintBox1, *PaintBox2, *PaintBox3;  // reel windows
  TLabel *Label1, *Label2, *Label3, *Label4;     // Speed and Skip values and captions
  TPaintBox *PaintBox4, *PaintBox5, *PaintBox6;  // stop buttons
  TPaintBox* PaintBox7;                          // lever
  TPaintBox* PaintBox8;                          // data button
  TPaintBox* PaintBox9;                          // top panel
  TLabel *Label5, *Label12, *Label13, *Label20, *Label21, *Label22, *Label23, *Label24;
  TPaintBox* PaintBox10;  // bonus history panel
  TLabel* Label56;        // "AUTO MODE"
  TScrollBar *ScrollBar1, *ScrollBar2;
  std::unique_ptr<TTimer> Timer1;
  TDSBuffer *DSBuffer1, *DSBuffer2, *DSBuffer3, *DSBuffer4, *DSBuffer5, *DSBuffer6, *DSBuffer7, *DSBuffer8, *DSBuffer9,
      *DSBuffer10, *DSBuffer11, *DSBuffer12, *DSBuffer13;
  TDSBuffer* DSBuffer(int n) const { return SoundComponents[n - 1].get(); }  // n = 1 .. 13

  // ---- The machine, read-only ----
  const MachineState& Machine() const { return machine_.State(); }
  bool AllReelsStopped() const { return machine_.State().AllReelsStopped(); }
  MachineSnapshot Snapshot() const { return machine_.Snapshot(); }

  // ---- Creation, paint, destruction (form/creation.cpp, form/paint.cpp) ----
  void FormCreate(TObject* Sender);
  void FormPaint(TObject* Sender);
  void FormDestroy(TObject* Sender);

  // ---- The frame loop and the lottery timer (form/controls.cpp) ----
  void RunFrame(TObject* Sender, bool& Done);
  void Timer1Timer(TObject* Sender);

  // ---- Player controls (form/controls.cpp) ----
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormKeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
  void PaintBox4MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void PaintBox5MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void PaintBox6MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void PaintBox7MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void PaintBox8MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void PaintBox8MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ScrollBar1Change(TObject* Sender);
  void ScrollBar2Change(TObject* Sender);

  // ---- Drawing from the machine's state (form/reel_images.cpp, form/counters.cpp) ----
  void DrawReelLit(int r);
  void DrawReelDim(int r);
  void DrawCellLit(int r, int row);
  void DrawCellDim(int r, int row);
  void DrawCredits();
  void DrawPayout();
  void DrawBonusCounter();

  // ---- Pictures cut from the asset sheet ----
  std::unique_ptr<TBitmap> BackgroundImage, DigitStrip1, DigitStrip2, TopPanelFlashImage, TopPanelImage,
      DataButtonImage, DataButtonPressedImage, LeverImage, LeverPulledImage, StopButtonLitImage, StopButtonImage,
      JacLampsSpentImage, JacLampsStartImage, BigLampsSpentImage, BigLampsStartImage, HistoryBigIcon, HistoryRegIcon,
      HistoryImage, BetLampRestImage, BetLampFlashImage;
  std::array<std::unique_ptr<TBitmap>, 4> PayoutMedalImages;
  // The reels' strip pictures, lit and dimmed (72 x 1248 each).
  std::array<ReelImages, 3> ReelPictures;
  std::array<TPaintBox*, 3> ReelBoxes{};
  std::array<TPaintBox*, 3> StopButtonBoxes{};

 private:
  friend SlotMachine& testing_support::MachineOf(TForm1& form);

  void BuildReelImages();
  std::string AssetPath(const std::string& file) const;
  // The sound component of each cue.
  TDSBuffer& SoundOf(Cue cue) const;
  // Draws a picture onto the window's own canvas.
  void DrawOnWindow(int x, int y, const TBitmap& image) { Canvas().Draw(x, y, image); }
  void DrawLampColumns(int x0, int y0, const TBitmap& image, int left, int right);

  // ---- The machine's host (form/host.cpp, form/bonus_lamps.cpp, form/history.cpp) ----
  uint32_t Now() override;
  void Pause(uint32_t ms) override;
  void WaitUntil(uint32_t deadline) override;
  void LetThroughAndPause(int times, uint32_t ms) override;
  bool Terminated() override;
  void HoldInput(bool held) override;
  void DiscardKeys() override;
  bool ShowClosingMessage(const std::string& text) override;
  void CloseMachine() override;
  void Play(Cue cue) override;
  void Stop(Cue cue) override;
  bool ShowsPictures() const override;
  void ShowReel(int reel, int cell, bool lit) override;
  void ShowReadout(Readout readout) override;
  void ShowControl(Control control, bool active) override;
  void ShowPayoutMedal(int picture) override;
  void ShowLamps(LampRow row, int first, int last, bool lit) override;
  void ShowHistory(const HistoryChange& change) override;

  std::array<std::unique_ptr<TDSBuffer>, 13> SoundComponents;
  // The symbols, only alive during creation.
  std::array<std::unique_ptr<TBitmap>, 6> SymbolImages, DimSymbolImages;
  MachineConfig Config;
  SlotMachine machine_;
};
