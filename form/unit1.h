#pragma once
// The main form TForm1: the machine's window, its controls and its whole game state. Its
// operations live in form/, one file a subject (creation, paint, frame loop, controls, lever,
// result and payout, bonuses, lamps, counters and history, end of the run); every decision of the
// game comes from the pure core in machine/, and the form draws, sounds, pauses and pumps for it.
// No mutable state lives outside the form, so several machines can run on several threads.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "machine/bonus.h"
#include "machine/machine_observer.h"
#include "machine/machine_state.h"
#include "machine/settings.h"
#include "machine/symbols.h"
#include "machine/random.h"
#include "sound/dsbuffer.h"
#include "sound/direct_sound.h"
#include "toolkit/application.h"
#include "toolkit/bitmap.h"
#include "toolkit/label.h"
#include "toolkit/paint_box.h"
#include "toolkit/scroll_bar.h"
#include "toolkit/timer.h"

using toolkit::TBitmap;
using toolkit::TLabel;
using toolkit::TMouseButton;
using toolkit::TObject;
using toolkit::TPaintBox;
using toolkit::TScrollBar;
using toolkit::TShiftState;
using toolkit::TTimer;
using toolkit::WORD;
using sound::TDSBuffer;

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
// Tests set up a situation by writing the machine's state directly.
MachineState& StateOf(TForm1& form);
}  // namespace testing_support

class TForm1 : public toolkit::TForm {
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
  std::array<std::unique_ptr<TDSBuffer>, 13> SoundComponents;
  TDSBuffer *DSBuffer1, *DSBuffer2, *DSBuffer3, *DSBuffer4, *DSBuffer5, *DSBuffer6, *DSBuffer7,
      *DSBuffer8, *DSBuffer9, *DSBuffer10, *DSBuffer11, *DSBuffer12, *DSBuffer13;
  TDSBuffer* DSBuffer(int n) const { return SoundComponents[n - 1].get(); }  // n = 1 .. 13
  // The sound cues by meaning: the game logic plays these, each mapped here once to its component.
  TDSBuffer& MedalSound() const { return *DSBuffer1; }  // a medal bet; the replay's three medals
  TDSBuffer& BigFanfare() const { return *DSBuffer2; }  // the BIG starts
  TDSBuffer& ReplayJingle() const { return *DSBuffer4; }  // a replay outside the bonuses
  TDSBuffer& LeverSound() const { return *DSBuffer5; }  // the lever and the reels starting
  TDSBuffer& ReelStopSound() const { return *DSBuffer6; }  // a stop press with no notice due
  TDSBuffer& PayoutMedalSound() const { return *DSBuffer7; }  // one paid medal
  TDSBuffer& DataButtonSound() const { return *DSBuffer8; }  // the data button
  TDSBuffer& JacMusic() const { return *DSBuffer9; }  // loops through a JAC series
  TDSBuffer& BonusFanfare() const { return *DSBuffer10; }  // the REG and each JAC series start; the closing sounds
  TDSBuffer& BigMusic() const { return *DSBuffer11; }  // loops through the BIG's ordinary games
  TDSBuffer& NoticeStopSound() const { return *DSBuffer12; }  // a stop press while a notice is due, and in JAC games
  TDSBuffer& ToggleSound() const { return *DSBuffer13; }  // a toggle key

  // ---- Pictures cut from the asset sheet ----
  std::unique_ptr<TBitmap> BackgroundImage, DigitStrip1, DigitStrip2, TopPanelFlashImage, TopPanelImage,
      DataButtonImage, DataButtonPressedImage, LeverImage, LeverPulledImage, StopButtonLitImage,
      StopButtonImage, JacLampsSpentImage, JacLampsStartImage, BigLampsSpentImage, BigLampsStartImage,
      HistoryBigIcon, HistoryRegIcon, HistoryImage, BetLampRestImage, BetLampFlashImage;
  std::array<std::unique_ptr<TBitmap>, 4> PayoutMedalImages;
  // Only alive during creation.
  std::array<std::unique_ptr<TBitmap>, 6> SymbolImages, DimSymbolImages;

  // ---- The machine ----
  // Read-only: the machine's state changes only through the handlers and the frame loop.
  const MachineState& Machine() const { return machine_; }
  bool AllReelsStopped() const { return machine_.AllReelsStopped(); }
  // The reels' strip pictures, lit and dimmed (72 x 1248 each).
  std::array<ReelImages, 3> ReelPictures;
  std::array<TPaintBox*, 3> ReelBoxes{};
  std::array<TPaintBox*, 3> StopButtonBoxes{};

  MachineConfig Config;
  MachineObserver* Observer() const { return Config.observer; }
  // The observer, if there is one that wants the stop plans.
  MachineObserver* PlanObserver() const { return Observer() && Observer()->WantsPlans() ? Observer() : nullptr; }
  // What the observer reads: the machine's state as a value (form/snapshot.cpp).
  MachineSnapshot Snapshot() const;

  // ---- Creation, paint, destruction (form/creation.cpp, form/paint.cpp) ----
  void FormCreate(TObject* Sender);
  void FormPaint(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void SetInitialState();  // the initial state, in its order
  std::string AssetPath(const std::string& file) const;

  // ---- Frame loop (form/frame_loop.cpp) ----
  void RunFrame(TObject* Sender, bool& Done);
  void WaitForFrameDeadline(uint32_t deadline);

  // ---- Player controls (form/controls.cpp) ----
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormKeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
  void PaintBox4MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void PaintBox5MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void PaintBox6MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void PaintBox8MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void PaintBox8MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ScrollBar1Change(TObject* Sender);
  void ScrollBar2Change(TObject* Sender);
  void PressStopButton(int r);  // the stop button of reel r

  // ---- Reels (form/reel_images.cpp) ----
  void BuildReelImages();
  void RefreshReelWindow();
  void DrawReelLit(int r);
  void DrawReelDim(int r);
  void DrawCellLit(int r, int row);
  void DrawCellDim(int r, int row);

  // ---- Stop control (form/stop_control.cpp) ----
  void PlanOrdinaryStop(int r);
  void PlanJacStop(int r);

  // ---- Role lottery (form/lottery.cpp) ----
  void Timer1Timer(TObject* Sender);
  void RunRoleLottery();
  void ChooseNoticeLevel();

  // ---- The lever (form/lever.cpp) ----
  void PaintBox7MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  bool LeverAccepted() const;  // whether a lever pulled now starts a game
  void StartGame();            // what an accepted lever does
  void BetMedal(int p);

  // ---- Result evaluation and payout (form/result.cpp, form/payout.cpp, form/end_of_run.cpp) ----
  void EvaluateResult();
  void PayoutCount();
  void EndOfRun(const std::string& text, RunEnd reason);

  // ---- Bonuses (form/bonuses.cpp) and their lamps (form/bonus_lamps.cpp) ----
  void CountDownBigGames();
  void StartBig();
  void StartReg();
  void EnterJac();
  void EvaluateJacGame();
  void CheckBonusEnd();
  void EndBonus(bonus::End end);  // one due end
  void RedrawBigLamps();
  void BlinkBigLamp();
  void ShowBigLampsStart();
  void ShowJacLampsStart();
  void ShowJacLampsSpent();
  void ShowBigLampsSpentFrom(int lamp);  // the JAC-in lamps from this one on show spent
  void ShowJacLampsSpentFrom(int lamp);  // the JAC win lamps from this one on show spent
  void ShowAllLampsSpent();

  // ---- Counters and history (form/counters.cpp, form/history.cpp) ----
  void DrawCredits();
  void DrawPayout();
  void DrawBonusCounter();
  void UpdateHistory(int Mode, int Games, int Kind, int Net);
  // UpdateHistory's modes and kinds of bonus; a negative net blanks the row's net cells.
  enum HistoryMode { kHistoryStartRow = 0, kHistoryNet = 1, kHistoryAdvance = 2 };
  enum class HistoryKind { Big = 0, Reg = 1 };
  static constexpr int kHistoryNetBlank = -1;
  void StartHistoryRow(HistoryKind kind);  // a new row for a starting bonus, its net blank

  // ---- Reel lamp effects (form/reel_lamps.cpp, form/notice_flash.cpp) ----
  void ShowReelsLit();
  void ShowCenterRow();
  void ShowWinCells();
  void NoticeFlash();
  void BlinkWinCells();
  void BlinkTopPanel();

  // Draws a picture onto the window's own canvas.
  void DrawOnWindow(int x, int y, const TBitmap& image) { Canvas().Draw(x, y, image); }

 private:
  friend MachineState& testing_support::StateOf(TForm1& form);
  MachineState machine_;
};
