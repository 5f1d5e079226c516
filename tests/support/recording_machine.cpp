/*
 * Turns the calls the machine makes into text lines stamped with the host's clock, and keeps
 * beside them what those calls have left shown. What is shown is updated before the line is
 * written, so OnCall sees the effect of the call it is handed. The pauses write first and move the
 * clock afterwards, so their line bears the time at which the pause began. WaitUntil and
 * LetThroughAndPause also run the lottery timer, from inside the call the machine made. The
 * machine has to be served to the host before it starts, or its first calls would find no timer
 * and keep no readout state.
 */
#include "tests/support/recording_machine.h"

#include <sstream>
#include <utility>

namespace testing_support {

namespace {

// The signed difference stays right when the 32-bit clock wraps, as long as the times lie less
// than 2^31 ms apart: now 5 and time 0xFFFFFFFB give 10, so the time is reached.
bool Reached(uint32_t now, uint32_t time) { return static_cast<int32_t>(now - time) >= 0; }
const char* OnOff(bool on) { return on ? "on" : "off"; }

const char* HistoryKindName(HistoryChange::Kind kind) {
  switch (kind) {
    case HistoryChange::Kind::StartRow: return "StartRow";
    case HistoryChange::Kind::Net: return "Net";
    case HistoryChange::Kind::Advance: return "Advance";
    case HistoryChange::Kind::Redraw: return "Redraw";
  }
  return "?";
}

}  // namespace

// Reads the numbers back out of the written line, so it depends on the wording used by Pause and
// LetThroughAndPause: "LetThroughAndPause 14 1" gives fourteen entries of 1, "Pause 70" a single
// 70.
std::vector<uint32_t> PausesIn(const HostCall& call) {
  std::istringstream words(call.line);
  std::string name;
  words >> name;
  int times = 1;
  uint32_t ms = 0;
  if (name == "LetThroughAndPause") words >> times;
  if (name != "Pause" && name != "LetThroughAndPause") return {};
  words >> ms;
  return std::vector<uint32_t>(static_cast<size_t>(times), ms);
}

// These names go into the recorded lines, so renaming one changes what tests have to match.
const char* CueName(Cue cue) {
  switch (cue) {
    case Cue::Medal: return "Medal";
    case Cue::BigFanfare: return "BigFanfare";
    case Cue::ReplayJingle: return "ReplayJingle";
    case Cue::Lever: return "Lever";
    case Cue::ReelStop: return "ReelStop";
    case Cue::PayoutMedal: return "PayoutMedal";
    case Cue::DataButton: return "DataButton";
    case Cue::JacMusic: return "JacMusic";
    case Cue::BonusFanfare: return "BonusFanfare";
    case Cue::BigMusic: return "BigMusic";
    case Cue::NoticeStop: return "NoticeStop";
    case Cue::Toggle: return "Toggle";
  }
  return "?";
}

const char* ReadoutName(Readout readout) {
  switch (readout) {
    case Readout::Credits: return "Credits";
    case Readout::Payout: return "Payout";
    case Readout::BonusCounter: return "BonusCounter";
    case Readout::PlayGames: return "PlayGames";
    case Readout::TotalGames: return "TotalGames";
    case Readout::BigCount: return "BigCount";
    case Readout::RegCount: return "RegCount";
    case Readout::AutoMode: return "AutoMode";
    case Readout::DataPanel: return "DataPanel";
    case Readout::Speed: return "Speed";
    case Readout::Skip: return "Skip";
  }
  return "?";
}

const char* ControlName(Control control) {
  switch (control) {
    case Control::StopButton1: return "StopButton1";
    case Control::StopButton2: return "StopButton2";
    case Control::StopButton3: return "StopButton3";
    case Control::Lever: return "Lever";
    case Control::DataButton: return "DataButton";
    case Control::TopPanel: return "TopPanel";
    case Control::BetLamp: return "BetLamp";
  }
  return "?";
}

std::vector<std::string> RecordingHost::Lines(std::string_view prefix) const {
  std::vector<std::string> lines;
  // The match is on plain text: an empty prefix takes every line, and "Pause 7" also takes "Pause
  // 70".
  for (const HostCall& call : calls_)
    if (call.line.starts_with(prefix)) lines.push_back(call.line);
  return lines;
}

std::vector<std::string> RecordingHost::TimedLines(std::string_view prefix, uint32_t since) const {
  std::vector<std::string> lines;
  // The subtraction is unsigned, so `since` should not lie after the calls asked for: a call at
  // 1000 with since 1100 would read "@4294967196".
  for (const HostCall& call : calls_)
    if (call.line.starts_with(prefix)) lines.push_back(call.line + " @" + std::to_string(call.at - since));
  return lines;
}

void RecordingHost::Write(std::string line) {
  if (!writes_lines) return;
  calls_.push_back({now_, std::move(line)});
  // The handler gets a reference into calls_, which holds only until the list is cleared or grows.
  if (OnCall) OnCall(calls_.back());
}

void RecordingHost::LetThrough() {
  if (machine_ && now_ - last_tick_ >= kTimerInterval) {
    // Set to the present time, not to the last tick plus the interval: with the last tick at 1000
    // and the clock at 1035 there is one tick, and the next is due at 1045. Setting it before the
    // call keeps a wait made within the tick from firing the same tick again.
    last_tick_ = now_;
    machine_->LotteryTimerTick();
  }
}

void RecordingHost::Pause(uint32_t ms) {
  Write("Pause " + std::to_string(ms));
  // No timer runs here; a tick that falls due stays pending until the next LetThrough.
  Advance(ms);
}

// Steps from tick to tick up to the deadline. With the clock and last tick at 1000 and a deadline
// of 1025, it ticks at 1010 and 1020 and ends at 1025. A deadline already past still lets a due
// tick through, and closing the machine ends the wait early.
void RecordingHost::WaitUntil(uint32_t deadline) {
  Write("WaitUntil " + std::to_string(deadline));
  LetThrough();
  while (!closed_ && !Reached(now_, deadline)) {
    const uint32_t tick = last_tick_ + kTimerInterval;
    const uint32_t until = machine_ && !Reached(tick, deadline) ? tick : deadline;
    // A tick that itself paused can leave the clock beyond the next due time, and the clock must
    // not go back.
    if (!Reached(now_, until)) now_ = until;
    LetThrough();
  }
}

void RecordingHost::LetThroughAndPause(int times, uint32_t ms) {
  Write("LetThroughAndPause " + std::to_string(times) + " " + std::to_string(ms));
  // The timer is looked at before each pause, so a tick that falls due during the last one is left
  // for the next wait.
  for (int i = 0; i < times; ++i) {
    LetThrough();
    Advance(ms);
  }
}

void RecordingHost::HoldInput(bool held) { Write(std::string("HoldInput ") + OnOff(held)); }
void RecordingHost::DiscardKeys() { Write("DiscardKeys"); }

bool RecordingHost::ShowClosingMessage(const std::string& text) {
  Write("ShowClosingMessage " + text);
  return closing_answer_ok;
}

void RecordingHost::CloseMachine() {
  Write("CloseMachine");
  closed_ = true;
}

void RecordingHost::Play(Cue cue) { Write(std::string("Play ") + CueName(cue)); }
void RecordingHost::Stop(Cue cue) { Write(std::string("Stop ") + CueName(cue)); }

void RecordingHost::ShowReel(int reel, int cell, bool lit) {
  // Each reel owns three neighbouring cells: reel 1 shown whole sets indexes 3 to 5, and cell 0 of
  // reel 2 is index 6.
  for (int row = 0; row < 3; ++row)
    if (cell == kWholeReel || cell == row) cells_[3 * reel + row] = lit ? 'L' : 'D';
  Write("ShowReel " + std::to_string(reel) + " " + (cell == kWholeReel ? std::string("whole") : std::to_string(cell)) +
        (lit ? " lit" : " dim"));
}

void RecordingHost::ShowReadout(Readout readout) {
  // Keeps a copy of the whole state, so a later change stays unseen in this readout until it is
  // drawn again.
  if (machine_) readouts_[static_cast<int>(readout)] = machine_->State();
  Write(std::string("ShowReadout ") + ReadoutName(readout));
}

void RecordingHost::ShowControl(Control control, bool active) {
  active_[static_cast<int>(control)] = active;
  Write(std::string("ShowControl ") + ControlName(control) + " " + OnOff(active));
}

void RecordingHost::ShowPayoutMedal(int picture) {
  payout_medal_ = picture;
  Write("ShowPayoutMedal " + (picture == kNoPayoutMedal ? std::string("none") : std::to_string(picture)));
}

void RecordingHost::ShowLamps(LampRow row, int first, int last, bool lit) {
  std::string& lamps = row == LampRow::Big ? big_lamps_ : jac_lamps_;
  for (int lamp = first; lamp < last; ++lamp) lamps[lamp] = lit ? 'L' : 'S';
  Write(std::string("ShowLamps ") + (row == LampRow::Big ? "Big " : "Jac ") + std::to_string(first) + " " +
        std::to_string(last) + (lit ? " lit" : " spent"));
}

void RecordingHost::ShowHistory(const HistoryChange& change) {
  std::string line = std::string("ShowHistory ") + HistoryKindName(change.kind) + " row " + std::to_string(change.row);
  switch (change.kind) {
    case HistoryChange::Kind::StartRow:
      line += " games " + std::to_string(change.games) + (change.bonus == 0 ? " BIG" : " REG");
      break;
    case HistoryChange::Kind::Net: line += " net " + std::to_string(change.net); break;
    case HistoryChange::Kind::Advance: line += change.scrolled ? " scrolled" : ""; break;
    case HistoryChange::Kind::Redraw: break;
  }
  Write(std::move(line));
}

// host_ is declared before machine_, so it is built before the machine is given it and destroyed
// after it.
RecordingMachine::RecordingMachine(MachineSettings settings, MachineObserver* observer)
    : machine_(host_, settings, observer) {
  host_.Serve(&machine_);
  machine_.Start();
}

void RecordingMachine::RunFrames(int n) {
  for (int i = 0; i < n; ++i) machine_.RunFrame();
}

}  // namespace testing_support
