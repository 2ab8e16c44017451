/*
 * A byte-at-a-time reader fills a block's grid. The first byte is the move; then come lines in
 * five sections, each with a fixed line count and row width; then one last byte. The section, line
 * and column counters decide which grid cell each byte lands in. parse_automap_block resets the
 * block first, so cells the data never reaches stay zero.
 */
#include "automap/vexa_automap_block_parser.h"

#include "core/vexa_log.h"

namespace {

struct section {
  const char* name;
  int lines;
  int per_line;  // characters a line's row holds
};

// Section 1 has 12 lines of 11, for horizontal boundaries on rows 0 to 22. Section 3 has 11 lines
// of 44, which is 11 rooms of four fields each.
constexpr section kSections[] = {
    {"1", 12, 11}, {"2", 11, 12}, {"2a", 12, 12}, {"2b", 12, 12}, {"3", 11, 44},
};
constexpr int kSectionCount = 5;

class block_reader {
 public:
  explicit block_reader(vexa_automap_block& block) : block_(block) {}

  void feed(unsigned char byte) {
    switch (state_) {
      case state::move:
        block_.move = byte;
        state_ = state::line;
        break;
      case state::after_line:
        // Newlines between lines are skipped, so blank lines change nothing.
        if (byte == '\n') break;
        // Once all five sections are read, the next byte that is not a newline is the last
        // character, and nothing after it is read.
        if (section_ == kSectionCount) {
          block_.last = byte;
          state_ = state::done;
          break;
        }
        state_ = state::line;
        take(byte);
        break;
      case state::line:
        take(byte);
        break;
      case state::cut:
        if (byte == '\n') end_line();
        break;
      case state::done:
        break;
    }
  }

  // Data that ends inside a line reports it, with 0 for the missing character.
  void finish() {
    if (state_ == state::line && column_ > 0) bogus(0);
  }

 private:
  enum class state { move, line, cut, after_line, done };

  void take(unsigned char byte) {
    if (byte == '\n') {
      end_line();
    } else if (column_ < kSections[section_].per_line) {
      store(byte);
      ++column_;
    } else {
      bogus(byte);
      // The rest of an overlong line is dropped up to its newline, which then ends the line as
      // usual.
      state_ = state::cut;
    }
  }

  void store(unsigned char byte) {
    vexa_automap_grid& g = block_.grid;
    const int value = byte - 64;
    switch (section_) {
      case 0:
        g.value[2 * line_][2 * column_ + 1] = value;
        break;
      case 1:
        g.value[2 * line_ + 1][2 * column_] = value;
        break;
      case 2:
        g.value[2 * line_][2 * column_] = byte & 63;
        break;
      case 3:
        g.second[2 * line_][2 * column_] = byte & 63;
        break;
      default: {
        vexa_automap_room& room = g.room[2 * line_ + 1][2 * (column_ / 4) + 1];
        int* fields[] = {&room.terrain, &room.flags, &room.seed, &room.extra};
        *fields[column_ % 4] = value;
      }
    }
  }

  void end_line() {
    column_ = 0;
    state_ = state::after_line;
    // A section advances only after its full line count, so a missing line shifts every later byte
    // into the wrong cells.
    if (++line_ == kSections[section_].lines) {
      line_ = 0;
      ++section_;
    }
  }

  void bogus(int code) const {
    if (log_level > 1) {
      log_printf("Error in vexa_automap_renderer::display_socket_data() - bogus char '%d' found in section %s.\n", code,
                 kSections[section_].name);
    }
  }

  vexa_automap_block& block_;
  state state_ = state::move;
  int section_ = 0;
  int line_ = 0;
  int column_ = 0;
};

}  // namespace

void parse_automap_block(const char* data, size_t len, vexa_automap_block& block) {
  block = vexa_automap_block{};
  block_reader reader(block);
  for (size_t i = 0; i < len; ++i) reader.feed(static_cast<unsigned char>(data[i]));
  reader.finish();
}
