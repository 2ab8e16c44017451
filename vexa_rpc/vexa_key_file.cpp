#include "vexa_rpc/vexa_key_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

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
    if (out.size() + static_cast<size_t>(got) > static_cast<size_t>(max_bytes)) {
      out.clear();
      return 0;
    }
    out.insert(out.end(), chunk, chunk + got);
  }
}

int write_key_file(const std::string& path, const void* bytes, size_t size) {
  const std::string temporary = path + ".tmp";
  {
    open_file file(open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (file.fd < 0) return 0;
    const unsigned char* cursor = static_cast<const unsigned char*>(bytes);
    size_t left = size;
    while (left > 0) {
      const ssize_t put = write(file.fd, cursor, left);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        unlink(temporary.c_str());
        return 0;
      }
      cursor += put;
      left -= static_cast<size_t>(put);
    }
    if (fsync(file.fd) != 0) {
      unlink(temporary.c_str());
      return 0;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return 0;
  }
  return 1;
}

std::string key_file_path(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}
