/*
 * Keeps the channel entries, each a tab button with a display made by the host, and decides which
 * page and tab are shown. Incoming text passes through display_tilde_text, which makes entries on
 * first use and marks unseen text on tabs not shown. Changes to entries or the page are followed
 * by layout, which sizes tabs from the font and flows them over the two pages, and then by
 * show(shown()), which sets each display's visibility and each tab's look. The host owns the
 * displays; the window only asks it to make, place, show, update and destroy them.
 */
#include "display/vexa_channel_window.h"

#include <algorithm>

#include "automap/vexa_bitmap.h"
#include "core/vexa_log.h"
#include "display/vexa_channel_window_host.h"

namespace {

// The combined tab's name; find_entry skips that entry, so a channel with this name gets its own
// tab.
constexpr const char* kAllName = "(all)";
// Only this 18-character sample's text height is used, to set the tab height.
constexpr const char* kTabWidthSample = "123456789012345678";
// Room on either side of a label.
constexpr int kLabelPadding = 4;

}  // namespace

vexa_channel_window::vexa_channel_window(vexa_channel_window_host& host) : host_(host) {
  page_button_.set_label("1");
  page_button_.set_look(vexa_channel_look::plain);
  page_button_.set_view(&host_);
  placeholder_tab_.set_label("(no channel)");
  placeholder_tab_.set_tooltip(
      "There are no channels to display yet. When there are,\nuse the buttons here to switch between channels.");
  placeholder_tab_.set_look(vexa_channel_look::plain);
  placeholder_tab_.join_view(&host_);
  // The host may give no display; later code checks placeholder_display_ before using it.
  placeholder_display_ = host_.create_display(
      "Blank Channel Tab", "There are no channels to display yet. When\nthere are, they will be displayed here.");
  if (placeholder_display_) {
    placeholder_display_->set_button(&placeholder_tab_);
    placeholder_display_->display_text(
        " \n(Tabbed channel window - messages from other players will appear here.)\n");
  } else if (log_level > 0) {
    log_printf("Error in vexa_channel_window::vexa_channel_window(), no placeholder display.\n");
  }
  layout();
  show(shown());
}

// Visits every button the window draws, boxes included, so a font or theme change reaches all of
// them.
template <typename Fn>
void vexa_channel_window::for_each_button(Fn fn) {
  fn(page_button_);
  fn(placeholder_tab_);
  fn(placeholder_tab_.box());
  for (const auto& entry : entries_) {
    fn(*entry->button);
    fn(entry->button->box());
  }
}

void vexa_channel_window::set_font(const vexa_font* font) {
  font_ = font;
  for_each_button([font](vexa_button& button) { button.set_font(font); });
  layout();
}

void vexa_channel_window::theme_changed() {
  // Marks each button's images stale so they are rebuilt in the new theme's colours.
  for_each_button([](vexa_button& button) { button.images_stale(); });
}

void vexa_channel_window::display_tilde_text(const char* channel, const char* text, int length) {
  // "(all)" is made on the first text, before any channel entry.
  if (!all_entry_) all_entry_ = create_entry(kAllName, true);
  if (!all_entry_) {
    if (log_level > 0) log_printf("Error in vexa_channel_window::display_tilde_text(), null 'all' channel?\n");
    return;
  }
  // A null, empty or over-limit channel yields no entry; its text still reaches "(all)".
  vexa_channel_entry* entry = channel_entry(channel);
  if (entry) {
    entry->display->xdisplay_tilde_text(text, length);
    // The shown tab never gets a new-text mark; other tabs keep theirs until clicked.
    if (entry != current_) mark_new_text(*entry);
  }
  all_entry_->display->xdisplay_tilde_text(text, length);
  if (all_entry_ != current_) mark_new_text(*all_entry_);
}

// The "(all)" tab is never found by name: a channel called "(all)" has a tab
// of its own.
vexa_channel_entry* vexa_channel_window::find_entry(const char* name) const {
  // Names are cut to kMaxName (39) characters as create_entry stores them, so a 50-character name
  // finds its stored 39-character prefix.
  const std::string cut = std::string(name).substr(0, vexa_channel_entry::kMaxName);
  for (const auto& entry : entries_) {
    if (entry.get() != all_entry_ && entry->name == cut) return entry.get();
  }
  return nullptr;
}

vexa_channel_entry* vexa_channel_window::channel_entry(const char* channel) {
  if (!channel || !*channel) return nullptr;
  vexa_channel_entry* found = find_entry(channel);
  if (found) return found;
  // kMaxTabs counts "(all)" too: with 32 entries, a 33rd channel's text goes to "(all)" only.
  if (entries_.size() >= kMaxTabs) {
    if (log_level > 1) {
      log_printf("Warning in vexa_channel_window::display_tilde_text(), %d tabs already, channel '%.39s' shown in "
                 "'(all)' only.\n",
                 static_cast<int>(entries_.size()), channel);
    }
    return nullptr;
  }
  return create_entry(channel, false);
}

vexa_channel_entry* vexa_channel_window::create_entry(const char* name, bool all) {
  auto entry = std::make_unique<vexa_channel_entry>();
  entry->name = std::string(name).substr(0, vexa_channel_entry::kMaxName);
  // A new tab starts on the current page; flow_tabs_over_pages reassigns it at layout because it
  // is not moved.
  entry->page = page_;
  const std::string tooltip =
      all ? "Display of all channels combined." : "Tabbed display for channel '" + entry->name + "'.";
  entry->display = host_.create_display(entry->name.c_str(), tooltip.c_str());
  // Without a display the entry is dropped and null returned, so callers treat the channel as
  // absent.
  if (!entry->display) {
    if (log_level > 0) log_printf("Error in vexa_channel_window::create_entry(), no display for '%s'.\n", entry->name.c_str());
    return nullptr;
  }
  entry->button = std::make_unique<vexa_channel_button>(entry.get());
  vexa_channel_button& button = *entry->button;
  button.set_label(entry->name);
  button.set_tooltip(tooltip);
  button.set_font(font_);
  button.box().set_font(font_);
  button.set_look(vexa_channel_look::plain);
  button.set_tab_shown(false);
  button.join_view(&host_);
  // The display points back to its tab for border drawing; clear_channels unhooks it before the
  // display is destroyed.
  entry->display->set_button(&button);
  const std::string greeting = all ? " \nTabbed display for all channels combined."
                                   : " \nTabbed display for channel '" + entry->name + "'.";
  entry->display->display_text(greeting.c_str());

  vexa_channel_entry* made = entry.get();
  insert_sorted(std::move(entry), all);
  if (!current_) {
    current_ = made;
    button.selected = 1;
  }
  layout();
  show(shown());
  return made;
}

// By name in byte order, after "(all)", which is always first.
void vexa_channel_window::insert_sorted(std::unique_ptr<vexa_channel_entry> entry, bool all) {
  // Placed before the first greater name in std::string order, after a leading "(all)", so equal
  // names keep arrival order; "(all)" itself goes to the front.
  auto at = entries_.begin();
  if (!all) {
    if (all_entry_ && at != entries_.end() && at->get() == all_entry_) ++at;
    const std::string& name = entry->name;
    at = std::find_if(at, entries_.end(), [&name](const auto& e) { return e->name > name; });
  }
  entries_.insert(at, std::move(entry));
}

void vexa_channel_window::mark_new_text(vexa_channel_entry& entry) {
  vexa_channel_button& button = *entry.button;
  // Only the first unseen line changes the look; later ones return here.
  if (button.new_text) return;
  button.new_text = 1;
  // A selected tab keeps the selected look; show turns it highlighted once another tab is chosen.
  button.set_look(button.selected ? vexa_channel_look::selected : vexa_channel_look::highlighted);
}

// Every pointer into the list goes with it: the paging click, show() and the
// keys that scroll the current display would use them after the clear.
void vexa_channel_window::clear_channels() {
  // Dropping the hover first keeps hovered_ from pointing into a deleted button.
  hover(nullptr);
  for (const auto& entry : entries_) {
    entry->display->set_button(nullptr);
    host_.destroy_display(*entry->display);
  }
  entries_.clear();
  current_ = nullptr;
  other_current_ = nullptr;
  all_entry_ = nullptr;
  layout();
  show(shown());
}

void vexa_channel_window::clear_new_text_flags() {
  for (const auto& entry : entries_) entry->display->clear_new_text();
}

void vexa_channel_window::refresh_new_text() {
  for (const auto& entry : entries_) {
    if (entry->display->has_new_text()) host_.update_display(*entry->display);
  }
}

vexa_channel_display* vexa_channel_window::current_display() {
  return current_ ? current_->display : placeholder_display_;
}

vexa_channel_entry* vexa_channel_window::first_on_page(int page) const {
  for (const auto& entry : entries_) {
    if (entry->page == page) return entry.get();
  }
  return nullptr;
}

// A tab as wide as its label (up to kWholeLabel characters) and its box: a
// whole label of that length reads at the default window size.
int vexa_channel_window::natural_tab_width(const vexa_channel_button& tab) const {
  int w = 0;
  int h = 0;
  // Only the first 12 characters are measured: with text 60 wide and tab height 20, the width is 8
  // + 60 + 18 = 86; with no font the text counts 0.
  const std::string label = tab.label().substr(0, kWholeLabel);
  if (font_) vexa_bitmap::GetTextExtent(*font_, label.c_str(), w, h);
  return 2 * kLabelPadding + w + (tab.has_box() ? vexa_channel_button::box_room(tab_height_) : 0);
}

int vexa_channel_window::strip_width() const {
  // Leaves tab_height_ + 1 pixels at the right for the page button; the floor of 1 keeps the share
  // division in layout safe in a tiny window.
  return std::max(w() - tab_height_ - 1, 1);
}

// Tabs the player has not moved fill the first page in order and go on to
// the second when it is full; a moved tab stays where it was put. A page is
// never left empty for want of room: its first tab goes there anyway.
void vexa_channel_window::flow_tabs_over_pages() {
  const int room = strip_width();
  int used[2] = {0, 0};
  for (const auto& entry : entries_) {
    // Moved tabs reserve their room first, so unmoved tabs fill around them.
    if (entry->moved) used[entry->page] += natural_tab_width(*entry->button) + kTabGap;
  }
  for (const auto& entry : entries_) {
    if (entry->moved) continue;
    const int need = natural_tab_width(*entry->button) + kTabGap;
    // The last tab needs no gap after it, hence room + kTabGap: with room 100 and gap 2, tabs
    // needing 50 and 52 both fit on page 0 (102 ≤ 102).
    entry->page = used[0] == 0 || used[0] + need <= room + kTabGap ? 0 : 1;
    used[entry->page] += need;
  }
}

void vexa_channel_window::layout() {
  int tw = 0;
  int th = 0;
  if (font_) vexa_bitmap::GetTextExtent(*font_, kTabWidthSample, tw, th);
  // Text 16 high gives tabs 20 high; with no font th stays 0 and tabs are 4 high.
  tab_height_ = th + 4;
  flow_tabs_over_pages();
  std::vector<vexa_channel_button*> tabs;
  for (const auto& entry : entries_) {
    if (entry->page == page_) tabs.push_back(entry->button.get());
  }
  if (tabs.empty()) tabs.push_back(&placeholder_tab_);
  const int c = strip_width();
  page_button_.place(c + 2, 2, th, th);
  int wanted = 0;
  for (const vexa_channel_button* tab : tabs) wanted += natural_tab_width(*tab) + kTabGap;
  // Too many for the strip (a narrow window): the tabs share it evenly.
  const int share = c / static_cast<int>(tabs.size()) - kTabGap;
  int at = 1;
  for (vexa_channel_button* tab : tabs) {
    // Natural widths are kept when their sum, less the last gap, fits the strip; otherwise each
    // tab is capped at the share.
    const int width = wanted - kTabGap <= c ? natural_tab_width(*tab) : std::min(natural_tab_width(*tab), share);
    tab->place_tab(at, 1, width, tab_height_);
    at += width + kTabGap;
  }
  const int display_y = y() + tab_height_ + 1;
  const int display_h = h() - tab_height_ - 1;
  for (const auto& entry : entries_) host_.place_display(*entry->display, x(), display_y, w(), display_h);
  if (placeholder_display_) host_.place_display(*placeholder_display_, x(), display_y, w(), display_h);
  host_.place_tab_strip(x(), y(), w(), tab_height_ + 1);
}

void vexa_channel_window::show(int on) {
  // A current tab on the other page is replaced by the first tab on this one, or null when this
  // page has none.
  if (!current_ || current_->page != page_) current_ = first_on_page(page_);
  bool any_on_page = false;
  for (const auto& entry : entries_) {
    vexa_channel_button& button = *entry->button;
    if (entry->page != page_) {
      host_.show_display(*entry->display, false);
      button.set_tab_shown(false);
      continue;
    }
    any_on_page = true;
    if (entry.get() == current_) {
      host_.show_display(*entry->display, on);
      button.selected = 1;
      button.set_look(vexa_channel_look::selected);
    } else {
      host_.show_display(*entry->display, false);
      // Only a tab that was selected has its look reset, to highlighted if text arrived meanwhile.
      if (button.selected) {
        button.selected = 0;
        button.set_look(button.new_text ? vexa_channel_look::highlighted : vexa_channel_look::plain);
      }
    }
    button.set_tab_shown(on);
  }
  // The placeholder tab and display show only while this page has no entries.
  placeholder_tab_.set_tab_shown(on && !any_on_page);
  if (placeholder_display_) host_.show_display(*placeholder_display_, on && !any_on_page);
  page_button_.set_shown(on);
  host_.show_tab_strip(on);
}
