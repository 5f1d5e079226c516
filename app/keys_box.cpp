/*
 * Builds the keys, the sound's state and the records as one string with line breaks. The fixed
 * list of keys comes first, then the sound line with the letter of kMuteKey, then the records.
 */
#include "app/keys_box.h"

#include "app/shortcut_keys.h"

std::string KeysBoxText(const PlayerRecords& records, bool sound_on) {
  // These key names are plain text, not read from the key table, so a changed key must be changed
  // here too.
  std::string text = "Space: pull the lever (bet and spin)\n"
                     "B, N, M: stop the left, centre, right reel\n"
                     "V: open or close the data panel\n"
                     "A: auto mode on or off\n"
                     "Q, W: hold or drop a BIG or REG flag (outside bonuses)\n"
                     "Arrow keys, Tab: move the Speed or Skip scroll bar\n"
                     "Esc: close the machine\n"
                     "The mouse works the lever, the stop buttons and the data button.\n"
                     "\n"
                     "F1: this box\n"
                     "F11: full screen on or off\n";
  text += std::string(1, static_cast<char>(kMuteKey)) + ": sound off or on (the sound is " + (sound_on ? "on" : "off") +
          ")\n";
  text += "\nRecords of every run\n";
  // Only when both are zero; like the full text, this ends without a line break.
  if (records.longest_run == 0 && records.best_credit == 0) return text + "No game played yet.";
  text += "Best credit: " + std::to_string(records.best_credit) + " medals\n";
  text += "Longest run: " + std::to_string(records.longest_run) + (records.longest_run == 1 ? " game\n" : " games\n");
  text += "Bonuses: " + std::to_string(records.big_bonuses) + " BIG, " + std::to_string(records.reg_bonuses) + " REG";
  return text;
}
