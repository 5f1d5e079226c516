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

// The counters and captions, by which readout.
enum class Readout {
  Credits,       // the credit counter
  Payout,        // the last payout, or blank
  BonusCounter,  // the bonus games or JAC games left, or blank
  PlayGames,     // the data panel's counters
  TotalGames,
  BigCount,
  RegCount,
  AutoMode,   // the auto mode caption
  DataPanel,  // the data panel, shown or hidden
  Speed,      // the Speed and Skip values
  Skip,
};

// The controls and panels that have a look at rest and an active one.
enum class Control {
  StopButton1,  // lit: taking presses
  StopButton2,
  StopButton3,
  Lever,       // active: pulled
  DataButton,  // active: pressed
  TopPanel,    // active: flashing
  BetLamp,     // active: flashing
};
constexpr Control StopButtonOf(int reel) { return static_cast<Control>(static_cast<int>(Control::StopButton1) + reel); }

// The lamp rows above the reels: the BIG's JAC-in lamps and the JAC series' win lamps.
enum class LampRow { Big, Jac };

inline constexpr int kWholeReel = -1;
inline constexpr int kNoPayoutMedal = -1;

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

  // ---- Pictures, each drawn from the machine's state, by what they show ----
  // Whether anything drawn can be seen; without, the machine skips what only changes pictures.
  virtual bool ShowsPictures() const = 0;
  // A reel's window (cell kWholeReel) or one of its cells (0 top, 1 middle, 2 bottom), lit or dim.
  virtual void ShowReel(int reel, int cell, bool lit) = 0;
  // A counter or caption as the state now has it.
  virtual void ShowReadout(Readout readout) = 0;
  // A control or panel at rest or active (lit, pulled, pressed, flashing).
  virtual void ShowControl(Control control, bool active) = 0;
  // The paid medal's picture 0 .. 3 beside the counters; kNoPayoutMedal clears it.
  virtual void ShowPayoutMedal(int picture) = 0;
  // Lamps first .. last - 1 of a lamp row, lit or spent.
  virtual void ShowLamps(LampRow row, int first, int last, bool lit) = 0;
  virtual void ShowHistory(const HistoryChange& change) = 0;
};
