/*
 * Runs a private nginx for the tests. start writes a configuration into the object's temporary
 * directory, with every log, pid and temp path kept there. It then launches nginx in the
 * foreground as a child process and polls the chosen loopback port until it accepts. requests
 * reads back the access log once it stops growing, headers asks curl for a path's response
 * headers, and stop (also called by the destructor) ends the child.
 */
#include "tests/audio/nginx_server.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/support/loopback_ports.h"

bool nginx_server::installed() { return access(kNginxProgram, X_OK) == 0; }

bool nginx_server::start(const std::string& root) {
  port_ = free_loopback_port();
  const std::string d = dir_.path();
  // /chunked/ and /close/ share this block: it maps the location onto root itself, and SSI on
  // every type removes the content length. /close/ also turns chunking off.
  const std::string served_twice =
      "    alias " + root + "/;\n    ssi on;\n    ssi_types *;\n";
  write_file(dir_.file("nginx.conf"),
             "daemon off;\nmaster_process off;\nworker_processes 1;\npid " + d + "/nginx.pid;\n"
             "error_log " + d + "/error.log;\n"
             "events { worker_connections 64; }\n"
             "http {\n"
             "  access_log " + d + "/access.log;\n"
             "  client_body_temp_path " + d + "/body;\n  proxy_temp_path " + d + "/proxy;\n"
             "  fastcgi_temp_path " + d + "/fastcgi;\n  uwsgi_temp_path " + d + "/uwsgi;\n"
             "  scgi_temp_path " + d + "/scgi;\n"
             "  default_type application/octet-stream;\n"
             "  keepalive_timeout 65;\n"
             "  server {\n"
             "    listen 127.0.0.1:" + std::to_string(port_) + ";\n"
             "    root " + root + ";\n"
             "    location /chunked/ {\n" + served_twice + "    }\n"
             "    location /close/ {\n" + served_twice + "    chunked_transfer_encoding off;\n    }\n"
             "    location /slow/ {\n    alias " + root + "/;\n    limit_rate 2048;\n    }\n"
             "  }\n"
             "}\n");
  // -p and -e keep nginx's prefix and early error log inside the temporary directory. daemon off
  // and master_process off in the configuration keep nginx running as this one child.
  if (!process_.start({kNginxProgram, "-p", d, "-e", d + "/error.log", "-c", dir_.file("nginx.conf")})) {
    failure_ = "nginx did not start";
    return false;
  }
  // The loop makes up to 100 tries. A child that has exited will never listen, so the loop stops
  // early and the failure carries nginx's error log.
  for (int i = 0; i < 100; ++i) {
    if (loopback_port_open(port_)) return true;
    std::string output;
    if (process_.has_ended()) break;
    process_.read_output(&output, 50);
  }
  failure_ = "nginx did not listen: " + read_file(dir_.file("error.log"));
  stop();
  return false;
}

void nginx_server::stop() { process_.stop(); }

std::string nginx_server::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string nginx_server::requests() const {
  // nginx logs a request when it has finished it, which may be a moment
  // after the client has read the whole response.
  std::string log = read_file(dir_.file("access.log"));
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    const std::string again = read_file(dir_.file("access.log"));
    // The loop stops once two reads agree, but not before the fourth round, so at least 100 ms
    // pass.
    if (again == log && i >= 3) break;
    log = again;
  }
  std::string lines;
  // nginx's default combined log format quotes the request line first on each line. This loop
  // takes that first quoted field and moves on to the next line.
  for (size_t at = log.find('"'); at != std::string::npos; at = log.find('"', log.find('\n', at))) {
    const size_t end = log.find('"', at + 1);
    if (end == std::string::npos) break;
    lines += log.substr(at + 1, end - at - 1) + "\n";
    if (log.find('\n', at) == std::string::npos) break;
  }
  return lines;
}

std::string nginx_server::headers(const std::string& path) const {
  vexa_child_process curl;
  std::string output;
  // -D - writes the headers to standard output while the body goes to /dev/null. An empty string
  // means curl did not start.
  if (!curl.start({"/usr/bin/curl", "-s", "-D", "-", "-o", "/dev/null", url() + path})) return "";
  curl.wait_exit(10000, &output);
  return output;
}
