// Selecting the button theme for the whole client: every pane rebuilds its
// images when the theme changed.
#pragma once

void apply_button_theme(int index);
