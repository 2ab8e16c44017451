// The demo character of the reference world and the panes the world keeps
// alive for it: vitals, experience, a fight with an enemy gauge, the time of
// day and the sky, the status icons, a group, the function keys, the hint
// buttons and the room's exits. Each send is noted in the transcript as
// "world <what> <values>", so that scripts can follow the world.
#pragma once

#include <cstdint>
#include <string>

class reference_world_output;

// What the character needs of the room it stands in.
struct reference_room_view {
  int exits = 0;    // the client's exit bits (N 0x01, E 0x04, S 0x10, ...)
  int outside = 1;  // under the open sky
  const char* hints = "";  // hint buttons: "label\ncommand" per button, separated by '|'
};

class reference_character {
 public:
  static constexpr int kRoundMs = 2000;       // one blow each way
  static constexpr int kGameMinuteMs = 3000;  // one minute of game time
  static constexpr int kFirstMinute = 7 * 60;

  explicit reference_character(reference_world_output& out) : out_(out) {}

  // Login: from now on the clock runs, and every pane gets its values.
  void enter(const reference_room_view& room);
  bool logged_in() const { return logged_in_; }
  // After a move: its cost, the new exits, sky and hint buttons.
  void moved(const reference_room_view& room);
  // "recall": the same at no cost, the fight left behind.
  void recalled(const reference_room_view& room);
  // "kill <target>": the answer text; only the rat fights back.
  std::string attack(const std::string& target);
  bool fighting() const { return enemy_percent_ > 0; }
  // The rat is left alive; its gauge goes as when it dies.
  void stop_fighting();
  // A "config" event: the client runs it as one of its configuration commands.
  void send_config(const char* command);
  // The world's clock (any steady milliseconds): fight rounds and game minutes.
  void tick(uint64_t now_ms);

  // The group list, which "look" shows too.
  void send_group();

  int minute() const { return minute_; }
  int hp() const { return hp_; }
  int mana() const { return mana_; }
  int move() const { return move_; }
  int exp() const { return exp_; }

 private:
  void fight_round();
  void fight_over();
  void send_room();
  void next_minute();
  void send_vitals();
  void send_exp();
  void send_enemy();
  void send_icons();
  void send_sky();
  void send_fkeys();
  void send_hints();
  void send_dirs();
  void send_tag(const char* tag, const std::string& data);

  reference_world_output& out_;
  reference_room_view room_;
  bool logged_in_ = false;
  int hp_ = 100, hp_max_ = 100, mana_ = 50, mana_max_ = 50, move_ = 80, move_max_ = 80;
  int exp_ = 0;       // thousandths of the way to the next level
  int exp_skill_ = 0;  // a second, slower bar
  int enemy_percent_ = 0;
  int minute_ = kFirstMinute;
  uint64_t next_round_ms_ = 0;   // 0: set at the next tick
  uint64_t next_minute_ms_ = 0;  // 0: set at the next tick
};
