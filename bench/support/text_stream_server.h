// A game server for benchmarks: in a child process of its own (so that its
// work never counts as the client's), it accepts one RPC connection on
// 127.0.0.1, authenticates as the reference game server does, and sends a
// file's text as "text_block" packets as fast as the connection takes them.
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

  // Listens and starts the child; false when either fails.
  bool start();
  int port() const { return port_; }

 private:
  std::string text_file_;
  int packet_bytes_;
  int port_ = 0;
  pid_t child_ = -1;
};
