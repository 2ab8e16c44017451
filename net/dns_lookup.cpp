/*
 * Resolves host names to IPv4 addresses through a process-wide linked list of entries guarded by
 * cache_lock. dns_lookup answers dotted-quad text directly. For a name with a stored address it
 * answers at once and starts a worker running lookup_routine to refresh it. Otherwise it resolves
 * on the calling thread and reads the result back from the cache. begin_lookup marks an entry
 * in_progress so only one lookup per name runs at a time, and lookup_routine clears the mark and
 * records the outcome.
 */
#include "net/dns_lookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <atomic>
#include <cstring>
#include <mutex>

#include "core/library_code_notify.h"
#include "core/vexa_threads.h"

namespace {

constexpr size_t kHostChars = 127;

struct dns_entry {
  char host[kHostChars + 1];
  dns_entry* next;
  bool in_progress;
  bool has_address;
  // has_address stays set once any lookup has succeeded, so after a later failure cached_answer
  // still serves the old address with a warning.
  bool last_failed;
  in_addr address;
};

int system_resolver(const char* host, in_addr* address) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // With AF_INET, ai_addr holds a sockaddr_in, and only the first result is used.
  if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return 1;
  *address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return 0;
}

std::mutex cache_lock;
dns_entry* cache_head = nullptr;  // entries are never freed: workers keep pointers
// Atomic so dns_set_resolver may swap it while a worker thread is loading it.
std::atomic<dns_resolver> resolver{system_resolver};

dns_entry* find_entry(const char* host) {
  for (dns_entry* e = cache_head; e; e = e->next) {
    if (strcmp(e->host, host) == 0) return e;
  }
  return nullptr;
}

void lookup_routine(void* arg) {
  dns_entry* entry = static_cast<dns_entry*>(arg);
  in_addr address{};
  // The entry's name never changes once it is in the list.
  const int failed = resolver.load()(entry->host, &address);
  std::lock_guard<std::mutex> guard(cache_lock);
  entry->in_progress = false;
  if (failed) {
    entry->last_failed = true;
  } else {
    entry->address = address;
    entry->has_address = true;
    entry->last_failed = false;
  }
}

// Flags the name as being looked up; null when a lookup already runs.
dns_entry* begin_lookup(const char* host) {
  std::lock_guard<std::mutex> guard(cache_lock);
  dns_entry* entry = find_entry(host);
  if (!entry) {
    entry = new dns_entry{};
    memcpy(entry->host, host, strlen(host) + 1);
    entry->next = cache_head;
    cache_head = entry;
  } else if (entry->in_progress) {
    return nullptr;
  }
  entry->in_progress = true;
  return entry;
}

int cached_answer(const char* host, in_addr* address) {
  std::lock_guard<std::mutex> guard(cache_lock);
  const dns_entry* entry = find_entry(host);
  if (!entry) return kDnsNotFound;
  if (entry->in_progress || entry->last_failed) {
    // Example: a new name whose only lookup failed gives kDnsFailed, and one still being looked up
    // gives kDnsInProgress. A name with an older address gives that address.
    if (!entry->has_address) return entry->in_progress ? kDnsInProgress : kDnsFailed;
    library_code_notify("Warning in vexa_thread_create(), using cached DNS entry.", VEXA_NOTIFY_PWARN,
                        VEXA_MODULE_THREADS);
  }
  *address = entry->address;
  return kDnsOk;
}

bool all_digits_and_dots(const char* text, int* dots, int* digits) {
  for (const char* p = text; *p; ++p) {
    if (*p == '.') {
      ++*dots;
    } else if (*p >= '0' && *p <= '9') {
      ++*digits;
    } else {
      return false;
    }
  }
  return true;
}

// The four numbers of dotted-quad text; false when it is none.
bool parse_ip_text(const char* text, in_addr* address) {
  if (!text) return false;
  int dots = 0;
  int digits = 0;
  if (!all_digits_and_dots(text, &dots, &digits) || dots != 3 || digits < 4 || digits > 12) return false;
  uint32_t bytes = 0;
  // -1 marks a number that has no digit yet, so an empty number between dots can be told from a
  // zero.
  int value = -1;
  for (const char* p = text;; ++p) {
    if (*p == '.' || *p == 0) {
      if (value < 0) return false;  // an empty number
      bytes = (bytes << 8) | static_cast<uint32_t>(value);
      if (*p == 0) break;
      value = -1;
    } else {
      value = (value < 0 ? 0 : value) * 10 + (*p - '0');
      if (value > 255) return false;
    }
  }
  if (address) address->s_addr = htonl(bytes);
  return true;
}

}  // namespace

bool is_ip_text(const char* text) { return parse_ip_text(text, nullptr); }

int dns_lookup(const char* host, in_addr* address) {
  if (!host || strlen(host) > kHostChars) return kDnsFailed;
  if (parse_ip_text(host, address)) return kDnsOk;
  if (cached_answer(host, address) == kDnsOk) {
    dns_entry* entry = begin_lookup(host);
    if (entry && !start_thread("dns lookup", lookup_routine, entry)) {
      // No worker: the refresh waits for the next lookup; the main loop must not.
      std::lock_guard<std::mutex> guard(cache_lock);
      entry->in_progress = false;
    }
    return kDnsOk;
  }
  // Reached for an unknown, failed or still running name. If another thread is already resolving
  // it, begin_lookup gives null and the answer below is kDnsInProgress.
  dns_entry* entry = begin_lookup(host);
  if (entry) lookup_routine(entry);
  return cached_answer(host, address);
}

void dns_set_resolver(dns_resolver replacement) { resolver = replacement ? replacement : system_resolver; }
