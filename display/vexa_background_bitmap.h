// The main window's off-screen copy of its background. It grows in steps of
// 256 pixels and never shrinks, and is drawn again only when it must grow or
// the background style or theme changed, so resizing rarely redraws it.
#pragma once

#include <memory>

#include "automap/vexa_bitmap.h"
#include "display/vexa_background_pattern.h"

class vexa_background_bitmap {
 public:
  // Brings the bitmap up to date for a client area of width x height.
  // Returns 1 when it was drawn again, 0 when it was already current.
  int redraw(int width, int height, int style, int theme, const vexa_background_colors& colors);

  // Null before the first redraw.
  const vexa_bitmap* bitmap() const { return bitmap_.get(); }

 private:
  static constexpr int kStep = 256;

  std::unique_ptr<vexa_bitmap> bitmap_;
  int style_ = -1;
  int theme_ = -1;
};
