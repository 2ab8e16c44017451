// What the reference server saw and did, one line per event ("text line
// look", "rpc versioninfo ..."): printed on standard output by the program,
// kept in memory for tests that run the server's pieces in-process.
#pragma once

#include <string>
#include <vector>

class reference_transcript {
 public:
  static reference_transcript& instance();

  void add(const std::string& line);
  // Non-printable bytes as \xNN, so that a line stays one line.
  static std::string escaped(const std::string& bytes);

  bool print = false;
  std::vector<std::string> lines;
};

// What the world sent or did, as "world <what>".
inline void note_world(const std::string& what) { reference_transcript::instance().add("world " + what); }
