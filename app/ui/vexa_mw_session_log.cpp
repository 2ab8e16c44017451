// The main window's session log: the log taps the main display, is flushed
// on the tick, and is started and stopped from the File menu (a chooser in
// the logs folder) and by "//log".
#include <wx/filedlg.h>

#include <string>

#include "app/ui/vexa_mw.h"
#include "config/vexa_client_system_config.h"
#include "config/vexa_config_directory.h"
#include "core/vexa_clock.h"

void vexa_mw::make_session_log() {
  const char* data = vexa_client_config_directory();
  session_log_ = std::make_unique<session_log_control>(*this, std::string(data ? data : ".") + "/logs");
  main_text_->set_text_tap(&session_log_->tap());
}

std::string vexa_mw::session_log_default_name() {
  return ::session_log_default_name(vexa_client_system_config::instance().session_name(),
                                  static_cast<int64_t>(clock_seconds()), kSessionLogDefaultFormat);
}

void vexa_mw::flush_session_log() { session_log_->flush(); }

void vexa_mw::session_log_command(const char* argument) {
  session_log_->command(argument, session_log_default_name());
}

void vexa_mw::start_session_log() {
  session_log_->make_logs_directory();
  wxFileDialog chooser(this, "Start Session Log", wxString::FromUTF8(session_log_->logs_directory()),
                       wxString::FromUTF8(session_log_default_name()), "Save as HTML|*.html|Save as Plain Text|*.txt",
                       wxFD_SAVE);
  if (chooser.ShowModal() != wxID_OK) return;
  const std::string directory(chooser.GetDirectory().utf8_str());
  const std::string name(chooser.GetFilename().utf8_str());
  const auto chosen = chooser.GetFilterIndex() == 1 ? vexa_session_log::format::plain : vexa_session_log::format::html;
  session_log_->start(directory, name, session_log_format_of(name, chosen));
}

void vexa_mw::stop_session_log() { session_log_->stop(); }

void vexa_mw::session_log_notice(const std::string& text) { show_message(text.c_str()); }
