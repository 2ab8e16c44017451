#include "core/vexa_atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace {

std::string directory_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// Makes the rename itself durable; a failure here cannot undo it, so it is
// not reported.
void sync_directory_of(const std::string& path) {
  const int fd = open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

// The temporary name does not grow with the file's own name, which may
// already be as long as a directory entry allows.
vexa_atomic_file::vexa_atomic_file(const char* path)
    : path_(path), temp_path_(directory_of(path_) + "/.saving_XXXXXX") {
  const int fd = mkostemp(temp_path_.data(), O_CLOEXEC);
  if (fd < 0) return;
  file_ = fdopen(fd, "wb");
  if (!file_) {
    close(fd);
    unlink(temp_path_.c_str());
  }
}

vexa_atomic_file::~vexa_atomic_file() { abandon(); }

void vexa_atomic_file::abandon() {
  if (!file_) return;
  fclose(file_);
  file_ = nullptr;
  unlink(temp_path_.c_str());
}

int vexa_atomic_file::commit() {
  if (!file_) return 0;
  const bool written = !ferror(file_) && fflush(file_) == 0 && fsync(fileno(file_)) == 0;
  const bool closed = fclose(file_) == 0;
  file_ = nullptr;
  if (!written || !closed || rename(temp_path_.c_str(), path_.c_str()) != 0) {
    unlink(temp_path_.c_str());
    return 0;
  }
  sync_directory_of(path_);
  return 1;
}
