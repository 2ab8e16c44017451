// Colours written as six hex digits, RRGGBB, in game text and commands.
#pragma once

#include "automap/vexa_color.h"

// The first six characters as RRGGBB (either case); black, with a warning
// logged, when the text is shorter or not hex.
vexa_color GetColorFromHexString(const char* text);
