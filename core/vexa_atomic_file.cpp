#include "core/vexa_atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/vexa_crc32.h"

namespace {

constexpr char kRandomPart[] = "XXXXXX";
constexpr int kCreateAttempts = 4;

std::string directory_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

std::string name_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes the rename itself durable; a failure here cannot undo it, so it is
// not reported.
void sync_directory_of(const std::string& path) {
  const int fd = open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

enum lock_result { kLocked, kHeldElsewhere, kNoLocks };

// Open-file-description locks belong to the open file, so they exclude a
// writer of this process as surely as one of another. A file system without
// locks gives kNoLocks: then nothing is ever taken for abandoned there.
lock_result lock_whole_file(int fd) {
  struct flock region {};
  region.l_type = F_WRLCK;
  region.l_whence = SEEK_SET;
  if (fcntl(fd, F_OFD_SETLK, &region) == 0) return kLocked;
  return errno == EAGAIN || errno == EACCES ? kHeldElsewhere : kNoLocks;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes the temporary file at path unless a writer still holds it.
void remove_if_abandoned(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return;
  struct stat opened {};
  struct stat named {};
  if (lock_whole_file(fd) == kLocked && fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
      lstat(path.c_str(), &named) == 0 && same_file(opened, named)) {
    unlink(path.c_str());
  }
  close(fd);
}

// Temporary files of the same target that a crash left behind.
void remove_abandoned_temporaries(const std::string& path) {
  const std::string prefix = name_of(vexa_atomic_file::temporary_prefix(path));
  const std::string directory = directory_of(path);
  DIR* dir = opendir(directory.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() == prefix.size() + sizeof(kRandomPart) - 1 && name.compare(0, prefix.size(), prefix) == 0) {
      remove_if_abandoned(directory + "/" + name);
    }
  }
  closedir(dir);
}

}  // namespace

// The temporary name does not grow with the file's own name, which may
// already be as long as a directory entry allows: it carries a checksum of
// that name instead.
std::string vexa_atomic_file::temporary_prefix(const std::string& path) {
  const std::string name = name_of(path);
  char tag[16];
  snprintf(tag, sizeof(tag), "%08x", static_cast<unsigned>(crc32(name.data(), name.size())));
  return directory_of(path) + "/.saving_" + tag + "_";
}

vexa_atomic_file::vexa_atomic_file(const char* path) : path_(path) {
  remove_abandoned_temporaries(path_);
  const int fd = create_locked_temporary();
  if (fd < 0) {
    note_error();
    return;
  }
  file_ = fdopen(fd, "wb");
  if (!file_) {
    note_error();
    unlink(temp_path_.c_str());
    close(fd);
  }
}

void vexa_atomic_file::note_error() {
  if (!error_) error_ = errno ? errno : EIO;
}

int vexa_atomic_file::create_locked_temporary() {
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    temp_path_ = temporary_prefix(path_) + kRandomPart;
    const int fd = mkostemp(temp_path_.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    // Between its creation and the lock another save of the same file may
    // have taken the new file for abandoned: then it is its to remove.
    struct stat status {};
    if (lock_whole_file(fd) != kHeldElsewhere && fstat(fd, &status) == 0 && status.st_nlink > 0) return fd;
    close(fd);
  }
  return -1;
}

vexa_atomic_file::~vexa_atomic_file() { abandon(); }

void vexa_atomic_file::abandon() {
  if (!file_) return;
  // Removed while still held, so no other save takes it for abandoned.
  unlink(temp_path_.c_str());
  fclose(file_);
  file_ = nullptr;
}

int vexa_atomic_file::commit() {
  if (!file_) return 0;
  errno = 0;
  const bool written = !ferror(file_) && fflush(file_) == 0 && fsync(fileno(file_)) == 0;
  if (!written) note_error();
  // A second handle keeps the lock until the rename, so that no other save
  // takes the file for abandoned in between.
  const int held = dup(fileno(file_));
  const bool closed = fclose(file_) == 0;
  if (!closed) note_error();
  file_ = nullptr;
  const bool renamed = written && closed && rename(temp_path_.c_str(), path_.c_str()) == 0;
  if (written && closed && !renamed) note_error();
  if (!renamed) unlink(temp_path_.c_str());
  if (held >= 0) close(held);
  if (!renamed) return 0;
  sync_directory_of(path_);
  return 1;
}
