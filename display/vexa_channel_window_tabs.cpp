// The tab strip of the channel window: what lies under the pointer, the
// clicks on tabs and paging buttons, and the strip's pixels.
#include <utility>

#include "automap/vexa_bitmap.h"
#include "display/vexa_channel_window.h"

vexa_channel_hit vexa_channel_window::hit_test(int x, int y) const {
  vexa_channel_hit hit;
  // The page button is tested first, then each entry's box before its tab, as the box lies inside
  // the tab, and the placeholder last.
  if (page_button_.contains(x, y)) {
    hit.kind = vexa_channel_hit::page_button;
    return hit;
  }
  for (const auto& entry : entries_) {
    vexa_channel_button& button = *entry->button;
    if (button.box().contains(x, y)) {
      hit.kind = vexa_channel_hit::tab_box;
    } else if (button.contains(x, y)) {
      hit.kind = vexa_channel_hit::tab;
    } else {
      continue;
    }
    hit.entry = entry.get();
    return hit;
  }
  if (placeholder_tab_.contains(x, y)) hit.kind = vexa_channel_hit::placeholder_tab;
  return hit;
}

vexa_image_button* vexa_channel_window::button_of(const vexa_channel_hit& hit) {
  // The button that shows hover for a hit; none for empty space.
  switch (hit.kind) {
    case vexa_channel_hit::page_button:
      return &page_button_;
    case vexa_channel_hit::tab:
      return hit.entry->button.get();
    case vexa_channel_hit::tab_box:
      return &hit.entry->button->box();
    case vexa_channel_hit::placeholder_tab:
      return &placeholder_tab_;
    default:
      return nullptr;
  }
}

std::string vexa_channel_window::tooltip_at(int x, int y) const {
  const vexa_channel_hit hit = hit_test(x, y);
  switch (hit.kind) {
    case vexa_channel_hit::tab:
    case vexa_channel_hit::tab_box:
      return hit.entry->button->tooltip();
    case vexa_channel_hit::placeholder_tab:
      return placeholder_tab_.tooltip();
    default:
      return std::string();
  }
}

void vexa_channel_window::hover(vexa_image_button* button) {
  // An unchanged target sends no leave and enter pair, so moving within one button does nothing.
  if (hovered_ == button) return;
  if (hovered_) hovered_->pointer_leave();
  hovered_ = button;
  if (hovered_) hovered_->pointer_enter();
}

void vexa_channel_window::pointer_left() { hover(nullptr); }

void vexa_channel_window::mouse(const vexa_mouse_event& event) {
  const vexa_channel_hit hit = hit_test(event.x, event.y);
  // Hover follows every event; only left presses and double clicks act, and a placeholder hit does
  // nothing.
  hover(button_of(hit));
  if (event.kind != vexa_mouse_event::left_down && event.kind != vexa_mouse_event::left_dclick) return;
  switch (hit.kind) {
    case vexa_channel_hit::tab:
      click_tab(*hit.entry);
      break;
    case vexa_channel_hit::tab_box:
      click_tab_box(*hit.entry);
      break;
    case vexa_channel_hit::page_button:
      click_page_button();
      break;
    default:
      break;
  }
}

void vexa_channel_window::click_tab(vexa_channel_entry& entry) {
  current_ = &entry;
  // show gives the tab its selected look; clearing the unseen-text mark then stops it turning
  // highlighted once deselected.
  show(shown());
  vexa_channel_button& button = *entry.button;
  if (!button.new_text) return;
  button.new_text = 0;
  button.set_look(button.selected ? vexa_channel_look::selected : vexa_channel_look::plain);
}

void vexa_channel_window::click_tab_box(vexa_channel_entry& entry) {
  // Flips the page and pins the tab with moved so flow_tabs_over_pages leaves it there; layout
  // then reflows the others before show.
  entry.page ^= 1;
  entry.moved = true;
  layout();
  show(shown());
}

// Each page remembers its selected channel.
void vexa_channel_window::click_page_button() {
  page_ ^= 1;
  // Swapping keeps each page's last tab: with A current on page 0 and B on page 1, turning back to
  // 0 restores A, unless A has since left that page, when the page's first tab is taken.
  std::swap(current_, other_current_);
  if (!current_ || current_->page != page_) current_ = first_on_page(page_);
  page_button_.set_label(page_ ? "2" : "1");
  // The label and look show the page now shown, highlighted on page 2.
  page_button_.set_look(page_ ? vexa_channel_look::highlighted : vexa_channel_look::plain);
  layout();
  show(shown());
}

void vexa_channel_window::render(vexa_bitmap& bitmap) {
  bitmap.Clear(vexa_color{0, 0, 0});
  // Tabs draw in list order, then the placeholder and the page button over them.
  for (const auto& entry : entries_) entry->button->render_tab(bitmap);
  placeholder_tab_.render_tab(bitmap);
  page_button_.render(bitmap);
}
