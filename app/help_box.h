#pragma once
// The box F1 shows over the machine: the keys, how to play (the lever, the stops, the pay table as
// the cabinet shows it, the BIG, REG and JAC games, the notice), the sound and the records. It is
// drawn in the cabinet's colours on the window's own picture, so it shows at the window's scale
// (and on full screen) as the machine does, and it takes no window of its own. Return, Esc or a
// click closes it and gives the machine back its picture as it was.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/player_records.h"
#include "layout/sheet_layout.h"
#include "toolkit/application.h"

// One row of the pay table: `count` symbols of `symbol`, and what they pay or start, with the
// cabinet's note under it ("LEFT REEL").
struct PayTableRow {
  int symbol = 0;
  int count = 3;
  std::string pays;
  std::string note;
};

// The rows in the cabinet's order, left column first, from the machine's own tables.
std::vector<PayTableRow> PayTableRows();

// A key (or keys) and what it does.
struct KeyRow {
  std::string keys, action;
};
std::vector<KeyRow> KeyRows();

// The paragraphs of how to play, the sound line and the records, in words.
std::vector<std::string> HowToPlay();
std::string SoundLine(bool sound_on);
std::vector<std::string> RecordLines(const PlayerRecords& records);

class HelpBox {
 public:
  // The symbols of the pay table are cut from the asset sheet in that folder, when the box is
  // first shown; without a readable sheet the rows show their pays alone.
  explicit HelpBox(std::string asset_dir);

  // Paints the box over the client area; returns the bottom of the last thing it drew, which
  // stays inside the box.
  int Paint(toolkit::TCanvas& canvas, const toolkit::TRect& client, const PlayerRecords& records, bool sound_on);
  // The box's frame on a client area.
  static toolkit::TRect Frame(const toolkit::TRect& client);

  // Shows the box on the main window until the player closes it. Meanwhile nothing else runs: no
  // timer, no frame of the machine. A request to close the window closes the box and the window.
  void Show(toolkit::TApplication& application, const PlayerRecords& records, bool sound_on);

  // Testing hook: called with the window's picture while the box shows.
  std::function<void(const toolkit::Surface&)> OnShown;

 private:
  void LoadSymbols();

  std::string asset_dir_;
  bool symbols_loaded_ = false;
  // The symbols at a third of their size, as the cabinet's pay table shows them; empty without a sheet.
  std::array<toolkit::Surface, sheet::kSymbolCount> small_symbols_;
};
