/*
 * Changes the button theme colour and, only when that reports a change, tells every pane to
 * rebuild for the new theme.
 */
#include "display/ui/vexa_button_themes.h"

#include "display/ui/vexa_embedded_window.h"
#include "display/vexa_button_theme.h"

void apply_button_theme(int index) {
  if (set_button_theme_color(index)) vexa_embedded_window::broadcast_theme_changed();
}
