// A file sent to one session as its game text, a block at a time: a session
// asks for the next block only when its output has drained, so however large
// the file, no more than one block waits in memory.
#pragma once

#include <cstdio>
#include <string>

class reference_game_text_feed {
 public:
  // Opens the file; ok() tells whether it could be.
  explicit reference_game_text_feed(const std::string& path);
  ~reference_game_text_feed();
  reference_game_text_feed(const reference_game_text_feed&) = delete;
  reference_game_text_feed& operator=(const reference_game_text_feed&) = delete;

  // Whether the file can be read, before the server listens.
  static bool readable(const std::string& path);
  // Feeds not yet finished in this process: the server then runs its passes
  // without pausing, to send as fast as the client reads.
  static int active() { return active_; }

  bool ok() const { return file_ != nullptr; }
  // The next block of at most max_bytes; false at the end of the file.
  bool next_block(std::string& block, size_t max_bytes);
  // Once everything has been handed out and written: the event line
  // "game text sent N bytes" (only the first call says it).
  void finish();
  bool exhausted() const { return !file_ || at_end_; }

 private:
  FILE* file_ = nullptr;
  long long sent_ = 0;
  bool at_end_ = false;
  bool finished_ = false;
  static int active_;
};
