/*
 * Maps a tab look to button style 0 or 1 and an up or down state.
 */
#include "display/vexa_channel_look.h"

#include "display/vexa_button.h"

void apply_channel_look(vexa_button& button, vexa_channel_look look) {
  button.set_style(look == vexa_channel_look::plain ? 0 : 1);
  button.set_state(look == vexa_channel_look::selected ? vexa_image_button::kDown : vexa_image_button::kUp);
}
