// The channel window on screen: this pane is the strip of tabs, and each
// channel's text is a text pane of its own beside it in the same parent,
// made and destroyed as the channel window asks. The channel window itself
// (tabs, pages, which display shows) lives in the model, toolkit-free.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "display/ui/vexa_embedded_window.h"
#include "display/vexa_channel_window.h"
#include "display/vexa_channel_window_host.h"

class vexa_textctrl_window;
class wxMouseEvent;

class vexa_channel_window_pane : public vexa_embedded_window, public vexa_channel_window_host {
 public:
  // The text panes go into parent too; the layout places all of them
  // through channels().set_region().
  vexa_channel_window_pane(wxWindow* parent, const wxString& name);
  ~vexa_channel_window_pane() override;

  vexa_channel_window& channels() { return *channels_; }

  // Once per tick, as the main display's: see vexa_textctrl_window.
  void flush_views(int max_wait_ms);
  // The tab strip or a channel's text pane.
  bool holds(const wxWindow* window) const;

  // vexa_embedded_window
  void render(vexa_bitmap& bitmap) override;
  void ui_font_changed() override;
  void theme_changed() override;

  // vexa_channel_window_host
  void request_repaint() override;
  vexa_channel_display* create_display(const char* name, const char* tooltip) override;
  void destroy_display(vexa_channel_display& display) override;
  void place_display(vexa_channel_display& display, int x, int y, int w, int h) override;
  void show_display(vexa_channel_display& display, bool shown) override;
  void update_display(vexa_channel_display& display) override;
  void place_tab_strip(int x, int y, int w, int h) override;
  void show_tab_strip(bool shown) override;

 private:
  void on_mouse(wxMouseEvent& event);
  void on_leave(wxMouseEvent& event);
  vexa_textctrl_window* window_of(vexa_channel_display& display) const;

  wxWindow* parent_;
  std::map<vexa_channel_display*, vexa_textctrl_window*> windows_;
  std::unique_ptr<vexa_channel_window> channels_;
  std::string tooltip_;
  bool repaint_pending_ = false;
};
