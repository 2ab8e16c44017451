/*
 * Reads a file out to a session block by block and keeps a process-wide count of feeds that opened
 * successfully and are not yet finished. Each feed leaves the count once, at finish() or at
 * destruction, whichever comes first.
 */
#include "tools/reference_server/reference_game_text_feed.h"

#include "tools/reference_server/reference_transcript.h"

int reference_game_text_feed::active_ = 0;

reference_game_text_feed::reference_game_text_feed(const std::string& path) : file_(fopen(path.c_str(), "rb")) {
  if (file_) {
    ++active_;
  } else {
    reference_transcript::instance().add("game text file '" + path + "' cannot be read");
  }
}

reference_game_text_feed::~reference_game_text_feed() {
  // A finished feed has already left the count, so it is not decremented twice.
  if (file_ && !finished_) --active_;
  if (file_) fclose(file_);
}

bool reference_game_text_feed::readable(const std::string& path) {
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) return false;
  fclose(file);
  return true;
}

bool reference_game_text_feed::next_block(std::string& block, size_t max_bytes) {
  if (exhausted()) return false;
  block.resize(max_bytes);
  const size_t n = fread(&block[0], 1, max_bytes, file_);
  block.resize(n);
  // A short read, whether at end of file or on error, marks the end. A file that is an exact
  // multiple of max_bytes ends with one empty read that returns false.
  if (n < max_bytes) at_end_ = true;
  sent_ += static_cast<long long>(n);
  return n > 0;
}

void reference_game_text_feed::finish() {
  if (!file_ || finished_) return;
  finished_ = true;
  --active_;
  reference_transcript::instance().add("game text sent " + std::to_string(sent_) + " bytes");
}
