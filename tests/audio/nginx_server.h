// nginx from Debian on a free loopback port, started by a test from a
// configuration in a temporary directory and stopped by its process id.
// It serves one directory three ways:
//   /          static files with their length, keep-alive connections;
//   /chunked/  the same files sent in chunks (passed through SSI, which
//              drops the length);
//   /close/    the same files with neither length nor chunks: the body
//              ends when nginx closes the connection;
//   /slow/     the same files with their length, at 2048 bytes a second.
#pragma once

#include <string>

#include "core/vexa_child_process.h"
#include "tests/support/temp_dir.h"

constexpr char kNginxProgram[] = "/usr/sbin/nginx";

class nginx_server {
 public:
  nginx_server() = default;
  ~nginx_server() { stop(); }
  nginx_server(const nginx_server&) = delete;
  nginx_server& operator=(const nginx_server&) = delete;

  static bool installed();
  // Serves root; false (with the reason in failure()) when it did not come up.
  bool start(const std::string& root);
  void stop();
  int port() const { return port_; }
  // "http://127.0.0.1:<port>"
  std::string url() const;
  // Request lines nginx logged so far ("GET /x HTTP/1.1" each, one a line).
  std::string requests() const;
  // The response headers curl sees for path.
  std::string headers(const std::string& path) const;
  const std::string& failure() const { return failure_; }

 private:
  temp_dir dir_;
  vexa_child_process process_;
  int port_ = 0;
  std::string failure_;
};
