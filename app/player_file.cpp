/*
 * Turns the player's settings and records into key=value text and back, and keeps that text on
 * disk. Loading checks the file's kind and size before reading and parsing it. Saving loads the
 * same path again, merges three states (as first loaded, as on disk now, as this copy has them
 * now) and replaces the file whole. The caller must therefore keep the PlayerFile it first loaded
 * unchanged until it saves, because the merge finds this copy's own changes by comparing against
 * it.
 */
#include "app/player_file.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "machine/settings.h"
#include "platform/regular_file.h"
#include "platform/replace_file.h"
#include "platform/user_data_folder.h"
#include "toolkit/window_scale.h"

namespace {

// The file the game writes is a few lines; anything much larger was not written by it.
constexpr uint64_t kMaxFileBytes = 4096;
// Larger than any screen needs; a scale that does not fit the screen is refused later anyway.
constexpr int kMaxScale = 64;

// The result points into the argument's characters and lives no longer than they do. Dropping \r
// lets lines that end in \r\n parse like those that end in \n.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A whole decimal number from low to high, or nothing.
std::optional<int> NumberIn(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts a minus sign, so without the sign check "-0" would pass as 0. It also stops
  // at the first character that is no digit, so end must be the text's end: "12x" is refused, not
  // read as 12.
  if (text.empty() || text[0] == '-' || text[0] == '+' || error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// A scale from 1 to kMaxScale, whole or decimal, or nothing.
std::optional<double> ScaleIn(std::string_view text) {
  const std::optional<double> scale = toolkit::ParseScale(text);
  if (!scale || *scale < 1 || *scale > kMaxScale) return std::nullopt;
  return scale;
}

}  // namespace

PlayerFile ParsePlayerFile(const std::string& text) {
  PlayerFile file;
  // An editor may have put a byte order mark before the first line.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  size_t start = std::string_view(text).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = Trimmed(std::string_view(text).substr(start, end - start));
    // After a last line without a newline, end is the text's size, so start lands one past it and
    // the loop ends.
    start = end + 1;
    const size_t equals = line.find('=');
    if (line.empty() || line[0] == '#' || equals == std::string_view::npos) continue;
    const std::string_view key = Trimmed(line.substr(0, equals));
    // Only the first = splits the line: "speed=1=2" gives the value "1=2", which NumberIn refuses.
    const std::string_view value = Trimmed(line.substr(equals + 1));
    // A bad value leaves the record as it was, so "longest_run=50" followed by "longest_run=x"
    // still gives 50. The settings below are assigned either way, so there a later bad line clears
    // an earlier good one.
    const auto record = [&value](int& into) {
      if (const std::optional<int> n = NumberIn(value, 0, kMaxRecord)) into = *n;
    };
    if (key == "scale")
      file.scale = ScaleIn(value);
    else if (key == "speed")
      file.speed = NumberIn(value, 0, settings::kMaxSpeed);
    else if (key == "skip")
      file.skip = NumberIn(value, 0, settings::kMaxSkip);
    else if (key == "best_credit")
      record(file.records.best_credit);
    else if (key == "longest_run")
      record(file.records.longest_run);
    else if (key == "big_bonuses")
      record(file.records.big_bonuses);
    else if (key == "reg_bonuses")
      record(file.records.reg_bonuses);
  }
  return file;
}

std::string PlayerFileText(const PlayerFile& file) {
  std::string text = "# Luminario remembers its player here; the game rewrites this file when it closes.\n";
  const auto line = [&text](const char* key, int value) {
    text += std::string(key) + "=" + std::to_string(value) + "\n";
  };
  // A setting without a value gets no line, so it comes back from ParsePlayerFile still unset. The
  // keys must match the ones compared there.
  if (file.scale) text += "scale=" + toolkit::ScaleText(*file.scale) + "\n";
  if (file.speed) line("speed", *file.speed);
  if (file.skip) line("skip", *file.skip);
  line("best_credit", file.records.best_credit);
  line("longest_run", file.records.longest_run);
  line("big_bonuses", file.records.big_bonuses);
  line("reg_bonuses", file.records.reg_bonuses);
  return text;
}

std::filesystem::path PlayerFilePath() {
  const std::filesystem::path folder = platform::UserDataFolder();
  // Joining onto an empty folder would give a relative "player.txt" in the current directory, so
  // the empty path is passed on instead.
  return folder.empty() ? folder : folder / "player.txt";
}

LoadedPlayerFile LoadPlayerFile(const std::filesystem::path& path) {
  LoadedPlayerFile loaded;
  const platform::RegularFile file(path.string());
  if (file.GetFault() == platform::RegularFile::Fault::Missing) return loaded;
  loaded.found = true;
  // Stays false through each early return below and turns true only once the bytes have been read.
  loaded.replaceable = false;
  if (file.GetFault() != platform::RegularFile::Fault::None) {
    loaded.problem = path.string() + ": " + file.Problem("a text file") + "; it was left alone";
    return loaded;
  }
  // Checked before the buffer is allocated, so the size on disk cannot demand more than
  // kMaxFileBytes.
  if (file.Size() > kMaxFileBytes) {
    loaded.problem = path.string() + ": far larger than the game ever writes it; it was left alone";
    return loaded;
  }
  std::string text(file.Size(), '\0');
  if (!file.ReadAt(0, text.data(), text.size())) {
    loaded.problem = path.string() + ": the file cannot be read; it was left alone";
    return loaded;
  }
  loaded.replaceable = true;
  loaded.file = ParsePlayerFile(text);
  return loaded;
}

PlayerFile MergedPlayerFile(const PlayerFile& loaded, const PlayerFile& saved, const PlayerFile& now) {
  // Generic: the scale is a fraction, speed and skip whole numbers.
  const auto setting = [](const auto& loaded_value, const auto& saved_value, const auto& now_value) {
    // With speed 2 loaded and 5 in the file now, a copy still at 2 keeps the 5, while a copy at 3
    // writes 3.
    return now_value != loaded_value ? now_value : saved_value;
  };
  PlayerFile merged;
  merged.scale = setting(loaded.scale, saved.scale, now.scale);
  merged.speed = setting(loaded.speed, saved.speed, now.speed);
  merged.skip = setting(loaded.skip, saved.skip, now.skip);
  merged.records = MergedRecords(loaded.records, saved.records, now.records);
  return merged;
}

std::string SavePlayerFile(const std::filesystem::path& path, const PlayerFile& loaded, const PlayerFile& now) {
  const LoadedPlayerFile again = LoadPlayerFile(path);
  // Each path that leaves replaceable false also sets a problem, so this never returns the "" that
  // means success.
  if (!again.replaceable) return again.problem;
  // A file gone meanwhile holds nothing to keep but what this copy started from.
  return platform::ReplaceFile(path, PlayerFileText(MergedPlayerFile(loaded, again.found ? again.file : loaded, now)));
}
