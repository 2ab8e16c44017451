// The main window's font choices: one point larger or smaller, and the
// toolkit's font chooser; each is kept with the character.
#include <wx/fontdlg.h>

#include "app/font_size_step.h"
#include "app/ui/vexa_mw.h"
#include "config/tolvik_config.h"
#include "core/vexa_string_buffer.h"
#include "display/ui/vexa_shared_fonts.h"
#include "net/connection_window.h"

void vexa_mw::show_message(const char* text) { ::show_message(*this, text); }

void vexa_mw::step_main_font(int step) {
  const int current = shared_text_font().point_size();
  const int size = stepped_font_size(current, step);
  // When the step yields the current size, nothing is stored or changed.
  if (size == current) return;
  shared_text_font().set_point_size(size);
  main_text_->unlock_scrolling();
  TolvikConfig& config = TolvikConfig::instance();
  // Only the size changes here: the face stored is the one the config already holds.
  config.set_main_font(config.get_font(), size);
}

void vexa_mw::choose_font(bool button_font) {
  vexa_shared_font& shared = button_font ? shared_ui_font() : shared_text_font();
  wxFontData data;
  data.SetInitialFont(shared.font());
  wxFontDialog dialog(this, data);
  if (dialog.ShowModal() != wxID_OK) return;
  const wxFont chosen = dialog.GetFontData().GetChosenFont();
  // A cancelled dialog or an invalid font leaves the shared font and the settings as they were.
  if (!chosen.IsOk()) return;
  shared.set(chosen.GetNativeFontInfoDesc().utf8_str(), chosen.GetPointSize());
  // What is stored is read back from the shared font after set, so the settings hold the
  // description and size that the shared font reports.
  vexa_string_buffer description;
  int size = 0;
  shared.describe(description, &size);
  TolvikConfig& config = TolvikConfig::instance();
  if (button_font) {
    config.set_button_font(description.text(), size);
  } else {
    config.set_main_font(description.text(), size);
  }
}

