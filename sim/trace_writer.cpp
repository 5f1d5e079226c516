/*
 * Writes the machine's events as JSON, one object to a line. Each handler opens its object with
 * Begin, appends fields behind Key and closes the line with Finish, which lets the buffer spill.
 * TraceBuffer collects the text in memory and spills it either to the direct file it was given or
 * to a temporary file of its own. WriteTo then copies the temporary file before the text still in
 * memory, which keeps the lines in order.
 */
#include "sim/trace_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <utility>


namespace sim {
namespace {

// A file with no name in $TMPDIR (else /tmp), gone when closed; nullptr when none can be made.
std::FILE* AnonymousTemporaryFile() {
  const char* dir = std::getenv("TMPDIR");
  // mkostemp replaces the six X's in place, so the path has to be a writable string.
  std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/luminario-trace-XXXXXX";
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  // The name goes at once while the descriptor stays open: the system frees the data at the last
  // close, even if the process dies early.
  unlink(pattern.c_str());
  std::FILE* file = fdopen(fd, "w+b");
  // A successful fdopen hands the descriptor to the FILE; after a failure it is still ours to
  // close.
  if (!file) close(fd);
  return file;
}

void AppendInt(std::string& s, long long v) {
  // The longest long long takes 20 characters with its sign, so to_chars cannot run out of room.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  s.append(digits, end);
}

void AppendBool(std::string& s, bool b) { s += b ? "true" : "false"; }

// "0x" and sixteen lower-case hex digits.
void AppendState(std::string& s, uint64_t state) {
  static constexpr char kHex[] = "0123456789abcdef";
  // The opening quote and 0x fill places 0 to 2 and the digits 3 to 18; the closing quote is added
  // afterwards. The state is a JSON string because many readers keep numbers as doubles, which are
  // exact only up to 2^53.
  char text[19] = {'"', '0', 'x'};
  // Highest digit first: the shift runs from 60 down to 0, so a state of 0xAB ends in "ab" after
  // fourteen zeros.
  for (int i = 0; i < 16; ++i) text[3 + i] = kHex[(state >> (60 - 4 * i)) & 0xF];
  s.append(text, sizeof text);
  s += '"';
}

void AppendFlags(std::string& s, const RoleFlags& f) {
  s += "{\"big\":";
  AppendBool(s, f.big);
  s += ",\"reg\":";
  AppendBool(s, f.reg);
  s += ",\"single\":";
  AppendBool(s, f.single);
  s += ",\"pay15\":";
  AppendBool(s, f.pay15);
  s += ",\"replay\":";
  AppendBool(s, f.replay);
  s += ",\"pay8\":";
  AppendBool(s, f.pay8);
  s += '}';
}

// Starts with a comma, so it needs a field before it; Begin always writes ev and run first.
void Key(std::string& s, std::string_view name) {
  s += ",\"";
  s += name;
  s += "\":";
}

// Does no escaping, so it suits only fixed names without quotes or backslashes.
void AppendQuoted(std::string& s, std::string_view text) {
  s += '"';
  s += text;
  s += '"';
}

void AppendBonusCounters(std::string& s, const MachineSnapshot& machine) {
  Key(s, "big_games");
  AppendInt(s, machine.BigGamesLeft);
  Key(s, "jac_ins");
  AppendInt(s, machine.JacInsLeft);
  Key(s, "jac_wins");
  AppendInt(s, machine.JacWinsLeft);
  Key(s, "jac_games");
  AppendInt(s, machine.JacGamesLeft);
}

}  // namespace

std::string_view GameKindName(GameKind kind) {
  switch (kind) {
    case GameKind::Ordinary: return "ordinary";
    case GameKind::Big: return "big";
    case GameKind::Reg: return "reg";
    case GameKind::Jac: return "jac";
  }
  return "ordinary";
}

std::string_view BonusTransitionName(BonusTransition what) {
  switch (what) {
    case BonusTransition::BigStart: return "big_start";
    case BonusTransition::RegStart: return "reg_start";
    case BonusTransition::JacIn: return "jac_in";
    case BonusTransition::JacEnd: return "jac_end";
    case BonusTransition::BigEnd: return "big_end";
    case BonusTransition::RegEnd: return "reg_end";
  }
  return "big_start";
}

std::string_view RunEndName(RunEnd reason) {
  switch (reason) {
    case RunEnd::GameOver: return "game_over";
    case RunEnd::Thanks: return "thanks";
    case RunEnd::Closed: return "closed";
    case RunEnd::Limit: return "limit";
  }
  return "closed";
}

// ---- TraceBuffer ----

TraceBuffer::TraceBuffer(std::FILE* direct, size_t threshold) : file_(direct), threshold_(threshold) {
  // The extra 4096 bytes let the text run past the threshold without a reallocation.
  text_.reserve(threshold + 4096);
}

TraceBuffer::~TraceBuffer() { Release(); }

TraceBuffer::TraceBuffer(TraceBuffer&& other) noexcept
    : text_(std::move(other.text_)),
      file_(std::exchange(other.file_, nullptr)),
      owns_file_(std::exchange(other.owns_file_, false)),
      failed_(other.failed_),
      threshold_(other.threshold_) {}

TraceBuffer& TraceBuffer::operator=(TraceBuffer&& other) noexcept {
  if (this != &other) {
    // Closes a temporary file this buffer already owns, which would otherwise leak when file_ is
    // overwritten.
    Release();
    text_ = std::move(other.text_);
    file_ = std::exchange(other.file_, nullptr);
    owns_file_ = std::exchange(other.owns_file_, false);
    failed_ = other.failed_;
    threshold_ = other.threshold_;
  }
  return *this;
}

void TraceBuffer::Release() {
  // A direct file belongs to the caller and is left open.
  if (owns_file_ && file_) std::fclose(file_);
  file_ = nullptr;
  owns_file_ = false;
}

void TraceBuffer::Spill() {
  if (!file_) {
    file_ = AnonymousTemporaryFile();
    // Without a temporary file the trace simply stays in memory.
    if (!file_) {
      // The highest possible threshold is out of the text's reach. Returning here also skips the
      // clear below, so nothing collected is lost.
      threshold_ = SIZE_MAX;
      return;
    }
    owns_file_ = true;
  }
  // A short write is only noted here; the caller learns of it from WriteTo.
  if (std::fwrite(text_.data(), 1, text_.size(), file_) != text_.size()) failed_ = true;
  text_.clear();
}

bool TraceBuffer::WriteTo(std::FILE* out) {
  // Only a temporary file needs copying. Text spilled to a direct file is already in place, so
  // just the remainder in memory is written, and out should be that same file.
  if (file_ && owns_file_) {
    std::fflush(file_);
    std::rewind(file_);
    char block[1 << 16];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, file_)) > 0)
      if (std::fwrite(block, 1, n, out) != n) failed_ = true;
    // fread returns 0 both at the end and on an error; ferror tells the two apart.
    if (std::ferror(file_)) failed_ = true;
    Release();
  }
  if (std::fwrite(text_.data(), 1, text_.size(), out) != text_.size()) failed_ = true;
  text_.clear();
  // Also false when out failed in an earlier write, not only in this one.
  return !failed_ && !std::ferror(out);
}

// Returns a copy and leaves the buffer as it was. With a direct file it holds only the text not
// yet spilled.
std::string TraceBuffer::Contents() {
  std::string all;
  if (file_ && owns_file_) {
    std::fflush(file_);
    std::rewind(file_);
    char block[1 << 16];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, file_)) > 0) all.append(block, n);
    // Reading has moved the shared file position; back at the end, the next Spill appends. C also
    // requires a reposition between reading and writing the same stream.
    std::fseek(file_, 0, SEEK_END);
  }
  return all + text_;
}

// ---- TraceWriter ----

TraceWriter::TraceWriter(TraceBuffer& buffer, long long run, const VirtualClock& clock, uint32_t run_start)
    : buffer_(buffer), run_(run), clock_(clock), run_start_(run_start) {}

// Leaves the object open, for example {"ev":"lever","run":3, for Key to continue.
void TraceWriter::Begin(std::string_view event) {
  std::string& s = buffer_.Text();
  s += "{\"ev\":\"";
  s += event;
  s += "\",\"run\":";
  AppendInt(s, run_);
}

void TraceWriter::Finish() {
  buffer_.Text() += "}\n";
  // Spilling happens only here, after a complete line. It clears the string but does not replace
  // it, so a handler's reference to Text() stays valid.
  buffer_.MaybeSpill();
}

void TraceWriter::OnRun(const MachineSnapshot& machine, uint32_t seed) {
  std::string& s = buffer_.Text();
  Begin("run");
  Key(s, "seed");
  AppendInt(s, seed);
  Key(s, "lottery");
  AppendInt(s, machine.LotteryValue);
  Key(s, "credits");
  AppendInt(s, machine.Credits);
  Finish();
}

void TraceWriter::OnLever(const MachineSnapshot& machine, const LeverEvent& event) {
  // Levers number the games; the plan, result, bonus and end lines that follow reuse this number.
  ++game_;
  std::string& s = buffer_.Text();
  Begin("lever");
  Key(s, "game");
  AppendInt(s, game_);
  Key(s, "t");
  // Time since the run's start, modulo 2^32, so it stays right when a 32-bit clock wraps: a start
  // of 0xFFFFFFF0 and a time of 0x10 give 32.
  AppendInt(s, static_cast<uint32_t>(clock_.Now() - run_start_));
  Key(s, "kind");
  AppendQuoted(s, GameKindName(event.kind));
  Key(s, "bet");
  AppendInt(s, event.bet);
  Key(s, "v");
  AppendInt(s, event.lottery_value);
  Key(s, "rng");
  AppendState(s, event.rng_before);
  // "held" comes from the event and "flags" from the machine's present state, so the two can
  // differ.
  Key(s, "held");
  AppendFlags(s, event.held);
  Key(s, "flags");
  AppendFlags(s, machine.flags);
  Key(s, "notice");
  AppendInt(s, machine.NoticeLevel);
  Key(s, "credits");
  AppendInt(s, machine.Credits);
  Finish();
}

void TraceWriter::OnPlan(const MachineSnapshot& machine, const PlanEvent& event) {
  std::string& s = buffer_.Text();
  Begin("plan");
  Key(s, "game");
  AppendInt(s, game_);
  Key(s, "reel");
  AppendInt(s, event.reel);
  Key(s, "jac");
  AppendBool(s, event.jac);
  Key(s, "pos");
  AppendInt(s, event.position);
  Key(s, "rng");
  AppendState(s, event.rng_before);
  Key(s, "w");
  const auto& window = machine.ReelWindow[event.reel];
  for (size_t k = 0; k < window.size(); ++k) {
    // The first element opens the bracket, so the array must not be empty.
    s += k == 0 ? '[' : ',';
    AppendInt(s, window[k]);
  }
  s += ']';
  Key(s, "rest");
  for (int q = 0; q < 3; ++q) {
    s += q == 0 ? '[' : ',';
    // One entry for each reel, with null for the reel being planned and for those still turning.
    // Planning reel 1 with only reel 0 stopped gives [[a,b,c],null,null].
    if (q == event.reel || !machine.Stopped[q]) {
      s += "null";
      continue;
    }
    for (int row = 0; row < 3; ++row) {
      s += row == 0 ? '[' : ',';
      AppendInt(s, machine.ReelWindow[q][row]);
    }
    s += ']';
  }
  s += ']';
  Key(s, "flags");
  // These flags are the event's own, not the machine's as in the lever line.
  AppendFlags(s, event.flags);
  Key(s, "slide");
  AppendInt(s, machine.SlideLeft[event.reel]);
  Finish();
}

void TraceWriter::OnResult(const MachineSnapshot& machine, int payout) {
  std::string& s = buffer_.Text();
  Begin("result");
  Key(s, "game");
  AppendInt(s, game_);
  Key(s, "cells");
  // Nine numbers in one flat list, reel by reel and top to bottom within a reel. The "rest" field
  // of a plan line keeps the window's own order, bottom first.
  for (int r = 0; r < 3; ++r)
    for (int row = 0; row < 3; ++row) {
      s += r == 0 && row == 0 ? '[' : ',';
      AppendInt(s, machine.ReelWindow[r][2 - row]);  // the window holds bottom, middle, top
    }
  s += ']';
  Key(s, "win");
  for (size_t i = 0; i < machine.WinCells.size(); ++i) {
    s += i == 0 ? '[' : ',';
    // Written as 1 and 0, unlike the other yes-or-no fields, which use true and false.
    s += machine.WinCells[i] ? '1' : '0';
  }
  s += ']';
  Key(s, "payout");
  AppendInt(s, payout);
  Key(s, "replay");
  AppendBool(s, machine.ReplayWon);
  Key(s, "credits");
  AppendInt(s, machine.Credits);
  Key(s, "big");
  AppendBool(s, machine.BigActive);
  Key(s, "reg");
  AppendBool(s, machine.RegActive);
  AppendBonusCounters(s, machine);
  Finish();
}

void TraceWriter::OnBonus(const MachineSnapshot& machine, BonusTransition what) {
  std::string& s = buffer_.Text();
  Begin("bonus");
  Key(s, "game");
  AppendInt(s, game_);
  Key(s, "what");
  AppendQuoted(s, BonusTransitionName(what));
  AppendBonusCounters(s, machine);
  Key(s, "big_count");
  AppendInt(s, machine.BigCount);
  Key(s, "reg_count");
  AppendInt(s, machine.RegCount);
  Finish();
}

void TraceWriter::OnEnd(const MachineSnapshot& machine, RunEnd reason) {
  std::string& s = buffer_.Text();
  Begin("end");
  Key(s, "game");
  AppendInt(s, game_);
  Key(s, "reason");
  AppendQuoted(s, RunEndName(reason));
  Key(s, "credits");
  AppendInt(s, machine.Credits);
  Key(s, "total_games");
  // The machine's own count, whereas "game" is the number this writer has counted from levers.
  AppendInt(s, machine.TotalGames);
  Finish();
}

}  // namespace sim
