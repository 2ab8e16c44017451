// The tab of one channel in the channel window, with the small paging box at
// its right end that moves the channel to the other page.
#pragma once

#include "display/vexa_button.h"
#include "display/vexa_channel_look.h"
#include "display/vexa_channel_paging_button.h"

struct vexa_channel_entry;

class vexa_channel_button : public vexa_button {
 public:
  // entry is null for the placeholder tab, which has no paging box.
  explicit vexa_channel_button(vexa_channel_entry* entry);

  vexa_channel_entry* entry() const { return entry_; }
  // The tab joins the pane's repaints, and so does its box.
  void join_view(vexa_button_view* view);

  // The room the box takes at the right end of a tab of that height.
  static int box_room(int tab_height) { return tab_height - 2; }
  // The tab and its box at their places: the box square at the right end,
  // the label left of it.
  void place_tab(int x, int y, int width, int height);
  void set_tab_shown(bool shown);
  void set_look(vexa_channel_look look);
  vexa_channel_paging_button& box() { return box_; }
  const vexa_channel_paging_button& box() const { return box_; }
  bool has_box() const { return entry_ != nullptr; }
  // The tab, then its box over it.
  void render_tab(vexa_bitmap& target);

  int new_text = 0;  // text arrived while another tab was shown
  int selected = 0;  // the tab of the shown channel

 protected:
  // A highlighted tab also carries a bar over its label: unread text must
  // stand out in every theme.
  void build_image(image_slot slot) override;

 private:
  vexa_channel_look look_ = vexa_channel_look::plain;
  vexa_channel_entry* entry_;
  vexa_channel_paging_button box_;
};
