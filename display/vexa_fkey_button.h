// One function-key button: its key label "F1".."F8" in a small font and the
// server's description of the key in the text font, on one line when it
// fits, else on two. A click while logged in sends the key's command
// ("f01".."f08").
#pragma once

#include <string>

#include "display/vexa_fkey_description.h"
#include "display/vexa_image_button.h"

class vexa_button_actions;
class vexa_font;

class vexa_fkey_button : public vexa_image_button {
 public:
  static constexpr size_t kMaxDescription = 400;

  vexa_fkey_button(vexa_button_actions& actions, int number);

  int number() const { return number_; }
  const std::string& command() const { return command_; }
  const std::string& key_label() const { return key_label_; }

  // Empty clears it; cut to 400 characters.
  void set_description(const std::string& description);
  const std::string& description() const { return description_; }
  int has_description() const { return has_description_; }
  // The two lines as the button shows them.
  vexa_description_lines description_lines() const;
  void set_descriptions_shown(bool shown);

  // The small font of the key label and the font of the description; both
  // outlive their use here.
  void set_fonts(const vexa_font* key_font, const vexa_font* text_font);

 protected:
  void clicked() override;
  void build_image(image_slot slot) override;

 private:
  void draw_text(vexa_bitmap& image, const vexa_description_lines& lines, const vexa_color& text) const;

  vexa_button_actions& actions_;
  int number_;
  std::string command_;
  std::string key_label_;
  std::string description_;
  int has_description_ = 0;
  bool descriptions_shown_ = true;
  const vexa_font* key_font_ = nullptr;
  const vexa_font* text_font_ = nullptr;
};
