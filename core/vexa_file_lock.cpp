#include "core/vexa_file_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include "core/library_code_notify.h"

namespace {

constexpr off_t kLockedBytes = 256;

// Open-file-description locks belong to the open file, not to the process,
// so two lock_file calls in one process exclude each other too.
bool set_lock(int fd, short type) {
  struct flock region {};
  region.l_type = type;
  region.l_whence = SEEK_SET;
  region.l_start = 0;
  region.l_len = kLockedBytes;
  return fcntl(fd, F_OFD_SETLK, &region) == 0;
}

}  // namespace

int lock_file(const char* name) {
  if (!name) {
    library_code_notify("Error in lock_file(), NULL name.", VEXA_NOTIFY_SANITY, VEXA_MODULE_CORE);
    return kVexaInvalidLockHandle;
  }
  const int fd = open(name, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return kVexaInvalidLockHandle;
  if (!set_lock(fd, F_WRLCK)) {
    close(fd);
    return kVexaInvalidLockHandle;
  }
  // Replaced only once held, so a losing caller never touches the holder's file.
  if (ftruncate(fd, 0) != 0) {
    close(fd);
    return kVexaInvalidLockHandle;
  }
  return fd;
}

int unlock_file(int handle) {
  if (handle < 0) return 0;
  const bool unlocked = set_lock(handle, F_UNLCK);
  const bool closed = close(handle) == 0;
  return unlocked && closed ? 1 : 0;
}
