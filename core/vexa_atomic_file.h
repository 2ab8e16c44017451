// A file that is replaced whole or not at all (settings, key files). The new
// contents go to a temporary file in the same directory, which is flushed to
// the disk and then renamed over the old file; a failed write, a full disk or
// a crash at any point leaves the previous file as it was.
#pragma once

#include <cstdio>
#include <string>

class vexa_atomic_file {
 public:
  explicit vexa_atomic_file(const char* path);
  // Throws the new contents away unless they were committed.
  ~vexa_atomic_file();
  vexa_atomic_file(const vexa_atomic_file&) = delete;
  vexa_atomic_file& operator=(const vexa_atomic_file&) = delete;

  // Where to write; null when the temporary file could not be created.
  FILE* stream() const { return file_; }
  // 1 when every byte reached the disk and the file now holds them.
  int commit();

 private:
  void abandon();

  std::string path_;
  std::string temp_path_;
  FILE* file_ = nullptr;
};
