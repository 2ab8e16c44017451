/*
 * Reads and writes the system clipboard as Unicode text. Opening is retried, and the text size is
 * bounded in both directions.
 */
#include "display/ui/vexa_clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "core/utf8_wide.h"
#include "core/vexa_log.h"

namespace {

constexpr int kOpenAttempts = 300;
constexpr int kAttemptGapMs = 10;
constexpr size_t kMaxTextBytes = 500000;

bool open_clipboard() {
  // A failed attempt is expected: the toolkit must not report each one.
  wxLogNull quiet;
  // Up to 300 tries 10 ms apart, so a clipboard held by another program is waited on for about 3
  // seconds before this gives up.
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    if (wxTheClipboard->Open()) return true;
    wxMilliSleep(kAttemptGapMs);
  }
  return false;
}

// The text passes through UTF-8 with kMaxTextBytes as the bound, then back to wide characters.
std::wstring bounded(const std::wstring& text) { return utf8_to_wide(wide_to_utf8(text, kMaxTextBytes)); }

}  // namespace

int get_clipboard_data(std::wstring& out) {
  // Checked before opening, so a clipboard without text returns 0 without the retry wait.
  if (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && !wxTheClipboard->IsSupported(wxDF_TEXT)) return 0;
  if (!open_clipboard()) {
    if (log_level > 1) log_printf("Error in get_clipboard_data(), unable to open clipboard.\n");
    return 0;
  }
  wxTextDataObject data;
  const bool got = wxTheClipboard->GetData(data);
  // Closed before the result is examined, so a failed read still releases the clipboard.
  wxTheClipboard->Close();
  if (!got) return 0;
  out = bounded(data.GetText().ToStdWstring());
  return 1;
}

void set_clipboard_data(const std::wstring& text) {
  if (!open_clipboard()) {
    if (log_level > 1) log_printf("Error in set_clipboard_data(), unable to open clipboard.\n");
    return;
  }
  // The clipboard owns the data object from here.
  wxTheClipboard->SetData(new wxTextDataObject(wxString(bounded(text))));
  wxTheClipboard->Close();
}
