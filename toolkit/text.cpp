#include "toolkit/text.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace toolkit {
namespace {

// Windows font names that fontconfig on a Linux desktop has no alias for.
struct FontAlias {
  const char* windows_name;
  const char* family;
};
constexpr FontAlias kFontAliases[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ ゴシック", "IPAGothic"},
};

// A font file and what fontconfig could not give of the requested style, which the renderer then
// makes up (IPAPGothic has neither a bold nor an italic face).
struct FontChoice {
  std::string file;
  int index = 0;
  bool fake_bold = false;
  bool fake_italic = false;
};

bool IsAscii(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

FontChoice MatchFont(const std::string& name, bool bold, bool italic) {
  std::string family = name;
  for (const FontAlias& alias : kFontAliases)
    if (name == alias.windows_name) family = alias.family;

  FontChoice choice;
  if (!FcInit()) return choice;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return choice;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // A Japanese name wants a font that has the Japanese characters, should the family be missing.
  if (!IsAscii(name)) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return choice;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
    choice.file = reinterpret_cast<const char*>(file);
  int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) choice.index = index;
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(match, FC_SLANT, 0, &slant);
  // fontconfig's own answer to a missing bold or italic face is a note to embolden or slant the
  // regular one, which is left to the renderer.
  FcBool embolden = FcFalse;
  FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
  FcMatrix* matrix = nullptr;
  const bool slanted = FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix && matrix->xy != 0;
  choice.fake_bold = bold && (weight < FC_WEIGHT_DEMIBOLD || embolden);
  choice.fake_italic = italic && (slant == FC_SLANT_ROMAN || slanted);
  FcPatternDestroy(match);
  return choice;
}

const FontChoice& ChooseFont(const std::string& name, bool bold, bool italic) {
  static std::mutex mutex;
  static std::map<std::tuple<std::string, bool, bool>, FontChoice> chosen;
  std::lock_guard lock(mutex);
  const auto key = std::make_tuple(name, bold, italic);
  auto it = chosen.find(key);
  if (it == chosen.end()) it = chosen.emplace(key, MatchFont(name, bold, italic)).first;
  return it->second;
}

// FreeType's library object is shared by every font: opening and closing fonts take turns.
std::mutex& FontLibraryMutex() {
  static std::mutex mutex;
  return mutex;
}

bool TtfReady() {
  static const bool ready = [] {
    std::lock_guard lock(FontLibraryMutex());
    return TTF_Init() == 0;
  }();
  return ready;
}

// Open fonts of the calling thread, a cache private to this file: a FreeType face must not be
// used by two threads at once, and drawing text needs nothing else that is shared.
class FontCache {
 public:
  ~FontCache() {
    std::lock_guard lock(FontLibraryMutex());
    for (auto& [key, font] : fonts_)
      if (font) TTF_CloseFont(font);
  }

  TTF_Font* Get(const TFont& font) {
    if (font.Height <= 0 || !TtfReady()) return nullptr;
    const FontChoice& choice = ChooseFont(font.Name, font.Bold, font.Italic);
    if (choice.file.empty()) return nullptr;
    const int style = (choice.fake_bold ? TTF_STYLE_BOLD : 0) | (choice.fake_italic ? TTF_STYLE_ITALIC : 0);
    const auto key = std::make_tuple(choice.file, choice.index, font.Height, style);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* opened = nullptr;
    {
      std::lock_guard lock(FontLibraryMutex());
      // At 72 dots per inch a point is a pixel: the font's em is Height pixels.
      opened = TTF_OpenFontIndexDPI(choice.file.c_str(), font.Height, choice.index, 72, 72);
    }
    if (opened) TTF_SetFontStyle(opened, style);
    fonts_.emplace(key, opened);  // a font that fails to open is not tried again
    return opened;
  }

 private:
  std::map<std::tuple<std::string, int, int, int>, TTF_Font*> fonts_;
};

TTF_Font* OpenFont(const TFont& font) {
  thread_local FontCache cache;
  return cache.Get(font);
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// Length in bytes of the UTF-8 sequence that starts with byte c.
size_t Utf8Length(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string ResolveFontFile(const std::string& name, bool bold, bool italic) {
  return ChooseFont(name, bold, italic).file;
}

TextExtent MeasureText(const std::string& text, const TFont& font) {
  TextExtent extent;
  TTF_Font* f = OpenFont(font);
  if (!f) return extent;
  if (text.empty()) {
    extent.height = TTF_FontHeight(f);
    return extent;
  }
  if (TTF_SizeUTF8(f, text.c_str(), &extent.width, &extent.height) != 0) return {};
  return extent;
}

void DrawText(TCanvas& canvas, const TRect& rect, const std::string& text, const TFont& font, TAlignment alignment) {
  const Surface* target = canvas.Target();
  if (text.empty() || !target || !target->HasPixels() || rect.IsEmpty()) return;
  TTF_Font* f = OpenFont(font);
  if (!f) return;
  // Rendered white: the alpha channel carries the coverage, the colour is the font's.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> image(TTF_RenderUTF8_Blended(f, text.c_str(), {255, 255, 255, 255}));
  if (!image || SDL_LockSurface(image.get()) != 0) return;
  int x0 = rect.Left;
  if (alignment == TAlignment::taRightJustify) x0 = rect.Right - image->w;
  if (alignment == TAlignment::taCenter) x0 = rect.Left + (rect.Width() - image->w) / 2;
  const int y0 = rect.Top + (rect.Height() - image->h) / 2;
  const TRect area = rect.Intersect({x0, y0, x0 + image->w, y0 + image->h});
  const SDL_PixelFormat* format = image->format;
  for (int y = area.Top; y < area.Bottom; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(image->pixels) +
                                                        static_cast<size_t>(y - y0) * image->pitch);
    for (int x = area.Left; x < area.Right; ++x) {
      const uint32_t pixel = row[x - x0];
      const auto alpha = static_cast<uint8_t>((pixel & format->Amask) >> format->Ashift);
      canvas.BlendPixel(x, y, font.Color, alpha);
    }
  }
  SDL_UnlockSurface(image.get());
}

std::vector<std::string> WrapText(const std::string& text, const TFont& font, int max_width) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string paragraph = text.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    std::string line;
    size_t last_blank = std::string::npos;  // in line
    for (size_t i = 0; i < paragraph.size();) {
      const size_t n = std::min(Utf8Length(static_cast<unsigned char>(paragraph[i])), paragraph.size() - i);
      const std::string ch = paragraph.substr(i, n);
      i += n;
      if (line.empty() && ch == " ") continue;
      if (!line.empty() && MeasureText(line + ch, font).width > max_width) {
        if (last_blank != std::string::npos && ch != " ") {
          lines.push_back(line.substr(0, last_blank));
          line = line.substr(last_blank + 1);
        } else {
          lines.push_back(line);
          line.clear();
        }
        last_blank = std::string::npos;
        if (ch == " ") continue;
      }
      if (ch == " ") last_blank = line.size();
      line += ch;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace toolkit
