/*
 * Tries name, then name-2, name-3 and so on in the directory, creating each one exclusively until
 * one is free, and returns its descriptor with the path it got.
 */
#include "core/vexa_new_file.h"

#include <fcntl.h>

#include <cerrno>

namespace {

// More are not worth trying: something else is wrong with the folder.
constexpr int kMostSuffixes = 9999;

// Number 1 is the name itself. Other numbers go before the last dot, so "log.txt" with 3 gives
// "log-3.txt", while "notes" or ".cfg" with 2 get "-2" at the end.
std::string numbered(const std::string& name, int number) {
  if (number == 1) return name;
  const size_t dot = name.rfind('.');
  const size_t stem = dot == std::string::npos || dot == 0 ? name.size() : dot;
  return name.substr(0, stem) + "-" + std::to_string(number) + name.substr(stem);
}

}  // namespace

int vexa_create_new_file(const std::string& directory, const std::string& name, std::string& path) {
  for (int number = 1; number <= kMostSuffixes; ++number) {
    const std::string candidate = directory + "/" + numbered(name, number);
    const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
      path = candidate;
      return fd;
    }
    // Any failure other than a taken name ends the search, leaving open's errno.
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}
