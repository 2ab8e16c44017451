/*
 * Holds the text and UI fonts as function-local statics, each made on first use. Each one caches
 * glyph images built from its font and calls its broadcast function whenever the font or compact
 * mode changes.
 */
#include "display/ui/vexa_shared_fonts.h"

#include "core/vexa_string_buffer.h"
#include "display/ui/vexa_embedded_window.h"
#include "display/ui/vexa_wx_glyph_source.h"

const wxFont& vexa_shared_font::font() {
  if (!font_.IsOk()) {
    font_ = wxFont(kDefaultPointSize, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
  }
  return font_;
}

const vexa_font& vexa_shared_font::glyphs() {
  // Glyphs are built again from the current font after changed() has dropped them.
  if (!glyphs_) glyphs_ = std::make_unique<vexa_font>(vexa_wx_glyph_source(font()));
  return *glyphs_;
}

void vexa_shared_font::set_compact(bool compact) {
  if (compact_ == compact) return;
  compact_ = compact;
  // Compact mode leaves the glyphs as they are and only broadcasts.
  broadcast_();
}

void vexa_shared_font::set(const char* description, int point_size) {
  wxFont parsed;
  if (description && *description && parsed.SetNativeFontInfoUserDesc(wxString::FromUTF8(description)) &&
      parsed.IsOk()) {
    font_ = parsed;
  } else {
    font();  // the current font, made first if it is not yet
  }
  if (point_size > 0) font_.SetPointSize(point_size);
  // Runs even when nothing parsed and the size was below 1, so listeners are told and the glyphs
  // are rebuilt anyway.
  changed();
}

void vexa_shared_font::set_point_size(int point_size) { set(nullptr, point_size); }

void vexa_shared_font::describe(vexa_string_buffer_base& description, int* point_size) {
  description.clear().append(font().GetNativeFontInfoUserDesc().utf8_str());
  if (point_size) *point_size = font().GetPointSize();
}

void vexa_shared_font::changed() {
  glyphs_.reset();
  broadcast_();
}

vexa_shared_font& shared_text_font() {
  static vexa_shared_font text_font(&vexa_embedded_window::broadcast_font_changed);
  return text_font;
}

vexa_shared_font& shared_ui_font() {
  static vexa_shared_font ui_font(&vexa_embedded_window::broadcast_ui_font_changed);
  return ui_font;
}
