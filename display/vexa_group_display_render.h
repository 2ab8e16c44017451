// Draws the whole group display from its model: a row per member with the
// name in white and the health, mana and movement bars, a separator before
// the second section, and a rounded frame, both in the theme's accent.
#pragma once

#include "display/vexa_group_display_settings.h"

class vexa_bitmap;
class vexa_group_display;

void render_group_display(vexa_bitmap& bitmap, const vexa_group_display& display,
                          const vexa_group_display_settings& settings);
