/*
 * Keeps the demo character's numbers and sends each change to the client pane that shows it
 * through the world output, noting it for the transcript as well. enter() fills every pane once
 * and lets the game clock start. moved() and recalled() resend only the panes that depend on the
 * room. attack() starts a fight that tick() advances one round every kRoundMs, and after login
 * tick() also advances game minutes. fighting() reads only the enemy gauge, so zeroing
 * enemy_percent_ is what ends a fight, and fight_over() must follow it to send the end of combat
 * and the icons.
 */
#include "tools/reference_server/reference_character.h"

#include <algorithm>
#include <cstdio>

#include "client_interface/tolvik_rpc_messages.pb.h"
#include "tools/reference_server/reference_transcript.h"
#include "tools/reference_server/reference_world.h"

namespace {

constexpr int kBlowPercent = 25;  // the rat's health lost per round
constexpr int kBiteHp = 6;
constexpr int kRoundExp = 40;
constexpr int kKillExp = 150;
constexpr int kMoveCost = 2;

// Labels of the eight function keys; a key sends "f01".."f08".
const char* const kFkeyLabels[] = {"Kill rat", "Look", "Go north", "Go south", "Say hello", "Score", "", ""};

// Joins the values with single spaces and leaves no trailing space: {100, 100, 50} gives "100 100
// 50", and an empty list gives an empty string.
std::string numbers(std::initializer_list<int> values) {
  std::string text;
  for (int v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
  return text;
}

// "7:05 am", as the status bar shows it.
std::string time_of_day(int minute) {
  // Wraps past midnight, and the 12-hour display turns hours 0 and 12 into 12: minute 425 gives
  // "7:05 am", 0 gives "12:00 am" and 780 gives "1:00 pm".
  const int hour = minute / 60 % 24;
  char text[16];
  snprintf(text, sizeof text, "%d:%02d %s", hour % 12 == 0 ? 12 : hour % 12, minute % 60, hour < 12 ? "am" : "pm");
  return text;
}

}  // namespace

// room_ is stored before the sends because the sky, hints and dirs read it; logged_in_ is what
// lets tick() start the game clock.
void reference_character::enter(const reference_room_view& room) {
  room_ = room;
  logged_in_ = true;
  send_vitals();
  send_group();
  send_exp();
  send_icons();
  send_sky();
  send_fkeys();
  send_hints();
  send_dirs();
}

void reference_character::moved(const reference_room_view& room) {
  room_ = room;
  // Each move costs 2 points, floored at 0, and only the room panes are resent.
  move_ = std::max(0, move_ - kMoveCost);
  send_room();
}

void reference_character::recalled(const reference_room_view& room) {
  // The fight ends first, so the client gets the zero gauge and the end of combat before the new
  // room.
  stop_fighting();
  room_ = room;
  send_room();
}

void reference_character::send_room() {
  send_vitals();
  send_group();
  send_dirs();
  send_sky();
  send_hints();
}

std::string reference_character::attack(const std::string& target) {
  if (target.empty()) return "\nKill whom?\n";
  if (target != "rat") return "\nThere is no " + target + " here.\n";
  if (fighting()) return "\nYou are already fighting the rat!\n";
  // A full gauge makes fighting() true. A zero round time makes the next tick schedule the first
  // blow kRoundMs later instead of striking at once.
  enemy_percent_ = 100;
  next_round_ms_ = 0;
  out_.send_kv("combat", "", 0);
  send_enemy();
  send_icons();
  return "\nYou attack a rat!\n";
}

void reference_character::stop_fighting() {
  if (!fighting()) return;
  enemy_percent_ = 0;
  send_enemy();
  fight_over();
}

void reference_character::send_config(const char* command) {
  out_.send_kv("config", command, 0);
  note_world(std::string("config ") + command);
}

void reference_character::tick(uint64_t now_ms) {
  if (fighting()) {
    // Rounds are timed from the tick that runs them, so late ticks never cause catch-up bursts.
    // For example, after an attack a tick at 10000 sets 12000, and a tick at 12000 strikes and
    // sets 14000. Fights run even before login; the clock only runs after it.
    if (next_round_ms_ == 0) next_round_ms_ = now_ms + kRoundMs;
    if (now_ms >= next_round_ms_) {
      next_round_ms_ = now_ms + kRoundMs;
      fight_round();
    }
  }
  if (!logged_in_) return;
  if (next_minute_ms_ == 0) next_minute_ms_ = now_ms + kGameMinuteMs;
  if (now_ms >= next_minute_ms_) {
    next_minute_ms_ = now_ms + kGameMinuteMs;
    next_minute();
  }
}

void reference_character::fight_round() {
  // At 25% a round the rat goes 100, 75, 50, 25, 0, which takes four rounds. hp never drops below
  // 1, so the character cannot die. Each round gives 40 exp and 13 skill (40/3 truncated), and the
  // kill adds 150, so one fight yields 310 exp.
  enemy_percent_ = std::max(0, enemy_percent_ - kBlowPercent);
  hp_ = std::max(1, hp_ - kBiteHp);
  exp_ += kRoundExp;
  exp_skill_ += kRoundExp / 3;
  std::string text = "\nYou hit the rat.  The rat bites you.\n";
  if (!fighting()) {
    exp_ += kKillExp;
    text += "The rat dies.  You gain some experience.\n";
  }
  // At most one level per round, with the remainder carried over: 1020 becomes 20.
  if (exp_ >= 1000) {
    exp_ -= 1000;
    text += "You rise a level!\n";
  }
  out_.send_text(text);
  send_enemy();
  send_vitals();
  send_group();
  send_exp();
  // fight_over() runs after send_enemy(), so the client sees the gauge at 0 before the end of
  // combat.
  if (!fighting()) fight_over();
}

void reference_character::fight_over() {
  out_.send_kv("ncombat", "", 0);
  note_world("ncombat");
  send_icons();
}

// Time passes; a character at rest gets its strength back.
void reference_character::next_minute() {
  // Wraps at 1440 minutes. The sky is sent every minute, even in a fight, when regeneration is
  // skipped.
  minute_ = (minute_ + 1) % (24 * 60);
  send_sky();
  if (fighting()) return;
  const int before[] = {hp_, mana_, move_};
  hp_ = std::min(hp_max_, hp_ + 2);
  mana_ = std::min(mana_max_, mana_ + 1);
  move_ = std::min(move_max_, move_ + 3);
  // Vitals and group are resent only if some value rose, so a fully rested character sends nothing
  // each minute.
  if (before[0] != hp_ || before[1] != mana_ || before[2] != move_) {
    send_vitals();
    send_group();
  }
}

void reference_character::send_vitals() {
  tolvik_rpc::hpbar_data hp;
  hp.set_hp(hp_);
  hp.set_hp_max(hp_max_);
  hp.set_mana(mana_);
  hp.set_mana_max(mana_max_);
  hp.set_move(move_);
  hp.set_move_max(move_max_);
  out_.send_packet("hpbar", hp);
  note_world("vitals " + numbers({hp_, hp_max_, mana_, mana_max_, move_, move_max_}));
}

// The character, a friend and two pets: full, compact and second-section entries.
void reference_character::send_group() {
  // Only the first entry follows the character; the other three are fixed, which is why the note
  // always says 4.
  const std::string group = numbers({hp_, hp_max_, mana_, mana_max_, move_, move_max_}) + " Tester\n" +
                            "100 120 50 80 90 90 Aldric\n" + "20 20 0 0 30 30 .wolf.\n" + "5 9 0 0 1 1 -hawk-";
  send_tag("group", group);
  note_world("group 4");
}

void reference_character::send_exp() {
  // The tag reaches only a tagged client, but the transcript note is written either way.
  send_tag("xpp", numbers({exp_, exp_skill_}));
  note_world("xpp " + numbers({exp_, exp_skill_}));
}

void reference_character::send_enemy() {
  tolvik_rpc::enemy_hp_data enemy;
  enemy.set_enemy_name("a rat");
  enemy.set_enemy_percent(enemy_percent_);
  out_.send_packet("enemyhp", enemy);
  note_world("enemy a rat " + std::to_string(enemy_percent_));
}

// Not wielding anything; the burning hands spell lasts the fight.
void reference_character::send_icons() {
  tolvik_rpc::icon_bar_data icons;
  icons.set_icon_1(1);
  // icon_1 is always set and icon_3 follows the fight; the note lists all six slots with the
  // others at 0.
  icons.set_icon_3(fighting() ? 1 : 0);
  out_.send_packet("iconbar", icons);
  note_world("icons " + numbers({1, 0, fighting() ? 1 : 0, 0, 0, 0}));
}

// Clouds come in for an hour in three.
void reference_character::send_sky() {
  // Hours 2, 5, 8 and so on are overcast: minute 500 is hour 8, and 8 % 3 == 2.
  const int overcast = minute_ / 60 % 3 == 2 ? 1 : 0;
  const std::string text = time_of_day(minute_);
  tolvik_rpc::sky_and_time sky;
  sky.set_outside(room_.outside);
  sky.set_sky_visible(1);
  sky.set_overcast(overcast);
  sky.set_minute(minute_);
  sky.set_printed_time_of_day_string(text);
  out_.send_packet("skystate", sky);
  note_world("sky " + numbers({room_.outside, 1, overcast, 0, minute_}) + " " + text);
}

void reference_character::send_fkeys() {
  // Sends tags bf1 to bf8; the last two labels are empty strings.
  for (int i = 0; i < 8; ++i) send_tag(("bf" + std::to_string(i + 1)).c_str(), kFkeyLabels[i]);
  note_world("fkeys 8");
}

void reference_character::send_hints() {
  // bclear goes first so that the previous room's buttons disappear.
  out_.send_kv("bclear", "", 0);
  int n = 0;
  std::string hints = room_.hints;
  // Splits on '|', skipping empty pieces while keeping the numbering consecutive: "a|b||c" sends
  // b1 "a", b2 "b" and b3 "c". After the last separator find() gives npos, which min() turns into
  // the end, so the last piece is still sent; empty hints send no buttons and note 0.
  for (size_t at = 0; at <= hints.size();) {
    const size_t end = std::min(hints.find('|', at), hints.size());
    if (end > at) send_tag(("b" + std::to_string(++n)).c_str(), hints.substr(at, end - at));
    at = end + 1;
  }
  note_world("hints " + std::to_string(n));
}

void reference_character::send_dirs() {
  out_.send_kv("dirs", "", room_.exits);
  note_world("dirs " + std::to_string(room_.exits));
}

// Tag data never holds ';', the tag character.
void reference_character::send_tag(const char* tag, const std::string& data) {
  // Sent only to a tagged client, in the form ";s<tag>;<data>;e<tag>;".
  if (out_.tagged()) out_.send_text(std::string(";s") + tag + ";" + data + ";e" + tag + ";");
}
