#pragma once
// The colour of the sheet outside every picture's rectangle (0xRRGGBB). Kept apart from the
// drawing code so that tests can read it without Cairo.
namespace gen {

constexpr unsigned kFillerColour = 0x2E2E36;

}  // namespace gen
