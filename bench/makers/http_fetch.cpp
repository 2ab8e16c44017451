// http_fetch HOST PORT PATH FILE: one download with the client's HTTP
// downloader, as the soundpack updater makes it. Prints the bytes, the wall
// seconds and the peak resident memory (kB) of the process on one line.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "audio/vexa_http_downloader.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: http_fetch HOST PORT PATH FILE\n");
    return 2;
  }
  vexa_http_downloader downloader;
  downloader.set_connection(argv[1], atoi(argv[2]), 0);
  const auto start = std::chrono::steady_clock::now();
  const int ok = downloader.download(argv[1], argv[3], argv[4]);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  printf("bytes %lld seconds %.3f peak_rss_kb %ld\n", static_cast<long long>(downloader.received()), seconds,
         usage.ru_maxrss);
  return ok ? 0 : 1;
}
