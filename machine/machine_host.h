#pragma once
// What the machine asks of whoever runs it: the time, the pauses and the waits through which input
// and the 10 ms lottery timer reach it, the pictures, the sounds, and the end of the run. The window
// is one host (it draws, plays, pumps its message queue and sleeps on the real clock), the
// simulator another (a virtual clock, the player's presses, no pictures and no sounds). The machine
// makes the same calls in the same order on either, so every draw of its generator stays in place.
#include <cstdint>
#include <string>

// The sound cues, by meaning.
enum class Cue {
  Medal,         // a medal bet; the replay's three medals
  BigFanfare,    // the BIG starts
  ReplayJingle,  // a replay outside the bonuses
  Lever,         // the lever and the reels starting
  ReelStop,      // a stop press with no notice due
  PayoutMedal,   // one paid medal
  DataButton,    // the data button
  JacMusic,      // loops through a JAC series
  BonusFanfare,  // the REG and each JAC series start; the closing sounds
  BigMusic,      // loops through the BIG's ordinary games
  NoticeStop,    // a stop press while a notice is due, and in JAC games
  Toggle,        // a toggle key
};

// One change of the bonus history panel, as the machine made it.
struct HistoryChange {
  enum class Kind { StartRow, Net, Advance, Redraw } kind;
  int row = 0;            // the row it concerns, after an advance
  int games = 0;          // StartRow: the games before the bonus
  int bonus = 0;          // StartRow: 0 BIG, 1 REG
  int net = 0;            // Net: the medals the bonus is ahead; negative: blank
  bool scrolled = false;  // Advance: the rows moved up to make room
};

class MachineHost {
 public:
  virtual ~MachineHost() = default;

  // ---- Time ----
  // Milliseconds of the host's clock.
  virtual uint32_t Now() = 0;
  // A pause: what was shown stays, input waits until it is over.
  virtual void Pause(uint32_t ms) = 0;
  // Lets input and the lottery timer through at least once, then until the clock reaches deadline.
  virtual void WaitUntil(uint32_t deadline) = 0;
  // `times` times over: lets input and the timer through, then pauses ms milliseconds.
  virtual void LetThroughAndPause(int times, uint32_t ms) = 0;
  // The machine has been closed: no further game may start.
  virtual bool Terminated() = 0;

  // ---- The end of a run ----
  // While held, input is not taken; on release whatever came meanwhile is dropped.
  virtual void HoldInput(bool held) = 0;
  // Drops the key presses typed so far.
  virtual void DiscardKeys() = 0;
  // Shows the run's closing message and waits for it to be answered; true: answered OK.
  virtual bool ShowClosingMessage(const std::string& text) = 0;
  // Closes the machine (the window, or the simulator's run).
  virtual void CloseMachine() = 0;

  // ---- Sounds ----
  virtual void Play(Cue cue) = 0;
  virtual void Stop(Cue cue) = 0;

  // ---- Pictures, each drawn from the machine's state ----
  // Whether anything drawn can be seen; without, the machine skips what only changes pictures.
  virtual bool ShowsPictures() const = 0;
  virtual void ShowReel(int reel, bool lit) = 0;
  virtual void ShowCell(int reel, int row, bool lit) = 0;  // row 0 top, 1 middle, 2 bottom
  virtual void ShowStopButtonLit(int reel) = 0;
  virtual void ShowStopButtonsDark() = 0;
  virtual void ShowLever(bool pulled) = 0;
  virtual void ShowTopPanel(bool flash) = 0;
  virtual void ShowBetLamp(bool flash) = 0;
  virtual void ShowCredits() = 0;
  virtual void ShowPayout() = 0;
  virtual void ShowBonusCounter() = 0;
  virtual void ShowPayoutMedal(int picture) = 0;  // picture 0 .. 3
  virtual void ClearPayoutMedal() = 0;
  // The lamp rows above the reels: the BIG's JAC-in lamps and the JAC series' win lamps.
  virtual void ShowBigLampsStart() = 0;
  virtual void ShowJacLampsStart() = 0;
  virtual void ShowJacLampsSpent() = 0;
  virtual void ShowBigLampsSpentFrom(int lamp) = 0;
  virtual void ShowJacLampsSpentFrom(int lamp) = 0;
  virtual void ShowAllLampsSpent() = 0;
  virtual void ShowBigLamp(int lamp, bool lit) = 0;
  virtual void ShowHistory(const HistoryChange& change) = 0;
  // The data panel's counters and captions.
  virtual void ShowPlayGames() = 0;
  virtual void ShowTotalGames() = 0;
  virtual void ShowBigCount() = 0;
  virtual void ShowRegCount() = 0;
  virtual void ShowAutoMode() = 0;
  virtual void ShowDataPanel() = 0;
  virtual void ShowDataButton(bool pressed) = 0;
  virtual void ShowSpeed() = 0;
  virtual void ShowSkip() = 0;
};
