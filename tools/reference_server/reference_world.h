// The small scripted world of the reference server: a greeting, a square
// and a gatehouse in a small area to walk (its map drawn by the client), a
// rat to fight, a recall and a quit that log the character off cleanly, and
// the answers to a handful of test commands. A session
// (text port or RPC port) says what it can do through reference_world_output
// and owns one world, its character's own.
#pragma once

#include <cstdint>
#include <string>

#include "tools/reference_server/reference_character.h"
#include "tools/reference_server/reference_social.h"
#include "tools/reference_server/reference_map.h"

namespace google {
namespace protobuf {
class MessageLite;
}  // namespace protobuf
}  // namespace google

class reference_world_output {
 public:
  virtual ~reference_world_output() = default;
  // Game text with ANSI escapes; on the RPC port it may carry inline tags.
  virtual void send_text(const std::string& text) = 0;
  // Telnet bytes on the text port; ignored on the RPC port.
  virtual void send_telnet(const std::string& bytes) = 0;
  // RPC port only (the text port ignores them).
  virtual void send_kv(const char* key, const char* value, int number) = 0;
  virtual void send_packet(const char* service, const google::protobuf::MessageLite& message) = 0;
  virtual void send_every_packet() = 0;
  virtual void send_ping() = 0;
  virtual void answer_pings(bool answer) = 0;
  // Bytes that break the framing (RPC) or the text's telnet state (text).
  virtual void send_garbage() = 0;
  // polite: queued output still goes out first.
  virtual void hang_up(bool polite) = 0;
  virtual bool tagged() const = 0;
};

class reference_world {
 public:
  explicit reference_world(reference_world_output& out) : out_(out), character_(out), social_(out) {}

  void welcome();
  void command(const std::string& line);
  // The session's clock, once a second or so: fights and game time move on.
  void tick(uint64_t now_ms) {
    if (gone_) return;
    character_.tick(now_ms);
    social_.tick(now_ms);
    if (marker_ticks_ > 0 && --marker_ticks_ == 0) marker_due_ = true;
  }
  // The session calls it before it moves its output on: the marker's time is
  // when its bytes go out, not a pass earlier.
  void send_marker_if_due();

  const reference_character& character() const { return character_; }

 private:
  std::string prompt() const;
  void answer(const std::string& text);
  void create();
  void log_in();
  void look(int moved = -1);
  void walk(int direction);
  void recall();
  void quit_check();
  void quit(bool forced);
  void send_map(int moved, char zoom = 0);
  void send_area_if_left(const char* area);
  reference_room_view room_view() const;

  reference_world_output& out_;
  reference_character character_;
  reference_social social_;
  reference_map map_;
  bool creating_ = false;  // "create" until "login"
  bool gone_ = false;      // quit: the session hears nothing more
  int marker_ticks_ = 0;   // "marker": its line is due on the second tick from now
  bool marker_due_ = false;
};
