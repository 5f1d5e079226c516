#pragma once
// An off-screen image with its own canvas.
#include <functional>
#include <string>

#include "toolkit/canvas.h"

namespace toolkit {

class TBitmap {
 public:
  // An empty picture that stores pixels (to load a file into, outside a window).
  TBitmap();
  // A picture for a window: it stores pixels as the window's backend does (form.SurfacePixels()).
  explicit TBitmap(PixelStorage pixels);
  TBitmap(PixelStorage pixels, int width, int height);
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  void SetSize(int width, int height);
  int Width() const { return surface_.Width(); }
  int Height() const { return surface_.Height(); }
  TCanvas& Canvas() { return canvas_; }
  const TCanvas& Canvas() const { return canvas_; }
  const Surface& Pixels() const { return surface_; }

  // Called with a file's width and height once its headers are read, before any pixel is; it
  // throws to refuse the picture, so that one of the wrong size costs neither memory nor time.
  using SizeCheck = std::function<void(int width, int height)>;

  // Loads a Windows bitmap file (1, 4, 8, 24 or 32 bits per pixel, uncompressed) and takes its
  // size. Throws Exception naming the file and what is wrong with it, or what check_size throws;
  // a refused file leaves the picture as it was. A picture without pixels reads only the file's
  // header, checking the sizes against the whole file all the same.
  void LoadFromFile(const std::string& path, const SizeCheck& check_size = nullptr);

 private:
  Surface surface_;
  TCanvas canvas_;
};

}  // namespace toolkit
