// A channel message from the server: shown in its channel's tab, and on the
// main display too while the channel window is off or set to duplicate.
#pragma once

#include <string>

class vexa_ansi_display;
class vexa_channel_window;

// Each part begins on a new line. True when the main display got the text
// and wants refreshing.
bool show_channel_send(vexa_channel_window& channels, vexa_ansi_display& main_display, const std::string& channel,
                       const std::string& text, int channel_window_enable, int channel_window_dupe);
