// The row of eight function-key buttons. The server labels them with the
// "bf1".."bf8" tags.
#pragma once

#include <memory>

#include "display/vexa_button_group.h"
#include "display/vexa_fkey_button.h"

class vexa_button_actions;
class vexa_font;

class vexa_fkey_manager : public vexa_button_group {
 public:
  static constexpr int kButtons = 8;
  static constexpr int kGap = 3;

  vexa_fkey_manager(vexa_button_view& view, vexa_button_actions& actions);

  // A description of this many characters fits on one line of a key as
  // wide as the row prefers.
  static constexpr int kComfortableChars = 9;

  // Keys of height - 5, three pixels apart, sharing the row's width but
  // never narrower than square.
  void on_resize(int width, int height) override;
  // One font for the key labels and the descriptions alike.
  void set_font(const vexa_font* font) override;
  void set_fonts(const vexa_font* key_font, const vexa_font* text_font);
  // The width of a row this high whose keys fit kComfortableChars of the
  // description font.
  int preferred_width(int height) const;

  // The tag "bf<n>" with its text: the first line describes key n. Numbers
  // 9-12 belong to no key here and are ignored without a word.
  void setup_button(const char* tag, const char* text);
  void set_descriptions_shown(bool shown);
  // Out of the game the keys describe nothing.
  void clear_descriptions();
  int described_keys() const;

  // Numbered 1..8.
  vexa_fkey_button& button(int number) { return *buttons_[number - 1]; }

 private:
  std::unique_ptr<vexa_fkey_button> buttons_[kButtons];
  const vexa_font* text_font_ = nullptr;
};
