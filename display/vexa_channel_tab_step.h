// The channel tabs from the keyboard: the next or the previous tab, in the
// order the two pages show them, selected as a click selects it (the page
// turns when the tab lies on the other one).
#pragma once

class vexa_channel_window;
struct vexa_channel_entry;

// step 1: the next tab, -1: the previous, round the ends. Null when there
// is no tab yet.
vexa_channel_entry* step_channel_tab(vexa_channel_window& window, int step);
