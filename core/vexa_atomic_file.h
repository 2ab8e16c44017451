// A file that is replaced whole or not at all (settings, key files). The new
// contents go to a temporary file in the same directory, which is flushed to
// the disk and then renamed over the old file; a failed write, a full disk or
// a crash at any point leaves the previous file as it was.
//
// A crash leaves its temporary file behind: the next save of the same file
// removes those of its own that no writer holds any more. A writer holds a
// lock on its temporary file from creation until it is renamed or removed.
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
  // Why the file could not be created or committed (an errno value), 0
  // while nothing failed.
  int error() const { return error_; }

  // Where path's temporary files go, and how their names begin: the prefix
  // is the same for every save of path.
  static std::string temporary_prefix(const std::string& path);

 private:
  void abandon();
  void note_error();
  // Creates and locks a fresh temporary file; its handle, or -1.
  int create_locked_temporary();

  std::string path_;
  std::string temp_path_;
  FILE* file_ = nullptr;
  int error_ = 0;
};
