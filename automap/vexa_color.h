// A colour as the panes give it: red, green and blue, each 0-255.
#pragma once

struct vexa_color {
  int red;
  int green;
  int blue;
};
