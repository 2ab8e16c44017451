#include "tools/reference_server/reference_world.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "client_interface/tolvik_rpc_messages.pb.h"
#include "tools/reference_server/reference_help.h"
#include "tools/reference_server/reference_sounds.h"
#include "tools/reference_server/reference_transcript.h"

namespace {

// Coloured as a real game colours it: room name bold cyan, exits green, a
// say yellow, and the prompt after an answer (the character's vitals). The
// prompt leaves its line open, so an answer starts with a line end.

struct room {
  const char* text;
  reference_room_view view;
};

// The two rooms with their own words; the rest of the area describes itself.
const room kRooms[] = {
    {"\n\x1b[1;36mThe Square of Tolvik\x1b[0m\n"
     "A cobbled square lies quiet under a grey sky.  A fountain murmurs here.\n"
     "A notice on the fountain reads: news and maps at www.quorvane.invalid\n"
     "\x1b[0;32mExits: north east\x1b[0m\n",
     {0x01 | 0x04, 1, "Kill rat\nkill rat|Look\nlook|Go north\nnorth"}},
    {"\n\x1b[1;36mThe North Gate\x1b[0m\n"
     "Under the gatehouse arch a guard yawns; the moors lie beyond the bars.\n"
     "\x1b[0;32mExits: south\x1b[0m\n",
     {0x10, 0, "Look\nlook|Go south\nsouth"}},
};

const char kServerVersion[] = "\nQuorvane reference server 1.0 (demo world)\n";

// "Exits: north east ...", in the client's bit order.
std::string exit_words(int exits) {
  static const char* const kWords[] = {"north", "northeast", "east", "southeast",
                                       "south", "southwest", "west", "northwest"};
  std::string text = "Exits:";
  for (int bit = 0; bit < 8; ++bit) {
    if (exits & (1 << bit)) text += std::string(" ") + kWords[bit];
  }
  return text;
}

// On the RPC connection ';' starts a tag: game text doubles it.
std::string plain(const reference_world_output& out, const std::string& text) {
  if (!out.tagged()) return text;
  std::string escaped;
  for (char c : text) {
    escaped += c;
    if (c == ';') escaped += ';';
  }
  return escaped;
}

std::string rest_of(const std::string& line, size_t word_length) {
  return line.size() > word_length + 1 ? line.substr(word_length + 1) : "";
}

bool starts_with_word(const std::string& line, const char* word) {
  const std::string w(word);
  return line.compare(0, w.size(), w) == 0 && (line.size() == w.size() || line[w.size()] == ' ');
}

// What the function keys send ("f01".."f08") stands for these commands.
const char* const kFkeyCommands[] = {"kill rat", "look", "north", "south", "say hello", "score", "", ""};

std::string fkey_command(const std::string& line) {
  if (line.size() != 3 || line[0] != 'f' || line[1] != '0' || line[2] < '1' || line[2] > '8') return line;
  return kFkeyCommands[line[2] - '1'];
}

}  // namespace

std::string reference_world::prompt() const {
  const reference_character& c = character_;
  return "\x1b[1;37m<\x1b[0;32m" + std::to_string(c.hp()) + "hp \x1b[0;34m" + std::to_string(c.mana()) +
         "m \x1b[0;33m" + std::to_string(c.move()) + "mv\x1b[1;37m>\x1b[0m ";
}

void reference_world::answer(const std::string& text) { out_.send_text(plain(out_, text) + plain(out_, prompt())); }

void reference_world::welcome() {
  out_.send_text(plain(out_,
                       "\x1b[1;33mWelcome to the Quorvane reference server.\x1b[0m\n"
                       "Type \"login\" to enter the world; \"kill rat\", \"north\" and \"south\" once there.\n"
                       "\"create\" makes a new character first; \"help\" lists the commands.\n"
                       "By what name do you wish to be known? "));
}

void reference_world::look(int moved) {
  const int named = map_.named_room();
  if (named >= 0) {
    out_.send_text(plain(out_, kRooms[named].text));
  } else {
    out_.send_text(plain(out_, "\n\x1b[1;36m" + map_.room_title() + "\x1b[0m\n" + map_.room_description() +
                                   "\n\x1b[0;32m" + exit_words(map_.exits()) + "\x1b[0m\n"));
  }
  send_map(moved);
  character_.send_group();
}

reference_room_view reference_world::room_view() const {
  const int named = map_.named_room();
  if (named >= 0) return kRooms[named].view;
  return reference_room_view{map_.exits(), 1, "Look\nlook"};
}

void reference_world::send_map(int moved, char zoom) {
  if (out_.tagged()) out_.send_text(";smap;" + map_.block(moved, zoom) + ";emap;");
}

void reference_world::send_area_if_left(const char* area) {
  if (std::strcmp(area, map_.area_name()) != 0) out_.send_kv("areaname", map_.area_name(), 0);
}

void reference_world::walk(int direction) {
  const char* area = map_.area_name();
  if (!map_.walk(direction)) {
    out_.send_kv("walkfail", "", direction);
    answer("\nAlas, you cannot go that way.\n");
    return;
  }
  send_area_if_left(area);
  send_sound(out_, kFootstepsSound);
  if (map_.named_room() == 1) send_sound(out_, kDoorSound);  // through the gate
  look(direction);
  if (character_.logged_in()) character_.moved(room_view());
  out_.send_text(plain(out_, prompt()));
}

// A character being made is not saved yet: the event lets the client warn
// before a quit loses it.
void reference_world::create() {
  if (character_.logged_in()) {
    answer("\nYou already have a character in the world.\n");
    return;
  }
  if (!creating_) {
    creating_ = true;
    out_.send_kv("event", "newcreate", 0);
    note_world("newcreate");
  }
  answer("\nA new character is being made for you.  Type \"login\" to finish it and enter the world.\n");
}

void reference_world::log_in() {
  creating_ = false;
  out_.send_kv("login", "Tester", 0);
  tolvik_rpc::room_terrain_metadata terrain;
  reference_map::terrain(terrain);
  out_.send_packet("room_terrain_metadata", terrain);
  out_.send_kv("areaname", map_.area_name(), 0);
  // A demo shows every pane: the server switches the direction pad on, as a
  // game may through its config commands.
  character_.send_config("direction_buttons enable");
  out_.send_text("\nYou are logged in.\n");
  character_.enter(room_view());
  social_.enter();
  send_map(-1, 'A');  // the map grows into view
}

// Back to the square from anywhere, out of any fight.
void reference_world::recall() {
  if (!character_.logged_in()) {
    answer("\nYou must be in the world to recall.\n");
    return;
  }
  const char* area = map_.area_name();
  const bool moved = map_.return_to_start();
  out_.send_text(plain(out_,
                       "\nYou pray for transportation...\n"
                       "A warm light surrounds you, and you stand in the Square again.\n"));
  send_area_if_left(area);
  look();
  character_.recalled(room_view());
  if (moved) character_.send_config("automap flash");  // the map jumps: show where to
  out_.send_text(plain(out_, prompt()));
}

void reference_world::quit_check() {
  if (!character_.logged_in()) {
    answer("\nYou are not logged in: there is nothing to save.\n");
  } else if (character_.fighting()) {
    answer("\n\x1b[1;31mYou are fighting!  Recall first: a quit in the middle of a fight is refused.\x1b[0m\n");
  } else {
    answer("\nYou can leave safely: quitting now saves your character.\n");
  }
}

// forced ("quit -f"): a fight does not keep the character in the world.
void reference_world::quit(bool forced) {
  const bool logged_in = character_.logged_in();
  if (logged_in && character_.fighting() && !forced) {
    answer("\nNo way!  You are fighting.\n");
    return;
  }
  gone_ = true;
  if (logged_in) {
    character_.stop_fighting();
    out_.send_kv("event", "logoff", 0);
    note_world("logoff");
    out_.send_text("\nYour character is saved.  Goodbye.\n");
  } else {
    out_.send_text("Goodbye.\n");  // nothing to save, even for a character being made
  }
  out_.hang_up(true);
}

// A line on its own, a second or two after the command, noting the
// wall-clock time it was sent: a benchmark times it until it shows.
void reference_world::send_marker_if_due() {
  if (!marker_due_ || gone_) return;
  marker_due_ = false;
  out_.send_text("\n\x1b[1;35m==== MARKER ==== MARKER ==== MARKER ====\x1b[0m\n");
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  char sent[64];
  snprintf(sent, sizeof(sent), "marker sent %lld.%03ld", static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000,
           (now.tv_nsec / 1000) % 1000);
  reference_transcript::instance().add(sent);
}

void reference_world::command(const std::string& typed) {
  // After a quit the client's logoff sequence may still bring a "recall"
  // and a second "quit": the character has gone, nothing answers.
  if (gone_) return;
  if (starts_with_word(typed, "_tolvik") || typed.empty()) return;  // the client's identification
  if (starts_with_word(typed, "tvkstatus")) return;  // which panes the client shows: nothing to answer
  const std::string line = fkey_command(typed);
  if (line == "look") {
    look();
    out_.send_text(plain(out_, prompt()));
  } else if (reference_map::direction_of(line) >= 0) {
    walk(reference_map::direction_of(line));
  } else if (starts_with_word(line, "kill")) {
    const bool was_fighting = character_.fighting();
    answer(character_.attack(rest_of(line, 4)));
    if (!was_fighting && character_.fighting()) send_sound(out_, kCombatSound);
  } else if (line == "score") {
    answer("\nYou are Tester, a novice of the square.  Experience: " + std::to_string(character_.exp()) +
           " of 1000.\n");
    social_.score_changed(character_.exp());
  } else if (starts_with_word(line, "tvkwindow")) {
    social_.window_command(rest_of(line, 9));
  } else if (starts_with_word(line, "chat")) {
    // The client shows the echo as a line of its own left open, like any
    // answer: the prompt after it starts with a line end.
    social_.chat(rest_of(line, 4));
    answer("\n");
  } else if (starts_with_word(line, "say")) {
    answer("\n\x1b[0;33mYou say '" + rest_of(line, 3) + "'\x1b[0m\n");
  } else if (line == "tags") {
    out_.send_text("Tags follow;;\n;sxpp;5 80 20;expp;;tunappend;;sb1;Look\nlook;eb1;done\n");
  } else if (starts_with_word(line, "help")) {
    answer(reference_help(rest_of(line, 4)));
  } else if (line == "version -server") {
    answer(kServerVersion);
  } else if (line == "create") {
    create();
  } else if (line == "login") {
    log_in();
  } else if (line == "packets") {
    out_.send_every_packet();
  } else if (line == "password") {
    out_.send_text("\nPassword: ");
    out_.send_telnet("\xff\xfe\x01");  // hide the input line
  } else if (line == "secret") {
    out_.send_telnet("\xff\xfd\x01");  // show it again
    out_.send_text("\nAccepted.\n");
  } else if (starts_with_word(line, "flood")) {
    const long count = std::strtol(rest_of(line, 5).c_str(), nullptr, 10);
    std::string text;
    for (long i = 0; i < count && i < 10000000; ++i) text += static_cast<char>('a' + i % 26);
    out_.send_text(text + "\nEnd of flood.\n");
  } else if (starts_with_word(line, "lines")) {
    // Numbered lines, for the text a player searches later.
    const long count = std::strtol(rest_of(line, 5).c_str(), nullptr, 10);
    const std::string total = std::to_string(count);
    std::string text = "\n";
    for (long i = 1; i <= count && i <= 100000; ++i) text += "Burst line " + std::to_string(i) + " of " + total + ".\n";
    out_.send_text(text + "End of lines.\n");
  } else if (starts_with_word(line, "popups")) {
    social_.define_many(std::strtol(rest_of(line, 6).c_str(), nullptr, 10));
    answer("\nPopups sent.\n");
  } else if (line == "marker") {
    marker_ticks_ = 2;
  } else if (line == "ping") {
    out_.send_ping();
  } else if (line == "silence") {
    out_.answer_pings(false);
  } else if (line == "answer") {
    out_.answer_pings(true);
  } else if (line == "garbage") {
    out_.send_garbage();
  } else if (line == "drop") {
    out_.hang_up(false);
  } else if (line == "recall") {
    recall();
  } else if (line == "quit -check") {
    quit_check();
  } else if (line == "quit" || line == "quit -f") {
    quit(line == "quit -f");
  } else {
    out_.send_text("\nHuh?\n");
  }
}
