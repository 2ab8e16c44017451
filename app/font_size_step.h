// One point larger or smaller for the shared main font: never below 3
// points, and never past 150, the most a settings file may hold.
#pragma once

constexpr int kMinFontPoints = 3;
constexpr int kMaxFontPoints = 150;

// step is +1 or -1; the size itself when it may not move.
int stepped_font_size(int current, int step);
