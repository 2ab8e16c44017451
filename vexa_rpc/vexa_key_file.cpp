/*
 * Reads and writes small key files in one go. read_key_file appends read() chunks to a vector
 * under a size cap, write_key_file writes through vexa_atomic_file and commits, and key_file_path
 * joins a directory and a name.
 */
#include "vexa_rpc/vexa_key_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/vexa_atomic_file.h"

namespace {

// Closes the descriptor on every return from read_key_file; a failed open (-1) is never passed to
// close.
struct open_file {
  explicit open_file(int handle) : fd(handle) {}
  ~open_file() {
    if (fd >= 0) close(fd);
  }
  open_file(const open_file&) = delete;
  open_file& operator=(const open_file&) = delete;
  int fd;
};

}  // namespace

int read_key_file(const std::string& path, int max_bytes, std::vector<unsigned char>& out) {
  out.clear();
  open_file file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.fd < 0) return 0;
  unsigned char chunk[4096];
  for (;;) {
    const ssize_t got = read(file.fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return 0;
    if (got == 0) return 1;
    // Checked before appending, so out never holds more than max_bytes; a file of exactly
    // max_bytes is accepted, and on refusal out is left empty.
    if (out.size() + static_cast<size_t>(got) > static_cast<size_t>(max_bytes)) {
      out.clear();
      return 0;
    }
    out.insert(out.end(), chunk, chunk + got);
  }
}

// mkostemp makes the temporary file readable by its owner only, and the
// rename keeps the old file whole until the new one is on the disk.
int write_key_file(const std::string& path, const void* bytes, size_t size) {
  vexa_atomic_file file(path.c_str());
  if (!file.stream()) return 0;
  if (size > 0 && fwrite(bytes, 1, size, file.stream()) != size) return 0;
  return file.commit();
}

std::string key_file_path(const std::string& dir, const std::string& name) {
  // Adds a slash only when dir lacks one, so both "keys" and "keys/" with "a" give "keys/a".
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}
