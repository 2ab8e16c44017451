#include "core/vexa_browser.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/library_code_notify.h"
#include "core/vexa_log.h"
#include "core/vexa_string_buffer.h"
#include "core/vexa_threads.h"

extern char** environ;

namespace {

constexpr const char* kOpener = "xdg-open";
constexpr const char* kAllowedSchemes[] = {"http://", "https://", "ftp://"};

bool starts_with_scheme(const char* url) {
  const char* p = url;
  if (!isalpha(static_cast<unsigned char>(*p))) return false;
  while (isalnum(static_cast<unsigned char>(*p)) || *p == '+' || *p == '-' || *p == '.') ++p;
  return strncmp(p, "://", 3) == 0;
}

// A host name with at least one dot, ending the address or followed by a
// port, path, query or fragment: what game text shows as "www.x.net/page".
bool starts_with_host(const char* url) {
  const char* p = url;
  bool dot = false;
  if (!isalnum(static_cast<unsigned char>(*p))) return false;
  while (isalnum(static_cast<unsigned char>(*p)) || *p == '-' || *p == '.' || *p == '_') {
    if (*p == '.') dot = true;
    ++p;
  }
  if (!dot) return false;
  if (*p == ':') return isdigit(static_cast<unsigned char>(p[1])) != 0;
  return *p == 0 || *p == '/' || *p == '?' || *p == '#';
}

bool has_allowed_scheme(const std::string& address) {
  for (const char* scheme : kAllowedSchemes) {
    if (strncasecmp(address.c_str(), scheme, strlen(scheme)) == 0) return true;
  }
  return false;
}

// The opener may run for as long as the browser does; its exit is collected
// here so that no zombie stays behind.
void reap_child(void* raw) {
  const pid_t pid = static_cast<pid_t>(reinterpret_cast<intptr_t>(raw));
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

int open_in_browser(const char* url) {
  if (!url) {
    library_code_notify("Error in open_in_browser(), NULL url.", VEXA_NOTIFY_SANITY, VEXA_MODULE_CORE);
    return 0;
  }
  vexa_string_buffer notice;
  notice.append("vexa_http_fork() - '").append(url).append("'.");
  library_code_notify(notice.text(), VEXA_NOTIFY_INFO, VEXA_MODULE_CORE);

  std::string address;
  if (starts_with_scheme(url)) {
    address = url;
  } else if (starts_with_host(url)) {
    address = std::string("http://") + url;
  }
  if (!has_allowed_scheme(address)) {
    if (log_level > 1) {
      log_printf("Warning in open_in_browser(), refused address '%s', only http, https and ftp are opened.\n", url);
    }
    return 0;
  }

  // No shell: the address reaches the opener as one argument, byte for byte.
  char* argv[] = {const_cast<char*>(kOpener), address.data(), nullptr};
  pid_t pid = 0;
  const int result = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ);
  if (result != 0) {
    if (log_level > 1) log_printf("Warning in open_in_browser(), unable to start %s - %s.\n", kOpener, strerror(result));
    return 0;
  }
  if (!start_thread("browser reaper", reap_child, reinterpret_cast<void*>(static_cast<intptr_t>(pid)))) {
    if (log_level > 1) log_printf("Warning in open_in_browser(), unable to wait for %s.\n", kOpener);
  }
  return 1;
}
