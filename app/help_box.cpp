/*
 * Draws the help over the machine's picture and holds the program in an event loop of its own
 * until the player closes it. Show keeps a copy of the window's surface, has Paint draw on that
 * same surface, presents it and puts the copy back at the end. Paint cuts the symbols from the
 * sheet on its first call, then works downwards with a running top, which Paragraph and Heading
 * hand back moved to the next line. The words come from free functions that need no window and
 * take their numbers and key labels from the machine's tables.
 */
#include "app/help_box.h"

#include <algorithm>
#include <utility>

#include "app/shortcut_keys.h"
#include "machine/bonus.h"
#include "machine/key_table.h"
#include "machine/medals.h"
#include "machine/pay_lines.h"
#include "machine/symbols.h"
#include "toolkit/bitmap.h"
#include "toolkit/exception.h"
#include "toolkit/text.h"

namespace {

using toolkit::TColor;
using toolkit::TFont;
using toolkit::TRect;

// The cabinet's colours: the pay table's night purple, its gold frame and captions, its pays.
constexpr TColor kPanel = 0x140A26, kPanelEdge = 0x0B0616, kGold = 0xE8C25A, kCaption = 0xF2E6C8, kPays = 0xFFF0A0,
                 kKeys = 0x9FC4FF, kDim = 0xB8AFC8;

constexpr int kMargin = 8;   // the box inside the client area
constexpr int kPadding = 8;  // the text inside the box
constexpr int kLine = 11;    // one line of text
// Symbol 0 stands for the size of them all. The division rounds down, so one or two columns or
// rows left over at the far edge are not shown.
constexpr int kSmallWidth = sheet::SymbolBox(0).Width() / 3, kSmallHeight = sheet::SymbolBox(0).Height() / 3;
// The box is as wide as the machine without its data panel, whatever the window's width.
constexpr int kMachineWidth = 320;

// Each byte of a UTF-8 character outside ASCII is 0x80 or more. The cast is needed where char is
// signed: such a byte would be negative there and never pass the test.
bool HasJapanese(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Latin text in the cabinet's sans; a line with Japanese in the machine's Japanese face.
TFont FontFor(const std::string& text, TColor colour, int height = 10, bool bold = false) {
  TFont font;
  // One face serves the whole text, so a line that mixes both scripts is written in the Japanese
  // face throughout.
  font.Name = HasJapanese(text) ? "ＭＳ Ｐゴシック" : "Arial";
  font.Height = height;
  font.Color = colour;
  font.Bold = bold;
  return font;
}

// Writes a line at (left, top), `width` wide; returns its right end.
int Write(toolkit::TCanvas& canvas, int left, int top, int width, const std::string& text, const TFont& font,
          toolkit::TAlignment alignment = toolkit::TAlignment::taLeftJustify) {
  toolkit::DrawText(canvas, {left, top, left + width, top + kLine}, text, font, alignment);
  // The end is counted from left and capped at the width, so it is the end of the text only when
  // that is left-justified; the calls with another alignment ignore it.
  return left + std::min(width, toolkit::MeasureText(text, font).width);
}

// A paragraph wrapped to the width; returns the top of the next line.
int Paragraph(toolkit::TCanvas& canvas, int left, int top, int width, const std::string& text, TColor colour) {
  // The font is chosen once from the whole text, so the lines are drawn in the font they were
  // wrapped with, even those without Japanese.
  const TFont font = FontFor(text, colour);
  for (const std::string& line : toolkit::WrapText(text, font, width)) {
    Write(canvas, left, top, width, line, font);
    top += kLine;
  }
  return top;
}

// A gold heading with a thin rule after it, as the cabinet's panels are titled.
int Heading(toolkit::TCanvas& canvas, int left, int top, int width, const std::string& text) {
  const int end = Write(canvas, left, top, width, text, FontFor(text, kGold, 10, true));
  canvas.Brush.Color = 0x5A4A2A;
  // The rule is one pixel high, at top + 5, and starts 4 pixels after the caption.
  canvas.FillRect({end + 4, top + kLine / 2, left + width, top + kLine / 2 + 1});
  return top + kLine + 1;
}

// a blended towards b by b_share_of_16 sixteenths: the panel shaded down to its foot.
TColor Mix(TColor a, TColor b, int b_share_of_16) {
  // Each channel is blended by itself, so none carries into its neighbour. A share of 0 gives a
  // and 16 gives b; 0x14 and 0x0B at share 8 give (20 * 8 + 11 * 8) / 16 = 15, rounded down.
  const auto channel = [&](int shift) {
    const int x = static_cast<int>((a >> shift) & 0xFF), y = static_cast<int>((b >> shift) & 0xFF);
    return static_cast<TColor>((x * (16 - b_share_of_16) + y * b_share_of_16) / 16) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

std::string Count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

std::vector<PayTableRow> PayTableRows() {
  // The SymSingle rules pay from the least to the most of their amounts, on the left reel.
  const auto [least, most] = std::minmax_element(rules::kSingleRules.begin(), rules::kSingleRules.end(),
                                                 [](const auto& a, const auto& b) { return a.amount < b.amount; });
  const auto pays = [](int symbol) { return std::to_string(rules::PayoutTable[static_cast<size_t>(symbol)]); };
  // Paint puts the first three rows in the left column and the others in the right, so the order
  // here is the layout.
  return {
      {SymBig, 3, pays(SymBig) + " + BIG", ""},
      {SymReg, 3, pays(SymReg) + " + REG", ""},
      {SymReplay, 3, "REPLAY", ""},
      {SymPay15, 3, pays(SymPay15), ""},
      {SymPay8, 3, pays(SymPay8), ""},
      {SymSingle, 1, std::to_string(least->amount) + "-" + std::to_string(most->amount), "LEFT REEL"},
  };
}

// The machine's keys by the labels of its key table; keys of one kind share a row.
std::vector<KeyRow> KeyRows() {
  // The arrows, F11 and the mouse are written out here, so a change to them must be made by hand.
  // Paint gives each row a single line without wrapping: an action has 288 - 64 = 224 pixels at
  // the full box width.
  return {
      {keys::Label(keys::OfInput(Input::Lever)), "lever: bet and spin"},
      {keys::Labels({Input::Stop1, Input::Stop2, Input::Stop3}, "  "), "stop the left, centre, right reel"},
      {keys::Label(keys::OfInput(Input::DataPanel)), "データカウンター (data panel)"},
      {keys::Label(keys::OfInput(Input::AutoMode)), "auto mode on or off"},
      {keys::Labels({Input::BigFlagKey, Input::RegFlagKey}, "  "), "hold or drop a BIG or REG flag"},
      {"Arrows, Tab", "move the Speed or Skip bar"},
      {"F11", "full screen on or off"},
      {std::string(1, static_cast<char>(kMuteKey)), "sound off or on"},
      {keys::Label(keys::OfInput(std::nullopt)), "close the machine"},
      {"Mouse", "the lever, the stop buttons, DATA"},
  };
}

std::vector<std::string> HowToPlay() {
  using namespace std::string_literals;
  // The first paragraph goes above the pay table and the others below it, under the bonus heading,
  // so a new one must not be put in front.
  return {
      "The lever bets "s + std::to_string(medals::kOrdinaryBet) + " medals (" + std::to_string(medals::kJacBet) +
          " in a JAC game) and spins the reels; stop each reel with its button once the buttons light. Five " +
          "lines pay: the three rows and both diagonals.",
      "BIG: " + std::to_string(bonus::kBigGames) + " games; three REPLAY on a line in them pay " +
          std::to_string(bonus::kJacInPayout) + " and are a JAC IN, up to " + std::to_string(bonus::kJacIns) +
          " times (the JAC IN BONUS lamps).",
      "JAC game: REPLAY on the centre row pays " + std::to_string(bonus::kJacWinPayout) + "; a series ends after " +
          std::to_string(bonus::kJacWins) + " wins or " + std::to_string(bonus::kJacGames) +
          " games (the JAC GAME lamps). REG: one JAC series.",
      "The notice: reels that go dark as they stop, with a stop sound of their own, tell that the lever drew "
      "something; at its strongest the whole machine flashes.",
  };
}

std::string SoundLine(bool sound_on) {
  return std::string("The sound is ") + (sound_on ? "on" : "off") + " (" + static_cast<char>(kMuteKey) + " turns it " +
         (sound_on ? "off" : "on") + ").";
}

std::vector<std::string> RecordLines(const PlayerRecords& records) {
  // Both must be zero: a run that left no credit still shows its length.
  if (records.longest_run == 0 && records.best_credit == 0) return {"No game played yet."};
  return {"Best credit: " + Count(records.best_credit, "medal", "medals") +
              "   Longest run: " + Count(records.longest_run, "game", "games"),
          "Bonuses: " + std::to_string(records.big_bonuses) + " BIG, " + std::to_string(records.reg_bonuses) + " REG"};
}

HelpBox::HelpBox(std::string asset_dir) : asset_dir_(std::move(asset_dir)) {}

void HelpBox::LoadSymbols() {
  if (symbols_loaded_) return;
  // Set before the sheet is read, so a sheet that fails to load is tried once and not again at
  // every showing.
  symbols_loaded_ = true;
  toolkit::TBitmap sheet;
  try {
    sheet.LoadFromFile(asset_dir_ + "/g01.bmp");
  } catch (const toolkit::Exception&) {
    // The small symbols stay empty surfaces, over which Paint's pixel loops run zero times.
    return;
  }
  const toolkit::Surface& pixels = sheet.Pixels();
  for (int k = 0; k < sheet::kSymbolCount; ++k) {
    // A third of the size, each pixel the mean of the three by three it stands for.
    const sheet::Box box = sheet::SymbolBox(k);
    toolkit::Surface small(kSmallWidth, kSmallHeight, toolkit::PixelStorage::On);
    for (int y = 0; y < kSmallHeight; ++y)
      for (int x = 0; x < kSmallWidth; ++x) {
        // Nine channel values add up to as much as 2295, too much for a byte; the mean is at most
        // 255 and fits again.
        int r = 0, g = 0, b = 0;
        for (int dy = 0; dy < 3; ++dy)
          for (int dx = 0; dx < 3; ++dx) {
            const TColor c = pixels.Pixel(box.left + 3 * x + dx, box.top + 3 * y + dy);
            r += toolkit::RedOf(c), g += toolkit::GreenOf(c), b += toolkit::BlueOf(c);
          }
        small.Row(y)[x] =
            toolkit::RGB(static_cast<uint8_t>(r / 9), static_cast<uint8_t>(g / 9), static_cast<uint8_t>(b / 9));
      }
    small_symbols_[static_cast<size_t>(k)] = std::move(small);
  }
}

TRect HelpBox::Frame(const TRect& client) {
  // A client 320 wide gives a frame of 304 starting 8 from the left. At 480 the width stays 304
  // and the frame starts at 88, centred.
  const int width = std::min(client.Width(), kMachineWidth) - 2 * kMargin;
  const int left = client.Left + (client.Width() - width) / 2;
  return {left, client.Top + kMargin, left + width, client.Bottom - kMargin};
}

int HelpBox::Paint(toolkit::TCanvas& canvas, const TRect& client, const PlayerRecords& records, bool sound_on) {
  LoadSymbols();
  const TRect frame = Frame(client);
  // The panel: night purple, darker to its foot, in a gold frame.
  for (int y = frame.Top; y < frame.Bottom; ++y) {
    // The share grows from 0 in the top row and stays below 16, so the foot comes close to the
    // edge colour without reaching it. With 400 rows it steps every 25.
    canvas.Brush.Color = Mix(kPanel, kPanelEdge, 16 * (y - frame.Top) / std::max(1, frame.Height()));
    canvas.FillRect({frame.Left, y, frame.Right, y + 1});
  }
  canvas.Brush.Color = kGold;
  for (const TRect& edge : {TRect{frame.Left, frame.Top, frame.Right, frame.Top + 1},
                            TRect{frame.Left, frame.Bottom - 1, frame.Right, frame.Bottom},
                            TRect{frame.Left, frame.Top, frame.Left + 1, frame.Bottom},
                            TRect{frame.Right - 1, frame.Top, frame.Right, frame.Bottom}})
    canvas.FillRect(edge);
  const int left = frame.Left + kPadding, width = frame.Width() - 2 * kPadding;
  int top = frame.Top + kPadding - 2;

  // The title: the machine's name as its marquee writes it.
  Write(canvas, left, top, width, "ルミナリオ", FontFor("ルミナリオ", kGold, 14, true));
  Write(canvas, left, top + 2, width, "HOW TO PLAY", FontFor("HOW TO PLAY", kCaption, 10, true),
        toolkit::TAlignment::taRightJustify);
  top += 17;

  const std::vector<std::string> how = HowToPlay();
  top = Paragraph(canvas, left, top, width, how[0], kCaption) + 3;

  // The pay table as the cabinet shows it: two columns of three rows.
  const std::vector<PayTableRow> rows = PayTableRows();
  const int column = width / 2, row_height = kSmallHeight + 2;
  // The rows are placed from this fixed top, not from the running one, which moves past the table
  // only once both columns are drawn.
  const int table_top = top;
  for (size_t i = 0; i < rows.size(); ++i) {
    const PayTableRow& row = rows[i];
    // Row 4, for example, lands in the right column (4 is not below 3) on the second line (4 % 3 =
    // 1).
    const int x = left + (i < 3 ? 0 : column), y = table_top + static_cast<int>(i % 3) * row_height;
    for (int n = 0; n < row.count; ++n) {
      const toolkit::Surface& symbol = small_symbols_[static_cast<size_t>(row.symbol)];
      for (int sy = 0; sy < symbol.Height(); ++sy)
        for (int sx = 0; sx < symbol.Width(); ++sx)
          canvas.SetPixel(x + n * (kSmallWidth + 1) + sx, y + sy, symbol.Pixel(sx, sy));
    }
    // Room for three symbols is kept whatever the row's count, so the pays line up even beside the
    // single symbol.
    const int text_left = x + 3 * (kSmallWidth + 1) + 4;
    const int end = Write(canvas, text_left, y + (kSmallHeight - kLine) / 2, column - (text_left - x), row.pays,
                          FontFor(row.pays, kPays, 10, true));
    if (!row.note.empty())
      Write(canvas, end + 4, y + (kSmallHeight - kLine) / 2, column - (end + 4 - x), row.note,
            FontFor(row.note, kCaption, 8));
  }
  canvas.Brush.Color = 0x5A4A2A;
  // The divider ends 2 pixels early because each row's height includes a gap of 2 below its
  // symbols.
  canvas.FillRect({left + column - 3, table_top, left + column - 2, table_top + 3 * row_height - 2});
  top = table_top + 3 * row_height + 2;

  top = Heading(canvas, left, top, width, "BIG  REG  JAC");
  // Starts at 1, as the first paragraph already stands above the table.
  for (size_t i = 1; i < how.size(); ++i) top = Paragraph(canvas, left, top, width, how[i], kCaption) + 1;
  top += 2;

  top = Heading(canvas, left, top, width, "KEYS");
  const std::vector<KeyRow> keys = KeyRows();
  const int key_width = 64;
  for (const KeyRow& key : keys) {
    Write(canvas, left, top, key_width, key.keys, FontFor(key.keys, kKeys, 10, true));
    Write(canvas, left + key_width, top, width - key_width, key.action, FontFor(key.action, kCaption));
    top += kLine;
  }
  top += 3;

  top = Heading(canvas, left, top, width, "SOUND  RECORDS");
  top = Paragraph(canvas, left, top, width, SoundLine(sound_on), kCaption);
  for (const std::string& line : RecordLines(records)) top = Paragraph(canvas, left, top, width, line, kCaption);
  top += 3;
  const std::string closing = "Return, Esc or a click closes this box.";
  Write(canvas, left, top, width, closing, FontFor(closing, kDim, 9), toolkit::TAlignment::taCenter);
  // Nothing above stops at the frame's foot: each added line pushes the rest down by 11 pixels.
  // After changing the texts, compare this value with the bottom of Frame.
  return top + kLine;
}

void HelpBox::Show(toolkit::TApplication& application, const PlayerRecords& records, bool sound_on) {
  toolkit::TForm* form = application.MainForm();
  // Without a form or its pixels there is nothing to draw on, and the call returns with no box
  // shown and OnShown not called.
  if (!form || !form->HasPixels()) return;
  toolkit::Backend& backend = application.GetBackend();
  toolkit::Surface& surface = form->WindowSurface();
  // Must be copied before Paint, which draws through the reference into the window's own picture.
  const toolkit::Surface machine_picture = surface;
  const auto present = [&] {
    surface.dirty = true;
    backend.Present(surface, form->ClientWidth(), form->ClientHeight());
  };
  toolkit::TCanvas canvas(&surface, 0, 0, form->ClientRect());
  Paint(canvas, form->ClientRect(), records, sound_on);
  present();
  // Called once, before the first event is read. The test is needed because calling an empty
  // std::function throws.
  if (OnShown) OnShown(surface);

  bool closed = false, close_window = false, pressed = false;
  while (!closed) {
    toolkit::InputEvent event;
    // Stops at the event that closes the box, so whatever is queued behind it is left for the
    // machine.
    while (!closed && backend.PollEvent(event)) {
      using Type = toolkit::InputEvent::Type;
      switch (event.type) {
        case Type::KeyDown: closed = event.key == toolkit::VK_RETURN || event.key == toolkit::VK_ESCAPE; break;
        // A click is a press and its release, both on the box: the release must not reach the
        // machine's controls.
        case Type::MouseDown: pressed = true; break;
        // A release without a press seen here, such as that of a button already down when the box
        // opened, does not close it.
        case Type::MouseUp: closed = pressed; break;
        case Type::Close: closed = close_window = true; break;
        case Type::Expose: present(); break;
        // Other events are taken from the queue and dropped, so they do not reach the machine
        // later.
        default: break;
      }
    }
    if (closed) break;
    present();
    // The wait is given a deadline, so the box is presented again from time to time even when no
    // event comes.
    backend.WaitEvent(backend.Clock().Now() + 1000);
  }
  surface = machine_picture;
  present();
  // Left until the machine's picture is back; the flag carries the request out of the loop.
  if (close_window) form->Close();
}
