/*
 * Builds game text that is the same on every run, with no sample file needed, and cuts text into
 * the pieces a server sends. make_game_text appends generated lines from a freshly seeded lcg
 * until the size is reached, so equal sizes give equal text. kept_game_text builds each size only
 * once per process. cut_into_packets works on any string, in fixed-size pieces or one line per
 * piece.
 */
#include "bench/support/game_text.h"

#include <cstdint>
#include <map>

namespace {

const char* const kColours[] = {"\x1b[0m", "\x1b[1m", "\x1b[31m", "\x1b[32m", "\x1b[33m",
                                "\x1b[34m", "\x1b[35m", "\x1b[36m", "\x1b[37m", "\x1b[1m\x1b[33m"};
const char* const kWords[] = {"the", "a", "dusty", "road", "winds", "north", "through", "old", "oak", "trees",
                              "you", "see", "goblin", "warrior", "slashes", "at", "your", "shield", "and",
                              "misses", "lantern", "flickers", "gossip", "tells", "guild", "hall", "gold", "coins",
                              "merchant", "waits", "behind", "counter", "rain", "falls", "softly", "on", "stones"};
const char* const kPrompts[] = {"<120/140hp 88/90m 200/210mv> ", "<95/140hp 60/90m 180/210mv> "};

// A small fixed generator: the text must not depend on the library's.
struct lcg {
  // A fixed seed, so the sequence restarts the same way for every new lcg.
  uint32_t state = 12345;
  uint32_t next(uint32_t bound) {
    state = state * 1103515245u + 12345u;
    // Takes the top 16 bits of the state modulo bound, giving 0 to bound - 1. A bound of 0 would
    // divide by zero.
    return (state >> 16) % bound;
  }
};

template <size_t N>
const char* pick(const char* const (&list)[N], lcg& random) {
  // N comes from the array itself, so every entry can be picked.
  return list[random.next(static_cast<uint32_t>(N))];
}

void add_line(std::string& text, lcg& random) {
  // Out of ten kinds, 0 starts the line with a reset and a prompt, 1 with a gossip tag, and the
  // other eight start with plain words.
  const uint32_t kind = random.next(10);
  if (kind == 0) {
    text += "\x1b[0m";
    text += pick(kPrompts, random);
  } else if (kind == 1) {
    text += "\x1b[36m[gossip] ";
  }
  // Each line gets 4 to 19 words.
  const uint32_t words = 4 + random.next(16);
  for (uint32_t i = 0; i < words; ++i) {
    // About one word in six is preceded by a colour escape.
    if (random.next(6) == 0) text += pick(kColours, random);
    text += pick(kWords, random);
    text += i + 1 < words ? " " : ".";
  }
  // The reset stops colour from running into the next line. The '\n' is what line-mode cutting
  // splits on.
  text += "\x1b[0m\r\n";
}

}  // namespace

std::string make_game_text(size_t bytes) {
  std::string text;
  text.reserve(bytes + 256);
  lcg random;
  while (text.size() < bytes) add_line(text, random);
  return text;
}

std::vector<std::string> cut_into_packets(const std::string& text, int packet_bytes) {
  std::vector<std::string> packets;
  size_t start = 0;
  while (start < text.size()) {
    size_t end;
    if (packet_bytes > 0) {
      // For example, 10 bytes with packet_bytes 4 give pieces of 4, 4 and 2.
      end = start + static_cast<size_t>(packet_bytes);
    } else {
      end = text.find('\n', start);
      // Each piece keeps its '\n'. Text after the last newline becomes the final piece.
      end = end == std::string::npos ? text.size() : end + 1;
    }
    if (end > text.size()) end = text.size();
    packets.push_back(text.substr(start, end - start));
    start = end;
  }
  return packets;
}

const std::string& kept_game_text(size_t bytes) {
  // Map nodes never move, so returned references stay valid while the process lives.
  static std::map<size_t, std::string> made;
  auto found = made.find(bytes);
  if (found == made.end()) found = made.emplace(bytes, make_game_text(bytes)).first;
  return found->second;
}
