// The main window's menu choices: the one handler that hands each id to its
// menu, the File and Help menus' window work (the log file chooser and
// export, the clearing of the scrollback, the quit and disconnect dialogs,
// the help screens) and the web pages of the menus and the logo.
#include <wx/filedlg.h>
#include <wx/numdlg.h>

#include <string>

#include "app/help_menu.h"
#include "app/preferences_menu.h"
#include "app/maps_menu.h"
#include "app/notice_writing.h"
#include "app/ui/vexa_logoff_dialog.h"
#include "app/ui/vexa_mw.h"
#include "app/web_links.h"
#include "config/tolvik_config.h"
#include "core/vexa_browser.h"
#include "display/vexa_log_export.h"
#include "display/vexa_popup_manager.h"

// Every menu's handler takes the ids that are its own.
void vexa_mw::on_menu(wxCommandEvent& event) {
  const int id = event.GetId();
  TolvikConfig& config = TolvikConfig::instance();
  const auto ask_lines = [this](int current) {
    return static_cast<int>(wxGetNumberFromUser("Lines the main window keeps; the oldest go beyond them.", "Lines:",
                                                "Scrollback Lines", current, kScrollbackLinesLeast,
                                                kScrollbackLinesMost, this));
  };
  if (file_menu_choice(*this, id) || preferences_menu_choice(config, id, ask_lines) ||
      themes_menu_choice(*this, config, id) ||
      popups().menu_choice(id) || maps_menu_choice(*this, config, id) || help_menu_choice(*this, logged_in(), id)) {
    return;
  }
  if (find_web_link(id)) {
    open_web_link(id);
  } else {
    event.Skip();
  }
}

void vexa_mw::begin_notice() { ::begin_notice(*this); }

void vexa_mw::run_player_command(const char* text, int echo) { process_command(text, echo, command_origin::player); }

void vexa_mw::show_logoff_dialog(logoff_dialog dialog) {
  vexa_logoff_dialog*& shown = logoff_dialogs_[static_cast<size_t>(dialog)];
  if (!shown) {
    shown = new vexa_logoff_dialog(this, dialog, [this](logoff_dialog chosen, logoff_dialog_button button) {
      logoff_dialog_choice(*this, chosen, button);
    });
  }
  shown->show_centred();
}

void vexa_mw::save_logfile() {
  wxFileDialog chooser(this, "Save Logfile", "", "", "Save as HTML|*.html|Save as Plain Text|*.txt",
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (chooser.ShowModal() != wxID_OK) return;
  const std::string path(chooser.GetPath().utf8_str());
  const bool html = chooser.GetFilterIndex() == 0;
  const vexa_log_export_result result = html ? render_get_html_color(*main_text_, path.c_str())
                                             : render_plain_text(*main_text_, path.c_str());
  main_text_->display_text(log_export_report(html, result, path.c_str()).c_str());
  main_display_refresh();
}

void vexa_mw::clear_scrollback() {
  main_text_->clear_history();
  clear_channels();
}

// A web page: the browser is asked at once; when it refuses, the notice
// comes on the next tick.
void vexa_mw::open_web_link(int id) {
  const web_link* link = find_web_link(id);
  if (!link) return;
  const std::string address = web_link_address(*link);
  if (open_in_browser(address.c_str())) {
    show_message(link->message);
  } else {
    tick_.browser_failed(address.c_str());
  }
}

