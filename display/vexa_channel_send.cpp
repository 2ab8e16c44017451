/*
 * Sends one channel line to the channel window, clearing the new-text flags before and refreshing
 * after, and copies it to the main display unless the window is on without duplication.
 */
#include "display/vexa_channel_send.h"

#include "display/vexa_ansi_display.h"
#include "display/vexa_channel_window.h"

bool show_channel_send(vexa_channel_window& channels, vexa_ansi_display& main_display, const std::string& channel,
                       const std::string& text, int channel_window_enable, int channel_window_dupe) {
  const std::string line = "\n" + text;
  const int length = static_cast<int>(line.size());
  channels.clear_new_text_flags();
  channels.display_tilde_text(channel.c_str(), line.data(), length);
  channels.refresh_new_text();
  if (channel_window_enable && !channel_window_dupe) return false;
  main_display.xdisplay_tilde_text(line.data(), length);
  return true;
}
