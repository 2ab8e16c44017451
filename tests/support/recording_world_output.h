// A reference world's output that records every send, for tests of the world
// without sockets. Header only: it needs the reference server's library.
#pragma once

#include <string>
#include <vector>

#include "tools/reference_server/reference_world.h"

// Every send as one line: "text:", "kv:key|value|number", "packet:service",
// "hangup:polite" or "hangup:drop".
class recording_world_output : public reference_world_output {
 public:
  std::vector<std::string> sent;
  std::string text;

  void send_text(const std::string& t) override {
    sent.push_back("text:" + t);
    text += t;
  }
  void send_telnet(const std::string&) override {}
  void send_kv(const char* key, const char* value, int number) override {
    sent.push_back(std::string("kv:") + key + "|" + value + "|" + std::to_string(number));
  }
  void send_packet(const char* service, const google::protobuf::MessageLite&) override {
    sent.push_back(std::string("packet:") + service);
  }
  void send_every_packet() override {}
  void send_ping() override {}
  void answer_pings(bool) override {}
  void send_garbage() override {}
  void hang_up(bool polite) override { sent.push_back(polite ? "hangup:polite" : "hangup:drop"); }
  bool tagged() const override { return true; }

  int count(const std::string& prefix) const {
    int n = 0;
    for (const auto& s : sent) n += s.compare(0, prefix.size(), prefix) == 0;
    return n;
  }
  bool has(const std::string& line) const { return count(line) > 0; }
};
