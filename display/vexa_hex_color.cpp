/*
 * Turns six hex digits into a colour. GetColorFromHexString first checks that six characters
 * exist, so it never reads past a shorter string's end, then converts each with hex_digit. Either
 * failure logs and returns black. "1A80ff" gives 26, 128, 255.
 */
#include "display/vexa_hex_color.h"

#include "core/vexa_log.h"

namespace {

// -1 marks a character that is not a hex digit.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

vexa_color GetColorFromHexString(const char* text) {
  const vexa_color black{0, 0, 0};
  int digits[6];
  for (int i = 0; i < 6; ++i) {
    if (!text || !text[i]) {
      if (log_level > 1) log_printf("Warning in vexa_textctrl::GetColorFromHexString() - string too short.\n");
      return black;
    }
  }
  for (int i = 0; i < 6; ++i) {
    digits[i] = hex_digit(text[i]);
    if (digits[i] < 0) {
      if (log_level > 1) {
        log_printf("Warning in vexa_textctrl::GetColorFromHexString() - string doesn't appear to be hex.\n");
      }
      return black;
    }
  }
  return vexa_color{digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]};
}
