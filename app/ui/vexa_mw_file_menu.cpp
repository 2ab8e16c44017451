// The main window's File menu: the log file chooser and export, and the
// clearing of the scrollback.
#include <wx/filedlg.h>

#include <string>

#include "app/ui/vexa_mw.h"
#include "display/vexa_channel_window.h"
#include "display/vexa_log_export.h"

// Unlocking first lets the notice appear at the newest line; the colors are reset and a line feed
// puts it on a line of its own.
void vexa_mw::begin_notice() {
  main_text_->unlock_scrolling();
  main_text_->reset_colors();
  main_text_->display_text("\n");
}

void vexa_mw::run_menu_command(const char* text) { process_command(text, 0); }

void vexa_mw::save_logfile() {
  wxFileDialog chooser(this, "Save Logfile", "", "", "Save as HTML|*.html|Save as Plain Text|*.txt",
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (chooser.ShowModal() != wxID_OK) return;
  const std::string path(chooser.GetPath().utf8_str());
  // Filter index 0 is the first entry of the filter string, HTML; any other index writes plain
  // text.
  const bool html = chooser.GetFilterIndex() == 0;
  const vexa_log_export_result result = html ? render_get_html_color(main_text_->stream(), path.c_str())
                                             : render_plain_text(main_text_->stream(), path.c_str());
  main_text_->display_text(log_export_report(html, result, path.c_str()).c_str());
  main_display_refresh();
}

void vexa_mw::clear_scrollback() {
  main_text_->clear_history();
  channels().clear_channels();
}

// Ids this menu does not take are skipped on, so other handlers still get them.
void vexa_mw::on_file_menu(wxCommandEvent& event) {
  if (!file_menu_choice(*this, event.GetId())) event.Skip();
}
