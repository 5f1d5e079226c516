/*
 * Turns the machine's events into JSON lines and holds their text until it can go to the output.
 * Each event handler composes one line in a TraceLine on the stack, closes it with a brace and a
 * newline, and hands it to Write, which appends it to the run's TraceBuffer and lets that spill.
 * The handlers share the game number, which OnLever raises, so a lever has to come before the
 * plans and results of its game. In a buffered run the spilled text is the older part, and WriteTo
 * puts it out ahead of what is still in memory.
 */
#include "sim/report/trace_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "machine/value_names.h"

namespace sim {
namespace {

// A file with no name in $TMPDIR (else /tmp), gone when closed; nullptr when none can be made.
std::FILE* AnonymousTemporaryFile() {
  const char* dir = std::getenv("TMPDIR");
  // mkostemp fills in the X's in place, so the pattern must be a writable string, and unlink below
  // then gets the real name.
  std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/luminario-trace-XXXXXX";
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  // The open descriptor keeps the file alive without its name, so even a crash leaves nothing
  // behind.
  unlink(pattern.c_str());
  std::FILE* file = fdopen(fd, "w+b");
  // Until fdopen succeeds the descriptor has no other owner and must be closed here.
  if (!file) close(fd);
  return file;
}

// The roles' flags as an object, for each of their 64 combinations: the six keys and their values
// are the same in every line, and a lever writes two of them.
struct FlagsText {
  std::array<char, 96> chars{};
  size_t size = 0;
};

// Packs the flags into bits 0 to 5: big and replay alone give 1 + 16 = 17. The order of the bits
// must match kNames below, or the texts would carry the wrong values.
constexpr int FlagsIndex(const RoleFlags& f) {
  return f.big | f.reg << 1 | f.single << 2 | f.pay15 << 3 | f.replay << 4 | f.pay8 << 5;
}

// Built at compile time. The longest text, with all six flags false, takes 82 characters of the
// 96; a new or longer key must still fit.
constexpr std::array<FlagsText, 64> kFlagsTexts = [] {
  constexpr std::array<std::string_view, 6> kNames{"big", "reg", "single", "pay15", "replay", "pay8"};
  std::array<FlagsText, 64> texts{};
  for (int index = 0; index < 64; ++index) {
    FlagsText& text = texts[index];
    const auto put = [&text](std::string_view part) {
      for (const char c : part) text.chars[text.size++] = c;
    };
    for (int k = 0; k < 6; ++k) {
      put(k == 0 ? "{\"" : ",\"");
      put(kNames[k]);
      put("\":");
      put(index >> k & 1 ? "true" : "false");
    }
    put("}");
  }
  return texts;
}();

// One line of the trace, built in place: every line has a fixed form with numbers of bounded
// length, so it fits the array, and it reaches the buffer in one piece.
class TraceLine {
 public:
  // Opens the object and leaves it open: the caller adds the closing brace and the newline.
  TraceLine(std::string_view event, long long run) {
    Raw("{\"ev\":\"");
    Raw(event);
    Raw("\",\"run\":");
    Int(run);
  }
  std::string_view Text() const { return {text_, static_cast<size_t>(end_ - text_)}; }

  // Keys and fixed texts are literals: their lengths are known here, and each copy is a few moves.
  template <size_t N>
  [[gnu::always_inline]] TraceLine& Key(const char (&name)[N]) {
    Raw(",\"");
    Raw(name);
    Raw("\":");
    return *this;
  }
  template <size_t N>
  [[gnu::always_inline]] void Raw(const char (&text)[N]) {
    // N counts the literal's terminating zero, which must not reach the line. No append checks for
    // room; the array's size has to cover the longest line.
    std::memcpy(end_, text, N - 1);
    end_ += N - 1;
  }
  void Raw(std::string_view text) {
    std::memcpy(end_, text.data(), text.size());
    end_ += text.size();
  }
  void Char(char c) { *end_++ = c; }
  void Int(long long v) {
    // Most numbers of a line are symbols and counts of one digit.
    if (v >= 0 && v < 10) {
      *end_++ = static_cast<char>('0' + v);
      return;
    }
    // The longest value, -9223372036854775808, takes exactly kMostIntChars characters, so the
    // conversion cannot run out of the room it is given.
    end_ = std::to_chars(end_, end_ + kMostIntChars, v).ptr;
  }
  void Bool(bool b) { Raw(b ? std::string_view("true") : std::string_view("false")); }
  // Escapes nothing, so the text must hold no quotes, backslashes or control characters; the
  // callers pass names of enum values.
  void Quoted(std::string_view text) {
    Char('"');
    Raw(text);
    Char('"');
  }
  // "0x" and sixteen lower-case hex digits.
  void State(uint64_t state) {
    static constexpr char kHex[] = "0123456789abcdef";
    Raw("\"0x");
    // Takes the highest four bits first and keeps leading zeros: a state of 31 ends in "001f". As
    // a string it also survives JSON readers that hold numbers as doubles.
    for (int i = 0; i < 16; ++i) end_[i] = kHex[(state >> (60 - 4 * i)) & 0xF];
    end_ += 16;
    Char('"');
  }
  void Flags(const RoleFlags& f) {
    const FlagsText& text = kFlagsTexts[FlagsIndex(f)];
    std::memcpy(end_, text.chars.data(), text.size);
    end_ += text.size;
  }
  void BonusCounters(const MachineSnapshot& machine) {
    Key("big_games").Int(machine.BigGamesLeft);
    Key("jac_ins").Int(machine.JacInsLeft);
    Key("jac_wins").Int(machine.JacWinsLeft);
    Key("jac_games").Int(machine.JacGamesLeft);
  }

 private:
  static constexpr int kMostIntChars = 20;  // a long long's digits and sign
  // The longest line (a plan) is under 400 bytes.
  char text_[1024];
  // Points into this object's own array, so a plain copy of a TraceLine would go on writing into
  // the original.
  char* end_ = text_;
};

}  // namespace

// ---- TraceBuffer ----

TraceBuffer::TraceBuffer(std::FILE* direct, size_t threshold) : file_(direct), threshold_(threshold) {
  // The room above the threshold takes the line that crosses it, so the text need not be
  // reallocated before it spills.
  text_.reserve(threshold + 4096);
}

TraceBuffer::~TraceBuffer() { Release(); }

// The source gives up the file and its ownership, so that its destructor does not close what now
// belongs here.
TraceBuffer::TraceBuffer(TraceBuffer&& other) noexcept
    : text_(std::move(other.text_)),
      file_(std::exchange(other.file_, nullptr)),
      owns_file_(std::exchange(other.owns_file_, false)),
      failed_(other.failed_),
      threshold_(other.threshold_) {}

TraceBuffer& TraceBuffer::operator=(TraceBuffer&& other) noexcept {
  if (this != &other) {
    // Closes a temporary file still held here before its pointer is overwritten; in a
    // self-assignment that would destroy the trace.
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
  // Only the temporary file is closed, and with that it is gone; the direct output belongs to the
  // caller.
  if (owns_file_ && file_) std::fclose(file_);
  file_ = nullptr;
  owns_file_ = false;
}

void TraceBuffer::Spill() {
  if (!file_) {
    file_ = AnonymousTemporaryFile();
    // Without a temporary file the trace simply stays in memory.
    if (!file_) {
      // No size reaches this threshold in practice, so the attempt is not repeated at every line.
      // This does not count as a failure, since no text is lost.
      threshold_ = SIZE_MAX;
      return;
    }
    owns_file_ = true;
  }
  // A failure stays recorded for the rest of the run, though the text is dropped either way.
  if (std::fwrite(text_.data(), 1, text_.size(), file_) != text_.size()) failed_ = true;
  text_.clear();
}

// Empties the buffer as it writes. With a direct output the earlier text is already in place and
// only the rest in memory is added.
bool TraceBuffer::WriteTo(std::FILE* out) {
  if (file_ && owns_file_) {
    std::fflush(file_);
    std::rewind(file_);
    char block[1 << 16];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, file_)) > 0)
      if (std::fwrite(block, 1, n, out) != n) failed_ = true;
    if (std::ferror(file_)) failed_ = true;
    Release();
  }
  if (std::fwrite(text_.data(), 1, text_.size(), out) != text_.size()) failed_ = true;
  text_.clear();
  // The stream's own error flag also reveals failures of earlier buffered writes that fwrite had
  // accepted.
  return !failed_ && !std::ferror(out);
}

std::string TraceBuffer::Contents() {
  std::string all;
  if (file_ && owns_file_) {
    std::fflush(file_);
    std::rewind(file_);
    char block[1 << 16];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, file_)) > 0) all.append(block, n);
    // Back to the end, so that a later spill appends; C also requires a repositioning between
    // reading a stream and writing to it.
    std::fseek(file_, 0, SEEK_END);
  }
  return all + text_;
}

// ---- TraceWriter ----

TraceWriter::TraceWriter(TraceBuffer& buffer, long long run, const platform::VirtualClock& clock, uint32_t run_start)
    : buffer_(buffer), run_(run), clock_(clock), run_start_(run_start) {}

// The spill comes after the append, so a line is never split between the file and memory.
void TraceWriter::Write(std::string_view line) {
  buffer_.Text().append(line);
  buffer_.MaybeSpill();
}

void TraceWriter::OnRun(const MachineSnapshot& machine, uint32_t seed) {
  TraceLine line("run", run_);
  line.Key("seed").Int(seed);
  line.Key("lottery").Int(machine.LotteryValue);
  line.Key("credits").Int(machine.Credits);
  line.Raw("}\n");
  Write(line.Text());
}

void TraceWriter::OnLever(const MachineSnapshot& machine, const LeverEvent& event) {
  // Raised before the line is built: the first lever is game 1, and later events carry that number
  // until the next lever.
  ++game_;
  TraceLine line("lever", run_);
  line.Key("game").Int(game_);
  // The cast keeps the difference to 32 bits, so it stays right when the clock wraps: from
  // 4294967290 to 4 is 10.
  line.Key("t").Int(static_cast<uint32_t>(clock_.Now() - run_start_));
  line.Key("kind").Quoted(GameKindName(event.kind));
  line.Key("bet").Int(event.bet);
  line.Key("v").Int(event.lottery_value);
  line.Key("rng").State(event.rng_before);
  line.Key("held").Flags(event.held);
  line.Key("flags").Flags(machine.flags);
  line.Key("notice").Int(machine.NoticeLevel);
  line.Key("credits").Int(machine.Credits);
  line.Raw("}\n");
  Write(line.Text());
}

void TraceWriter::OnPlan(const MachineSnapshot& machine, const PlanEvent& event) {
  TraceLine line("plan", run_);
  line.Key("game").Int(game_);
  line.Key("reel").Int(event.reel);
  line.Key("jac").Bool(event.jac);
  line.Key("pos").Int(event.position);
  line.Key("rng").State(event.rng_before);
  line.Key("w");
  const auto& window = machine.ReelWindow[event.reel];
  for (size_t k = 0; k < window.size(); ++k) {
    line.Char(k == 0 ? '[' : ',');
    line.Int(window[k]);
  }
  line.Char(']');
  line.Key("rest");
  for (int q = 0; q < 3; ++q) {
    line.Char(q == 0 ? '[' : ',');
    // Only the other reels already at rest show symbols. With reel 0 stopped, reel 1 planned and
    // reel 2 turning, the array reads like [[3,5,1],null,null], each reel in the window's own
    // order.
    if (q == event.reel || !machine.Stopped[q]) {
      line.Raw("null");
      continue;
    }
    for (int row = 0; row < 3; ++row) {
      line.Char(row == 0 ? '[' : ',');
      line.Int(machine.ReelWindow[q][row]);
    }
    line.Char(']');
  }
  line.Char(']');
  line.Key("flags").Flags(event.flags);
  line.Key("slide").Int(machine.SlideLeft[event.reel]);
  line.Raw("}\n");
  Write(line.Text());
}

void TraceWriter::OnResult(const MachineSnapshot& machine, int payout) {
  TraceLine line("result", run_);
  line.Key("game").Int(game_);
  line.Key("cells");
  for (int r = 0; r < 3; ++r)
    for (int row = 0; row < 3; ++row) {
      // One flat array of nine, reel by reel from the top down: the middle cell of reel 1 is the
      // fifth.
      line.Char(r == 0 && row == 0 ? '[' : ',');
      line.Int(machine.ReelWindow[r][2 - row]);  // the window holds bottom, middle, top
    }
  line.Char(']');
  line.Key("win");
  for (size_t i = 0; i < machine.WinCells.size(); ++i) {
    line.Char(i == 0 ? '[' : ',');
    line.Char(machine.WinCells[i] ? '1' : '0');
  }
  line.Char(']');
  line.Key("payout").Int(payout);
  line.Key("replay").Bool(machine.ReplayWon);
  line.Key("credits").Int(machine.Credits);
  line.Key("big").Bool(machine.BigActive);
  line.Key("reg").Bool(machine.RegActive);
  line.BonusCounters(machine);
  line.Raw("}\n");
  Write(line.Text());
}

void TraceWriter::OnBonus(const MachineSnapshot& machine, BonusTransition what) {
  TraceLine line("bonus", run_);
  line.Key("game").Int(game_);
  line.Key("what").Quoted(BonusTransitionName(what));
  line.BonusCounters(machine);
  line.Key("big_count").Int(machine.BigCount);
  line.Key("reg_count").Int(machine.RegCount);
  line.Raw("}\n");
  Write(line.Text());
}

void TraceWriter::OnEnd(const MachineSnapshot& machine, RunEnd reason) {
  TraceLine line("end", run_);
  // Stays 0 when the run ends before its first lever.
  line.Key("game").Int(game_);
  line.Key("reason").Quoted(RunEndName(reason));
  line.Key("credits").Int(machine.Credits);
  line.Key("total_games").Int(machine.TotalGames);
  line.Raw("}\n");
  Write(line.Text());
}

}  // namespace sim
