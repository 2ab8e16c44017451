// The base of every custom-drawn pane: a plain toolkit window that owns a
// pixel buffer the size of its client area. The pane draws into the buffer
// in render(); painting only copies the buffer to the screen.
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include <string>

#include "automap/vexa_bitmap.h"

class vexa_embedded_window : public wxWindow {
 public:
  vexa_embedded_window(wxWindow* parent, wxWindowID id, const wxString& name, const wxPoint& position,
                       const wxSize& size);
  ~vexa_embedded_window() override;
  vexa_embedded_window(const vexa_embedded_window&) = delete;
  vexa_embedded_window& operator=(const vexa_embedded_window&) = delete;

  virtual void on_resize(int size_changed);
  virtual void render(vexa_bitmap& bitmap);
  virtual void ui_font_changed() {}
  virtual void theme_changed() {}
  virtual void font_changed() {}
  virtual void border_style_changed() {}

  // Sizes below 1 become 1; -1 keeps a coordinate where it is.
  void set_size(int w, int h);
  void set_position_and_size(int x, int y, int w, int h);
  void resize_to_current() { on_resize(1); }

  // Null clears it. Shown only while tooltips are on for every pane.
  void set_tooltip(const wchar_t* text);
  static void set_tooltips_enabled(bool enabled);
  static bool tooltips_on();
  // A shared font changed: every pane hears of it.
  static void broadcast_font_changed();
  static void broadcast_ui_font_changed();
  static void broadcast_theme_changed();

  // Asks for a repaint without erasing.
  void refresh() { Refresh(false); }

  // Panes never take the keyboard from the input line: a click on one
  // leaves the focus where it is.
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusRecursively() const override { return true; }

  const vexa_bitmap& bitmap() const { return bitmap_; }

 protected:
  bool shows_tooltips_ = true;

 private:
  void apply_tooltip();
  void ensure_bitmap_size(int w, int h);
  void on_paint(wxPaintEvent& event);
  void on_size(wxSizeEvent& event);

  vexa_bitmap bitmap_;
  wxBitmap screen_;  // only where the toolkit cannot take the buffer as it is
  std::wstring tooltip_;
};
