// Sees what a display is given as it arrives: its text and the codes of the
// colour it is shown in (the session log keeps the main display this way).
#pragma once

class vexa_text_tap {
 public:
  virtual ~vexa_text_tap() = default;
  // Single-byte text in the colour the last codes named.
  virtual void tapped_text(const char* text) = 0;
  virtual void tapped_codes(int attr, int color_code) = 0;
};
