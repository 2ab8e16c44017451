// A button with a text label, its images drawn from the current button theme:
// the active colour set (style 1) or the inactive one (style 0).
#pragma once

#include <string>

#include "display/vexa_image_button.h"

class vexa_font;

class vexa_button : public vexa_image_button {
 public:
  static constexpr size_t kMaxLabel = 400;

  vexa_button() { set_has_hover_images(true, true); }

  // Cut to 400 characters.
  void set_label(const std::string& label);
  const std::string& label() const { return label_; }
  void set_style(int style);
  int style() const { return style_; }
  // The font outlives its use here; without one no label is drawn.
  void set_font(const vexa_font* font);
  // The label keeps clear of this many pixels at the right end (where
  // something is drawn over the button).
  void set_label_inset(int right);

 protected:
  void build_image(image_slot slot) override;

 private:
  std::string label_;
  int style_ = 1;
  int label_inset_ = 0;
  const vexa_font* font_ = nullptr;
};
