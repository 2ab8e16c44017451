// The demo world's company: chat on a dozen channels, so that the channel
// tabs fill both pages, and three popup windows the client may open — a
// "who" list refreshed by a divert, a score sheet added to by an append,
// and a menu-only "notes" window. Each is noted in the transcript as
// "world channel ..." or "world popup ...".
#pragma once

#include <cstdint>
#include <string>

class reference_world_output;

class reference_social {
 public:
  static constexpr int kChatMs = 4000;  // one channel message this often
  static constexpr int kWhoMs = 10000;  // an open "who" list is sent again
  static constexpr long kMostPopups = 100000;  // "popups <count>" sends no more

  explicit reference_social(reference_world_output& out) : out_(out) {}

  // Login: the popups are defined and every channel greets once.
  void enter();
  // "tvkwindow open NAME" / "tvkwindow close NAME", without the first word.
  void window_command(const std::string& words);
  // "chat <text>": the player speaks on the gossip channel.
  void chat(const std::string& text);
  // "popups <count>": that many popups of new names ("flood1" ...), as a
  // server gone wrong might define them.
  void define_many(long count);
  // The score sheet, when its window is open; the fight's news go there.
  void score_changed(int exp);
  void tick(uint64_t now_ms);

 private:
  void define_popup(const char* name, const char* title, int columns, int rows, const char* options);
  void send_popup(const char* name, const char* title, int columns, int rows, const char* options);
  void send_who();
  void send_channel(const char* channel, const std::string& text);
  void send_tag(const char* tag, const std::string& data);

  reference_world_output& out_;
  bool entered_ = false;
  bool who_open_ = false;
  bool score_open_ = false;
  int next_line_ = 0;
  uint64_t next_chat_ms_ = 0;  // 0: set at the next tick
  uint64_t next_who_ms_ = 0;
};
