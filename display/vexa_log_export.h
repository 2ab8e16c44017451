// A display's history saved as a file the player chose: an HTML page that
// keeps the colours, or plain text. The file is written whole or not at all:
// after any failure nothing is left under the chosen name, and an older file
// of that name is kept as it was.
#pragma once

#include <string>

class vexa_textctrl;

enum vexa_log_export_result { kLogSaved = 0, kLogNotOpened, kLogNotWritten };

// What the display keeps (its scrollback is its history), as colour runs.
vexa_log_export_result render_get_html_color(const vexa_textctrl& history, const char* path);
vexa_log_export_result render_plain_text(const vexa_textctrl& history, const char* path);

// What the display shows after saving path as HTML or as plain text.
std::string log_export_report(bool html, vexa_log_export_result result, const char* path);
