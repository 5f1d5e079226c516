#include "toolkit/text.h"

namespace toolkit {

// Placeholder until the font renderer lands: draws nothing.
void DrawText(TCanvas&, const TRect&, const std::string&, const TFont&, TAlignment) {}

std::string ResolveFontFile(const std::string&, bool, bool) { return {}; }

}  // namespace toolkit
