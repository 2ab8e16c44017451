/*
 * Orders the tabs as page 0 then page 1, steps from the current one round the ends, and selects
 * the result, turning the page first when needed.
 */
#include "display/vexa_channel_tab_step.h"

#include <vector>

#include "display/vexa_channel_window.h"

vexa_channel_entry* step_channel_tab(vexa_channel_window& window, int step) {
  std::vector<vexa_channel_entry*> order;
  for (int page = 0; page <= 1; ++page) {
    for (const auto& entry : window.entries()) {
      if (entry->page == page) order.push_back(entry.get());
    }
  }
  if (order.empty()) return nullptr;
  const int count = static_cast<int>(order.size());
  int at = -1;
  for (int i = 0; i < count; ++i) {
    if (order[static_cast<size_t>(i)] == window.current()) at = i;
  }
  // From position 0 with step -1 over 5 tabs, (-1 % 5 + 5) % 5 = 4 picks the last.
  const int next = at < 0 ? (step < 0 ? count - 1 : 0) : ((at + step) % count + count) % count;
  vexa_channel_entry* chosen = order[static_cast<size_t>(next)];
  if (chosen->page != window.page()) window.click_page_button();
  window.click_tab(*chosen);
  return chosen;
}
