// SGR ("ESC [ ... m") parameters and the colour state they set. A lone
// parameter reads its digits as hexadecimal nibbles, so "31" is 0x31; a
// parameter list applies each parameter in turn.
#include "core/vexa_log.h"
#include "display/vexa_ansi_palette.h"
#include "display/vexa_ansi_stream.h"

namespace {

constexpr int kForeground = 38;
constexpr int kBackground = 48;
constexpr int kIndexedForm = 5;
constexpr int kTrueColorForm = 2;

// The colour of an xterm 256-colour index from 16 up: a 6x6x6 cube, then 24
// greys. 0 and 8, the blacks, are the only basic colours that come here.
int xterm_rgb(int index) {
  if (index < 16) return index == 8 ? 0x808080 : 0x000000;
  if (index >= 232) {
    const int grey = 8 + 10 * (index - 232);
    return grey << 16 | grey << 8 | grey;
  }
  static const int kLevels[] = {0, 95, 135, 175, 215, 255};
  const int cube = index - 16;
  return kLevels[cube / 36] << 16 | kLevels[cube / 6 % 6] << 8 | kLevels[cube % 6];
}

// The basic colours 1-7 and their bright forms 9-15 are the palette's own
// normal and bold entries; every other index takes the nearest entry.
vexa_palette_choice indexed_color(int index) {
  if (index >= 1 && index <= 7) return {'0' + index, kAnsiAttrNormal};
  if (index >= 9 && index <= 15) return {'0' + index - 8, kAnsiAttrBold};
  return nearest_palette_color(*active_palette(), xterm_rgb(index));
}

int clamped_component(int value) { return value > 255 ? 255 : value; }

}  // namespace

void vexa_ansi_stream::process_ansi_m_code(int value) {
  apply_m_code(value);
  process_color_state_change();
}

void vexa_ansi_stream::apply_m_code(int value) {
  if (value == 0x00) {
    attr_ = kAnsiAttrNormal;
    color_code_ = kAnsiDefaultColor;
  } else if (value == 0x01) {
    attr_ = kAnsiAttrBold;
  } else if (value == 0x02) {
    attr_ = kAnsiAttrDim;
  } else if (value == 0x05) {
    attr_ = kAnsiAttrBlink;
  } else if (value == 0x07) {
    attr_ = kAnsiAttrReverse;
  } else if (value == 0x22) {
    attr_ = kAnsiAttrNormal;
  } else if (value >= 0x31 && value <= 0x37) {
    color_code_ = kAnsiFirstColor + value - 0x31;
  } else if (log_level > 1) {
    log_printf("error in vexa_ansi_display::process_ansi_m_code() - bad value '%d'.\n", value);
  }
}

void vexa_ansi_stream::end_sgr() {
  if (param_count_ == 1) return process_ansi_m_code(params_[0].value);
  for (int i = 0; i < used_params(); ++i) {
    const int decimal = params_[i].decimal;
    if (decimal == kForeground || decimal == kBackground) {
      i = apply_extended_color(i);
    } else {
      apply_m_code(params_[i].value);
    }
  }
  process_color_state_change();
}

// "38;5;n" and "38;2;r;g;b" take the nearest palette colour; the same forms
// after 48 (a background) are read and ignored, as is an unknown form with
// whatever follows it. Returns the index of the last parameter used.
int vexa_ansi_stream::apply_extended_color(int at) {
  const int last = used_params() - 1;
  const int form = at < last ? params_[at + 1].decimal : -1;
  int used;
  vexa_palette_choice choice;
  if (form == kIndexedForm && at + 2 <= last) {
    used = at + 2;
    const int index = params_[used].decimal;
    if (index > 255) return used;
    choice = indexed_color(index);
  } else if (form == kTrueColorForm && at + 4 <= last) {
    used = at + 4;
    const int rgb = clamped_component(params_[at + 2].decimal) << 16 |
                    clamped_component(params_[at + 3].decimal) << 8 | clamped_component(params_[at + 4].decimal);
    choice = nearest_palette_color(*active_palette(), rgb);
  } else {
    return last;
  }
  if (params_[at].decimal == kForeground) apply_palette_choice(choice.color_code, choice.attr);
  return used;
}

// Bold selects the bold entry; a normal entry needs an attribute that shows
// normal text, so bold and dim give way while blink and reverse stay.
void vexa_ansi_stream::apply_palette_choice(int color_code, int attr) {
  color_code_ = color_code;
  if (attr == kAnsiAttrBold) {
    attr_ = kAnsiAttrBold;
  } else if (attr_ == kAnsiAttrBold || attr_ == kAnsiAttrDim) {
    attr_ = kAnsiAttrNormal;
  }
}

void vexa_ansi_stream::process_color_state_change() {
  if (color_code_ != kAnsiDefaultColor && (color_code_ < kAnsiFirstColor || color_code_ > kAnsiLastColor)) {
    if (log_level > 1) {
      log_printf("error in vexa_ansi_display::process_color_state_change() - bad color '%d'?\n", color_code_);
    }
    return;
  }
  const int rgb = palette_color(*active_palette(), attr_, color_code_);
  if (attr_ == applied_attr_ && color_code_ == applied_code_) return;
  surface_.set_codes(attr_, color_code_);
  surface_.set_colors(color_from_rgb(rgb), ansi_background(attr_));
  applied_attr_ = attr_;
  applied_code_ = color_code_;
}

void vexa_ansi_stream::apply_color(int color_code) {
  color_code_ = color_code;
  process_color_state_change();
}

void vexa_ansi_stream::reset_colors() {
  attr_ = kAnsiAttrNormal;
  apply_color('3');
  apply_color('7');
}

void vexa_ansi_stream::set_attrs(int a, int b) {
  process_ansi_m_code(a);
  process_ansi_m_code(b);
}
