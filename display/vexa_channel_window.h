// The tabbed channel window: one tab per chat channel, made the first time
// the channel speaks, plus "(all)", pinned first, which collects every
// channel. Tabs are spread over two pages; the page button shows the other
// page, and the small box on a tab moves its channel there. Tabs with unseen
// text are highlighted.
//
// The model is toolkit-free. It draws the tab strip itself (render, in strip
// coordinates) and asks its host for the channels' text displays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "display/vexa_channel_button.h"
#include "display/vexa_channel_display.h"
#include "display/vexa_channel_paging_button.h"
#include "display/vexa_mouse_event.h"
#include "display/vexa_transparent_window.h"

class vexa_bitmap;
class vexa_font;
class vexa_channel_window_host;

struct vexa_channel_entry {
  static constexpr size_t kMaxName = 39;  // longer names are cut

  std::string name;
  std::unique_ptr<vexa_channel_button> button;
  vexa_channel_display* display = nullptr;  // the host's
  int page = 0;  // 0 or 1
  // Put on its page by the player (the box): it stays there. Other tabs
  // flow over the pages by the room they need.
  bool moved = false;
};

// What lies under a point of the tab strip.
struct vexa_channel_hit {
  enum kind_t { none, tab, tab_box, page_button, placeholder_tab } kind = none;
  vexa_channel_entry* entry = nullptr;  // tab and tab_box only
};

class vexa_channel_window : public vexa_transparent_window {
 public:
  // The server can name any number of channels: past this many tabs
  // ("(all)" included) a new channel's text goes to "(all)" only.
  static constexpr size_t kMaxTabs = 32;
  // A label of up to this many characters shows whole while the strip has
  // the room; longer ones are cut on the tab (the tooltip has the name).
  static constexpr size_t kWholeLabel = 12;
  static constexpr int kTabGap = 2;

  // Makes the placeholder display through the host, which outlives the
  // window and keeps every display: the window deletes none when it goes.
  explicit vexa_channel_window(vexa_channel_window_host& host);
  vexa_channel_window(const vexa_channel_window&) = delete;
  vexa_channel_window& operator=(const vexa_channel_window&) = delete;

  // The labels' font, which also sizes the tabs; it outlives its use here.
  void set_font(const vexa_font* font);
  void theme_changed();

  // Tilde-coded text for a channel and for "(all)"; a null or empty
  // channel name sends it to "(all)" only.
  void display_tilde_text(const char* channel, const char* text, int length);
  // Deletes every channel, "(all)" included; the placeholders show again.
  void clear_channels();
  // Before a batch of received text, and after it: repaint the displays
  // that received some.
  void clear_new_text_flags();
  void refresh_new_text();
  // The shown channel's display, else the placeholder's (null only when the
  // host could not make one).
  vexa_channel_display* current_display();

  // vexa_transparent_window
  void show(int on) override;
  void layout() override;

  // The tab strip: hit-testing, the pointer, and its pixels.
  vexa_channel_hit hit_test(int x, int y) const;
  std::string tooltip_at(int x, int y) const;
  void mouse(const vexa_mouse_event& event);
  void pointer_left();
  void render(vexa_bitmap& bitmap);

  void click_tab(vexa_channel_entry& entry);
  void click_tab_box(vexa_channel_entry& entry);
  void click_page_button();

  // State, for the pane and for tests.
  const std::vector<std::unique_ptr<vexa_channel_entry>>& entries() const { return entries_; }
  vexa_channel_entry* find_entry(const char* name) const;
  vexa_channel_entry* current() const { return current_; }
  vexa_channel_entry* other_current() const { return other_current_; }
  vexa_channel_entry* all_entry() const { return all_entry_; }
  int page() const { return page_; }
  int tab_height() const { return tab_height_; }
  vexa_channel_paging_button& page_button() { return page_button_; }
  vexa_channel_button& placeholder_tab() { return placeholder_tab_; }
  vexa_channel_display* placeholder_display() { return placeholder_display_; }

 private:
  vexa_channel_entry* create_entry(const char* name, bool all);
  vexa_channel_entry* channel_entry(const char* channel);
  void insert_sorted(std::unique_ptr<vexa_channel_entry> entry, bool all);
  void mark_new_text(vexa_channel_entry& entry);
  vexa_channel_entry* first_on_page(int page) const;
  int natural_tab_width(const vexa_channel_button& tab) const;
  int strip_width() const;
  void flow_tabs_over_pages();
  void hover(vexa_image_button* button);
  vexa_image_button* button_of(const vexa_channel_hit& hit);
  template <typename Fn>
  void for_each_button(Fn fn);

  vexa_channel_window_host& host_;
  const vexa_font* font_ = nullptr;

  std::vector<std::unique_ptr<vexa_channel_entry>> entries_;  // "(all)" first, then by name
  vexa_channel_entry* current_ = nullptr;
  vexa_channel_entry* other_current_ = nullptr;
  vexa_channel_entry* all_entry_ = nullptr;
  int page_ = 0;
  int tab_height_ = 4;

  vexa_channel_paging_button page_button_;
  vexa_channel_button placeholder_tab_{nullptr};
  vexa_channel_display* placeholder_display_ = nullptr;
  vexa_image_button* hovered_ = nullptr;
};
