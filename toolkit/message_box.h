#pragma once
// The look of the modal message box: the text wrapped to fit, an OK button below it. The window
// system only shows the pixels and reports clicks and keys.
#include <string>
#include <vector>

#include "toolkit/font.h"
#include "toolkit/graphics.h"

namespace toolkit {

class MessageBoxView {
 public:
  explicit MessageBoxView(const std::string& text);

  int Width() const { return width_; }
  int Height() const { return height_; }
  TRect Button() const { return button_; }
  const std::vector<std::string>& Lines() const { return lines_; }

  // Paints the whole box; a pressed button is drawn sunken.
  void Paint(Surface& surface, bool button_pressed) const;

  static TFont TextFont();

 private:
  std::vector<std::string> lines_;
  int line_height_ = 0;
  int width_ = 0, height_ = 0;
  TRect text_area_, button_;
};

}  // namespace toolkit
