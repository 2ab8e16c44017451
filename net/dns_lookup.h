// Host name to IPv4 address through a process-wide cache. A name seen
// before is answered at once from the cache while a "dns lookup" thread
// refreshes it; a new name is resolved on the calling thread.
#pragma once

#include <netinet/in.h>

enum dns_lookup_result : int {
  kDnsOk = 0,
  kDnsNotFound = 1,
  kDnsInProgress = 2,
  kDnsFailed = 3,
};

// kDnsOk with the address, or the reason there is none.
int dns_lookup(const char* host, in_addr* address);

// Dotted-quad text: exactly three dots, four to twelve digits in all, only
// digits and dots, every number at most 255.
bool is_ip_text(const char* text);

// What resolves a name (0 with the address, else non-zero); runs outside the
// cache lock, possibly on a worker thread. Tests install their own; null
// restores the system resolver (IPv4 getaddrinfo, first answer).
using dns_resolver = int (*)(const char* host, in_addr* address);
void dns_set_resolver(dns_resolver resolver);
