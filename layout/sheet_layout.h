#pragma once
// Where every picture lies in the asset sheet g01.bmp. The form cuts the sheet by this table and
// the sheet generator draws into the same rectangles, so the two cannot drift apart.
#include <array>
#include <string_view>

namespace sheet {

constexpr int kWidth = 485;
constexpr int kHeight = 661;

// (left, top)-(right, bottom), right and bottom exclusive.
struct Box {
  int left, top, right, bottom;
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
};

enum class Picture {
  Background,
  DigitStrip1,
  DigitStrip2,
  TopPanelFlash,
  TopPanel,
  DataButton,
  DataButtonPressed,
  Lever,
  LeverPulled,
  StopButtonLit,
  StopButton,
  JacLampsSpent,
  JacLampsStart,
  BigLampsSpent,
  BigLampsStart,
  HistoryBigIcon,
  HistoryRegIcon,
  PayoutMedal0,
  PayoutMedal1,
  PayoutMedal2,
  PayoutMedal3,
  BetLampRest,
  BetLampFlash,
};

struct Entry {
  Picture picture;
  std::string_view name;
  Box box;
};

// The pictures in the order in which the form cuts them (symbols follow separately).
constexpr std::array<Entry, 23> kPictures{{
    {Picture::Background, "BackgroundImage", {0, 221, 485, 661}},
    {Picture::DigitStrip1, "DigitStrip1", {202, 176, 367, 196}},
    {Picture::DigitStrip2, "DigitStrip2", {202, 197, 367, 217}},
    {Picture::TopPanelFlash, "TopPanelFlashImage", {0, 97, 310, 133}},
    {Picture::TopPanel, "TopPanelImage", {0, 133, 310, 169}},
    {Picture::DataButton, "DataButtonImage", {396, 97, 431, 127}},
    {Picture::DataButtonPressed, "DataButtonPressedImage", {396, 127, 431, 157}},
    {Picture::Lever, "LeverImage", {311, 97, 349, 136}},
    {Picture::LeverPulled, "LeverPulledImage", {311, 136, 349, 175}},
    {Picture::StopButtonLit, "StopButtonLitImage", {350, 97, 395, 136}},
    {Picture::StopButton, "StopButtonImage", {350, 136, 395, 175}},
    {Picture::JacLampsSpent, "JacLampsSpentImage", {0, 170, 148, 194}},
    {Picture::JacLampsStart, "JacLampsStartImage", {0, 194, 148, 218}},
    {Picture::BigLampsSpent, "BigLampsSpentImage", {149, 170, 201, 195}},
    {Picture::BigLampsStart, "BigLampsStartImage", {149, 195, 201, 220}},
    {Picture::HistoryBigIcon, "HistoryBigIcon", {400, 160, 426, 180}},
    {Picture::HistoryRegIcon, "HistoryRegIcon", {400, 180, 426, 200}},
    {Picture::PayoutMedal0, "PayoutMedalImages[0]", {440, 0, 480, 20}},
    {Picture::PayoutMedal1, "PayoutMedalImages[1]", {440, 20, 480, 40}},
    {Picture::PayoutMedal2, "PayoutMedalImages[2]", {440, 40, 480, 60}},
    {Picture::PayoutMedal3, "PayoutMedalImages[3]", {440, 60, 480, 80}},
    {Picture::BetLampRest, "BetLampRestImage", {440, 90, 478, 103}},
    {Picture::BetLampFlash, "BetLampFlashImage", {440, 103, 478, 116}},
}};

constexpr const Box& BoxOf(Picture p) { return kPictures[static_cast<int>(p)].box; }

// Symbol k (the symbol code 0..5), lit and dimmed, 72 x 48 each.
constexpr int kSymbolCount = 6;
constexpr Box SymbolBox(int k) { return {72 * k, 0, 72 * k + 72, 48}; }
constexpr Box DimSymbolBox(int k) { return {72 * k, 48, 72 * k + 72, 96}; }

// Glyph d (0..9) of a digit strip, and the blank glyph, within the strip.
constexpr int kDigitWidth = 15;
constexpr int kDigitHeight = 20;
constexpr int kBlankGlyph = 10;
constexpr Box GlyphBox(int d) { return {15 * d, 0, 15 * d + 15, 20}; }

// The x edges of the lamps within the JAC lamp and JAC-in lamp pictures.
constexpr std::array<int, 9> kJacLampEdges{0, 12, 33, 51, 72, 91, 109, 129, 148};
constexpr std::array<int, 4> kBigLampEdges{0, 12, 34, 52};

}  // namespace sheet
