#include "display/vexa_log_export.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/vexa_atomic_file.h"
#include "core/vexa_clock.h"
#include "core/vexa_log.h"
#include "core/vexa_string_buffer.h"
#include "core/vexa_time_text.h"
#include "display/vexa_ansi_palette.h"
#include "display/vexa_textctrl.h"

namespace {

// Colour families in the palette's row order.
constexpr const char* kFamilies[] = {"white", "red", "yellow", "green", "cyan", "blue", "purple"};
constexpr int kFamilyCount = sizeof(kFamilies) / sizeof(kFamilies[0]);

// Writes to a file and remembers the first failure; after it nothing more is
// written, so a full disk does not cost a pass over the whole history.
class checked_output {
 public:
  explicit checked_output(FILE* file) : file_(file) {}
  void put(const char* bytes, size_t length) {
    if (ok_ && length > 0) ok_ = fwrite(bytes, 1, length, file_) == length;
  }
  void put(const char* text) { put(text, strlen(text)); }
  bool ok() const { return ok_; }

 private:
  FILE* file_;
  bool ok_ = true;
};

// The palette row of a colour code, or -1.
int family_of(int color_code) {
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
  static constexpr const char* kShadePrefix[] = {"d", "", "b"};  // dim, normal, bold
  return std::string(kShadePrefix[shade]) + kFamilies[family];
}

std::string class_of(const vexa_textctrl::text_run& run) {
  const int family = family_of(run.color_code);
  if (family < 0) {
    if (log_level > 1) log_printf("error in render_get_html_color() - bad color '%d'?\n", run.color_code);
    return "bogus";
  }
  const int shade = run.attr == kAnsiAttrBold ? 2 : (run.attr != kAnsiAttrDim ? 1 : 0);
  return class_name(family, shade);
}

void write_html_header(checked_output& out) {
  out.put("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n");
  vexa_string_buffer now;
  format_ctime(static_cast<int64_t>(clock_seconds()), now);
  out.put("<html>\n<head>\n<title>Quorvane Logfile - ");
  out.put(now.text());
  out.put("</title>\n");
  out.put("<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\" >\n");
  out.put("<style type=\"text/css\">\n");
  out.put("body     {background-color:#000000}\n");
  // Always the default palette's colours, whatever the display shows.
  const vexa_ansi_palette* palette = default_palette();
  for (int family = 0; family < kFamilyCount; ++family) {
    for (int shade = 0; shade < 3; ++shade) {
      char line[48];
      const int length = snprintf(line, sizeof(line), ".%-8s{color:#%06x}\n", class_name(family, shade).c_str(),
                                  static_cast<unsigned>(palette->colors[family * 3 + shade]) & 0xffffffu);
      out.put(line, static_cast<size_t>(length));
    }
  }
  out.put("</style>\n");
  out.put("</head>\n");
  out.put("<body><pre><tt>\n");
}

void write_escaped(checked_output& out, std::string_view text) {
  size_t plain = 0;
  for (size_t c = 0; c < text.size(); ++c) {
    const char* entity = text[c] == '<' ? "&lt;" : (text[c] == '>' ? "&gt;" : (text[c] == '&' ? "&amp;" : nullptr));
    if (!entity) continue;
    out.put(text.data() + plain, c - plain);
    out.put(entity);
    plain = c + 1;
  }
  out.put(text.data() + plain, text.size() - plain);
}

bool write_html(const vexa_textctrl& history, FILE* file) {
  checked_output out(file);
  write_html_header(out);
  history.for_each_run([&out](const vexa_textctrl::text_run& run) {
    out.put("<span class=\"");
    out.put(class_of(run).c_str());
    out.put("\">");
    write_escaped(out, run.text);
    out.put("</span>");
    return out.ok();
  });
  out.put("\n</tt></pre></body>\n</html>\n");
  return out.ok();
}

bool write_plain_text(const vexa_textctrl& history, FILE* file) {
  checked_output out(file);
  history.for_each_run([&out](const vexa_textctrl::text_run& run) {
    out.put(run.text.data(), run.text.size());
    return out.ok();
  });
  return out.ok();
}

vexa_log_export_result save(const vexa_textctrl& history, const char* path,
                            bool (*write)(const vexa_textctrl&, FILE*)) {
  vexa_atomic_file file(path);
  if (!file.stream()) return kLogNotOpened;
  // Unless committed, the temporary file goes with the object.
  if (!write(history, file.stream())) return kLogNotWritten;
  return file.commit() ? kLogSaved : kLogNotWritten;
}

}  // namespace

vexa_log_export_result render_get_html_color(const vexa_textctrl& history, const char* path) {
  return save(history, path, write_html);
}

vexa_log_export_result render_plain_text(const vexa_textctrl& history, const char* path) {
  return save(history, path, write_plain_text);
}

std::string log_export_report(bool html, vexa_log_export_result result, const char* path) {
  switch (result) {
    case kLogSaved:
      return std::string(html ? "\n\nHTML log saved to file '" : "\n\nPlain text log saved to file '") + path + "'.\n\n";
    case kLogNotOpened:
      return std::string("\n\nError - unable to open file '") + path + "'.\nLogfile was not saved!\n\n";
    case kLogNotWritten:
      break;
  }
  return std::string("\n\nError - unable to write file '") + path + "'.\nLogfile was not saved!\n\n";
}
