// The small scripted world of the reference server: a greeting and the
// answers to a handful of commands. A session (text port or RPC port) says
// what it can do through reference_world_output.
#pragma once

#include <string>

class reference_world_output {
 public:
  virtual ~reference_world_output() = default;
  // Game text with ANSI escapes; on the RPC port it may carry inline tags.
  virtual void send_text(const std::string& text) = 0;
  // Telnet bytes on the text port; ignored on the RPC port.
  virtual void send_telnet(const std::string& bytes) = 0;
  // RPC port only (the text port ignores them).
  virtual void send_kv(const char* key, const char* value, int number) = 0;
  virtual void send_every_packet() = 0;
  virtual void send_ping() = 0;
  virtual void answer_pings(bool answer) = 0;
  // Bytes that break the framing (RPC) or the text's telnet state (text).
  virtual void send_garbage() = 0;
  // polite: queued output still goes out first.
  virtual void hang_up(bool polite) = 0;
  virtual bool tagged() const = 0;
};

void reference_world_welcome(reference_world_output& out);
void reference_world_command(reference_world_output& out, const std::string& line);
