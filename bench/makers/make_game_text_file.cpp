// Writes the benchmarks' coloured game text to a file, for the whole-program
// benchmark that has the reference game server send it.
//   make_game_text_file BYTES FILE
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/game_text.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    fputs("usage: make_game_text_file BYTES FILE\n", stderr);
    return 2;
  }
  char* end = nullptr;
  errno = 0;
  const unsigned long long bytes = strtoull(argv[1], &end, 10);
  if (*argv[1] < '0' || *argv[1] > '9' || *end || errno || bytes > (1ULL << 32)) {
    fprintf(stderr, "make_game_text_file: bad size '%s', want 0 to 4294967296 bytes\n", argv[1]);
    return 2;
  }
  const std::string text = make_game_text(static_cast<size_t>(bytes));
  FILE* file = fopen(argv[2], "wb");
  if (!file) {
    fprintf(stderr, "make_game_text_file: cannot write '%s'\n", argv[2]);
    return 1;
  }
  const bool written = fwrite(text.data(), 1, text.size(), file) == text.size();
  if (fclose(file) != 0 || !written) {
    fprintf(stderr, "make_game_text_file: writing '%s' failed\n", argv[2]);
    return 1;
  }
  return 0;
}
