/*
 * Builds the HTML log page. The header writes a style sheet with one class for each palette family
 * and shade. Each span maps a run's attribute and colour code to one of those class names and
 * escapes the run's text. Both functions append to the caller's string, so a log can be written
 * out piece by piece.
 */
#include "display/vexa_log_html.h"

#include <cstdint>
#include <cstdio>

#include "core/vexa_clock.h"
#include "core/vexa_log.h"
#include "core/vexa_string_buffer.h"
#include "core/vexa_time_text.h"
#include "display/vexa_ansi_palette.h"

namespace {

// Colour families in the palette's row order.
constexpr const char* kFamilies[] = {"white", "red", "yellow", "green", "cyan", "blue", "purple"};
constexpr int kFamilyCount = sizeof(kFamilies) / sizeof(kFamilies[0]);

// The palette row of a colour code, or -1.
int family_of(int color_code) {
  // The default colour and '7' share the white row. For example, '3' gives row 2, named yellow.
  switch (color_code) {
    case kAnsiDefaultColor:
    case '7':
      return 0;
    case '1':
      return 1;
    case '3':
      return 2;
    case '2':
      return 3;
    case '6':
      return 4;
    case '4':
      return 5;
    case '5':
      return 6;
    default:
      return -1;
  }
}

std::string class_name(int family, int shade) {
  // shade indexes this table: 0 gives "dwhite", 1 gives "white" and 2 gives "bwhite". These match
  // the header's three classes for each family.
  static constexpr const char* kShadePrefix[] = {"d", "", "b"};  // dim, normal, bold
  return std::string(kShadePrefix[shade]) + kFamilies[family];
}

std::string class_of(int attr, int color_code) {
  const int family = family_of(color_code);
  if (family < 0) {
    if (log_level > 1) log_printf("error in render_get_html_color() - bad color '%d'?\n", color_code);
    return "bogus";
  }
  // Bold gives shade 2, dim gives 0, and every other attribute gives 1. For example, dim with code
  // '1' yields class "dred".
  const int shade = attr == kAnsiAttrBold ? 2 : (attr != kAnsiAttrDim ? 1 : 0);
  return class_name(family, shade);
}

void append_escaped(std::string& out, std::string_view text) {
  size_t plain = 0;
  for (size_t c = 0; c < text.size(); ++c) {
    // Only <, > and & are replaced. The plain characters before each one are copied in one append,
    // starting at plain.
    const char* entity = text[c] == '<' ? "&lt;" : (text[c] == '>' ? "&gt;" : (text[c] == '&' ? "&amp;" : nullptr));
    if (!entity) continue;
    out.append(text.data() + plain, c - plain);
    out.append(entity);
    plain = c + 1;
  }
  // Copies the tail after the last entity, or the whole text when there was none.
  out.append(text.data() + plain, text.size() - plain);
}

}  // namespace

void append_log_html_header(std::string& out) {
  out.append("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n");
  vexa_string_buffer now;
  format_ctime(static_cast<int64_t>(clock_seconds()), now);
  out.append("<html>\n<head>\n<title>Quorvane Logfile - ");
  out.append(now.text());
  out.append("</title>\n");
  out.append("<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\" >\n");
  out.append("<style type=\"text/css\">\n");
  out.append("body     {background-color:#000000}\n");
  // Always the default palette's colours, whatever the display shows.
  const vexa_ansi_palette* palette = default_palette();
  for (int family = 0; family < kFamilyCount; ++family) {
    for (int shade = 0; shade < 3; ++shade) {
      char line[48];
      const int length = snprintf(line, sizeof(line), ".%-8s{color:#%06x}\n", class_name(family, shade).c_str(),
                                  static_cast<unsigned>(palette->colors[family * 3 + shade]) & 0xffffffu);
      out.append(line, static_cast<size_t>(length));
    }
  }
  out.append("</style>\n");
  out.append("</head>\n");
  out.append("<body><pre><tt>\n");
}

void append_log_html_span(std::string& out, int attr, int color_code, std::string_view text) {
  out.append("<span class=\"");
  out.append(class_of(attr, color_code));
  out.append("\">");
  append_escaped(out, text);
  out.append("</span>");
}
