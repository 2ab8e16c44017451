// The benchmarks' game server (the program text_stream_server) as a child
// process: it accepts one RPC connection on 127.0.0.1 and sends a file's
// text as "text_block" packets. Started with posix_spawn, so that the
// benchmark's own memory is never shared copy-on-write with it and its work
// never counts as the client's.
#pragma once

#include <sys/types.h>

#include <string>

class text_stream_server {
 public:
  // packet_bytes: the size of each packet's text; 0 sends one line per packet.
  text_stream_server(const std::string& text_file, int packet_bytes);
  // Ends the child if it still runs.
  ~text_stream_server();
  text_stream_server(const text_stream_server&) = delete;
  text_stream_server& operator=(const text_stream_server&) = delete;

  // Starts the program and waits for its port; false when it does not listen.
  bool start();
  int port() const { return port_; }

 private:
  std::string text_file_;
  int packet_bytes_;
  int port_ = 0;
  pid_t child_ = -1;
};
