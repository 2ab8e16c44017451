// Pieces of the scrollback benchmarks: a monospace font of 7 x 13 glyphs, a
// window that wants nothing, lines of game text, and the heap in use. Header only: the programs
// that use it link the display library.
#pragma once

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "automap/vexa_bitmap.h"
#include "automap/vexa_font.h"
#include "automap/vexa_glyph_source.h"
#include "display/vexa_textctrl.h"
#include "tests/support/null_textctrl_view.h"

class monospace_glyphs : public vexa_glyph_source {
 public:
  void measure(char, int& w, int& h) const override {
    w = 7;
    h = 13;
  }
  void draw(char c, vexa_bitmap& glyph) const override {
    for (int y = 2; y < 11; ++y) {
      for (int x = 1; x < 6; ++x) {
        if ((x + y + c) % 3 == 0) glyph.DrawPixel(x, y, vexa_color{255, 255, 255});
      }
    }
  }
};

inline const vexa_font& monospace_font() {
  static const monospace_glyphs source;
  static const vexa_font font(source);
  return font;
}

inline const vexa_color kGameColors[] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 128, 255}};

// 80-character lines of words, a new colour every three words, as the ANSI
// display appends them: one call per colour run.
inline void append_game_lines(vexa_textctrl& ctrl, int count) {
  static const char* const words[] = {"the", "goblin", "hits", "you", "with", "a", "rusty", "dagger", "and",
                                      "misses", "narrowly", "north", "gate", "of", "Quorvane"};
  std::string run;
  unsigned w = 0;
  for (int line = 0; line < count; ++line) {
    int column = 0;
    int in_run = 0;
    int color = line % 5;
    run.clear();
    while (column < 80) {
      std::string word = words[w++ % 15];
      word += ' ';
      if (column + static_cast<int>(word.size()) > 80) word.assign(static_cast<size_t>(80 - column), 'x');
      run += word;
      column += static_cast<int>(word.size());
      if (++in_run == 3 || column >= 80) {
        if (column >= 80) run += '\n';
        ctrl.set_colors(kGameColors[color], vexa_color{0, 0, 0});
        ctrl.append_text(run.c_str());
        run.clear();
        in_run = 0;
        color = (color + 1) % 5;
      }
    }
  }
}

// Heap in use, large blocks (taken straight from the system) included.
inline size_t heap_in_use() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The process's resident memory in bytes (0 when it cannot be read).
inline size_t resident_bytes() {
  FILE* statm = fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  unsigned long size = 0;
  unsigned long resident = 0;
  const int read = fscanf(statm, "%lu %lu", &size, &resident);
  fclose(statm);
  return read == 2 ? resident * static_cast<size_t>(sysconf(_SC_PAGESIZE)) : 0;
}
