// Shared pieces of the automap's tests: a view that records what the map
// asked of it, a writer of map blocks in the server's format, and pixel probes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automap/vexa_automap_grid.h"
#include "automap/vexa_automap_layers.h"
#include "automap/vexa_automap_view.h"
#include "automap/vexa_color.h"
#include "tests/automap/bitmap_probe.h"

class recording_automap_view : public vexa_automap_view {
 public:
  int repaints = 0;
  int bumps = 0;
  int shows = 0;
  std::vector<int> sizes;
  std::vector<std::string> commands;

  void request_repaint() override { ++repaints; }
  void cell_size_changed(int cell_size) override { sizes.push_back(cell_size); }
  void play_wall_bump() override { ++bumps; }
  void send_command(const char* command) override { commands.emplace_back(command); }
  void show_pane() override { ++shows; }
};

// A block written as the server writes it: every section complete, values
// as characters ("@" + value), the diagonal values "D" (closed) unless set.
class block_writer {
 public:
  block_writer() {
    for (auto& row : first_) row.assign(12, 'D');
    for (auto& row : second_) row.assign(12, 'D');
    for (auto& row : horizontal_) row.assign(11, '@');
    for (auto& row : vertical_) row.assign(12, '@');
    for (auto& row : rooms_) row.assign(44, '@');
  }

  // Grid positions as the map numbers them (rooms r, c odd, and so on).
  block_writer& room(int r, int c, int terrain, int flags, int seed) {
    std::string& line = rooms_[r / 2];
    const size_t at = static_cast<size_t>(c / 2) * 4;
    line[at] = static_cast<char>('@' + terrain);
    line[at + 1] = static_cast<char>('@' + flags);
    line[at + 2] = static_cast<char>('@' + seed);
    return *this;
  }
  block_writer& boundary(int r, int c, int value) {
    if (r % 2 == 0) {
      horizontal_[r / 2][c / 2] = static_cast<char>('@' + value);
    } else {
      vertical_[r / 2][c / 2] = static_cast<char>('@' + value);
    }
    return *this;
  }
  block_writer& diagonals(int r, int c, int first, int second) {
    first_[r / 2][c / 2] = static_cast<char>('@' + first);
    second_[r / 2][c / 2] = static_cast<char>('@' + second);
    return *this;
  }
  block_writer& move(char m) {
    move_ = m;
    return *this;
  }
  block_writer& last(char l) {
    last_ = l;
    return *this;
  }

  std::string text() const {
    std::string t(1, move_);
    for (const auto& l : horizontal_) t += l + "\n";
    for (const auto& l : vertical_) t += l + "\n";
    for (const auto& l : first_) t += l + "\n";
    for (const auto& l : second_) t += l + "\n";
    for (const auto& l : rooms_) t += l + "\n";
    if (last_) t += last_;
    return t;
  }

 private:
  char move_ = '@';
  char last_ = 0;
  std::string horizontal_[12];
  std::string vertical_[11];
  std::string first_[12];
  std::string second_[12];
  std::string rooms_[11];
};

inline ::testing::AssertionResult shows(const vexa_bitmap& b, int x, int y, const vexa_color& c) {
  if (same_pixel(b.pixel(x, y), opaque(c))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << x << "," << y << ") is " << describe(b.pixel(x, y)) << ", not "
                                       << describe(opaque(c));
}

inline vexa_color color_of(const vexa_bitmap& b, int x, int y) {
  const vexa_pixel p = b.pixel(x, y);
  return vexa_color{p.red, p.green, p.blue};
}

inline bool operator==(const vexa_color& a, const vexa_color& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
