// The three looks of a channel tab and of the paging buttons: plain, with
// unseen text (highlighted), and the tab of the shown channel (selected).
#pragma once

class vexa_button;

enum class vexa_channel_look { plain, highlighted, selected };

// Plain is the inactive colour set, highlighted the active one, selected the
// sunken toggle-on face. The button must be a toggle button.
void apply_channel_look(vexa_button& button, vexa_channel_look look);
