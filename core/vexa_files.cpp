/*
 * Turns a path into the list of directories it names and creates them in order, then checks that a
 * directory is writeable by creating and deleting a uniquely named probe file. The other functions
 * wrap single POSIX file and directory calls. parse_prefix splits off any network, root or drive
 * prefix. vexa_mkdir_steps then cuts the rest at each separator, and vexa_recursive_mkdir creates
 * each listed directory, so every parent is attempted before its child. A null argument is
 * reported to the notification channel; a failing real path is appended to the caller's err
 * buffer.
 */
#include "core/vexa_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/library_code_notify.h"
#include "core/vexa_random.h"
#include "core/vexa_string_buffer.h"

namespace {

constexpr mode_t kDirectoryMode = 0700;

void report_misuse(const char* text) { library_code_notify(text, VEXA_NOTIFY_SANITY, VEXA_MODULE_CORE); }

bool is_separator(char c) { return c == '/' || c == '\\'; }

void report_failure(vexa_string_buffer_base* err, const std::string& path) {
  if (err) err->append(path.c_str());
}

// The prefix that starts the path, and where the rest begins. Returns false
// for a network path without anything after its server name.
bool parse_prefix(const char* path, std::string& prefix, const char*& rest) {
  // Examples: "//srv/share/x/" gives prefix "//srv/" and rest "share/x/"; "\\srv\a\" gives
  // "//srv/" as well; "/x/y" gives "/" and "x/y". "//srv" and "//srv/" return false.
  rest = path;
  if (is_separator(path[0]) && path[1] == path[0]) {
    const char* server = path + 2;
    const char* end = server;
    while (*end && !is_separator(*end)) ++end;
    prefix = "//" + std::string(server, end) + "/";
    if (!*end || !end[1]) return false;
    rest = end + 1;
    return true;
  }
  if (is_separator(path[0])) {
    prefix = "/";
    rest = path + 1;
    return true;
  }
  // A colon counts as a drive only before the first separator: "C:\a\" gives prefix "C:/" and rest
  // "a\", "C:a\" gives "C:" and "a\", and "a/b:c" is relative with an empty prefix.
  const char* p = path;
  while (*p && !is_separator(*p) && *p != ':') ++p;
  if (*p == ':') {
    prefix = std::string(path, p + 1);
    rest = p + 1;
    if (is_separator(*rest)) {
      prefix += "/";
      ++rest;
    }
  }
  return true;
}

// An existing directory (or a link to one) is what was asked for; any other
// file in its place is a failure.
bool created_or_present(const std::string& dir) {
  // EEXIST only means that something has the name. stat follows links, so a link to a directory
  // counts as present.
  if (mkdir(dir.c_str(), kDirectoryMode) == 0) return true;
  if (errno != EEXIST) return false;
  struct stat st {};
  if (stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  errno = ENOTDIR;  // the reason a caller reports
  return false;
}

}  // namespace

int vexa_mkdir_steps(const char* path, std::vector<std::string>& steps, vexa_string_buffer_base* err) {
  steps.clear();
  if (!path) return 0;
  std::string prefix;
  const char* rest = nullptr;
  if (!parse_prefix(path, prefix, rest)) {
    report_failure(err, prefix);
    return 0;
  }
  const char* part = rest;
  // Each part is appended with "/" after it, so backslashes come out as "/". The p > part test
  // skips the empty parts between doubled separators. Example: "a/b//c/d" yields "a", "a/b" and
  // "a/b/c"; "d" has no separator after it and is not listed.
  for (const char* p = rest; *p; ++p) {
    if (!is_separator(*p)) continue;
    if (p > part) {
      prefix.append(part, p);
      steps.push_back(prefix);
      prefix += "/";
    }
    part = p + 1;
  }
  return 1;
}

int vexa_recursive_mkdir(const char* path, int /*mode*/, vexa_string_buffer_base* err) {
  if (!path) {
    report_misuse("Error in vexa_recursive_mkdir(), NULL path.");
    return 0;
  }
  std::vector<std::string> steps;
  if (!vexa_mkdir_steps(path, steps, err)) return 0;
  // Stops at the first failing step. Directories created before it stay in place.
  for (const std::string& dir : steps) {
    if (!created_or_present(dir)) {
      report_failure(err, dir);
      return 0;
    }
  }
  return 1;
}

int vexa_create_and_check_writeable_directory(const char* path, int mode, vexa_string_buffer_base* err) {
  if (!path) {
    report_misuse("Error in vexa_create_and_check_writeable_directory(), NULL path.");
    return 0;
  }
  std::string probe;
  // The trailing "/" makes the last part of the path a directory step rather than a file name. An
  // empty path leaves probe empty, so the file is created in the current directory.
  if (*path) {
    probe = std::string(path) + "/";
    if (!vexa_recursive_mkdir(probe.c_str(), mode, err)) return 0;
  }
  vexa_string_buffer tag;
  // A random name makes a clash unlikely; if a file of that name exists, the O_EXCL open fails and
  // the check reports failure.
  random_base32(tag, 6);
  probe += "xx";
  probe += tag.text();
  probe += ".qqq";
  // Exclusive creation: the probe never replaces, and then deletes, a file
  // that was already there.
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    report_failure(err, probe);
    return 0;
  }
  // The result is 1 whether or not unlink succeeds.
  close(fd);
  unlink(probe.c_str());
  return 1;
}

int vexa_filename_get_file_info(const char* name, vexa_file_info* out) {
  if (!out) {
    report_misuse("Error in vexa_filename_get_file_info(), NULL dest.");
    return 0;
  }
  if (!name) {
    report_misuse("Error in vexa_filename_get_file_info(), NULL name.");
    return 0;
  }
  struct stat st {};
  // stat follows links, so a link describes its target. A missing file returns 0 without any
  // report.
  if (stat(name, &st) != 0) return 0;
  out->is_dir = S_ISDIR(st.st_mode) ? 1 : 0;
  out->is_file = S_ISREG(st.st_mode) ? 1 : 0;
  out->size = static_cast<int64_t>(st.st_size);
  out->mtime = static_cast<int64_t>(st.st_mtime);
  return 1;
}

int change_dir(const char* path) {
  if (!path) {
    report_misuse("Error in change_dir(), NULL path.");
    return 0;
  }
  return chdir(path) == 0 ? 1 : 0;
}

int current_dir(char* buf, int size) {
  if (!buf) {
    report_misuse("Error in current_dir(), NULL buffer.");
    return 0;
  }
  // A size of 0 or less returns 0 and leaves buf untouched. When getcwd fails, for example on a
  // buffer that is too small, buf is emptied.
  if (size <= 0) return 0;
  if (getcwd(buf, static_cast<size_t>(size))) return 1;
  buf[0] = 0;
  return 0;
}

std::string vexa_absolute_path(const char* path) {
  if (!path || !*path) return std::string();
  if (path[0] == '/') return path;
  // The result is not normalised: "../x" with current directory "/home/u" gives "/home/u/../x".
  char cwd[4096];
  if (!current_dir(cwd, sizeof cwd)) return std::string();
  return std::string(cwd) + "/" + path;
}

std::string vexa_program_directory() {
  char path[4096];
  // readlink writes no terminator, so the length it returns sets the string. The path is cut at
  // its last "/": "/opt/app/bin/tool" gives "/opt/app/bin".
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return std::string();
  const std::string exe(path, static_cast<size_t>(length));
  return exe.substr(0, exe.rfind('/'));
}

int remove_file(const char* path) {
  if (!path) {
    report_misuse("Error in remove_file(), NULL path.");
    return 0;
  }
  return unlink(path) == 0 ? 1 : 0;
}

int remove_empty_directory(const char* path) {
  if (!path) {
    report_misuse("Error in remove_empty_directory(), NULL path.");
    return 0;
  }
  return rmdir(path) == 0 ? 1 : 0;
}
