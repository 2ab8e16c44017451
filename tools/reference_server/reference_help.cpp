/*
 * Builds the help pages from two fixed tables of commands and their meanings. The first page lists
 * the player table, and "help me" lists the test table with a note on channels. Any other topic
 * collects the lines from both tables whose command begins with that topic as a whole word, player
 * lines first.
 */
#include "tools/reference_server/reference_help.h"

namespace {

struct help_line {
  const char* command;
  const char* meaning;
};

const help_line kPlayerCommands[] = {
    {"login", "enter the world as Tester"},
    {"create", "make a new character; \"login\" finishes it"},
    {"look", "the room, its exits and the map"},
    {"n e s w ne se sw nw", "walk (or north, east ...)"},
    {"kill rat", "fight the rat"},
    {"score", "your experience"},
    {"say <text>", "speak to the room"},
    {"chat <text>", "speak on the gossip channel"},
    {"recall", "pray to be taken back to the Square; ends a fight"},
    {"quit", "save your character and leave (refused in a fight)"},
    {"quit -f", "save and leave, even in a fight"},
    {"quit -check", "what quitting now would do"},
    {"help", "this page; \"help me\" for more, \"help <command>\" for one"},
    {"version -server", "the server's name and version"},
};

const help_line kTestCommands[] = {
    {"f01 ... f08", "what the function keys send"},
    {"tvkwindow open <name>", "open a popup window: who, score or notes"},
    {"tvkwindow close <name>", "close it again"},
    {"tags", "text with inline tags"},
    {"packets", "one packet of every kind"},
    {"password", "hide the input line; \"secret\" shows it again"},
    {"flood <count>", "that many letters"},
    {"lines <count>", "that many numbered lines"},
    {"popups <count>", "that many popup windows of new names"},
    {"ping", "a ping of the server's own"},
    {"silence", "stop answering the client's pings; \"answer\" again"},
    {"garbage", "bytes that break the connection"},
    {"drop", "hang up at once"},
};

// Commands are padded with spaces, or cut, to this width so that the meanings line up in one
// column.
constexpr size_t kCommandColumn = 24;

// Puts the title on its own line between colour escapes, ending with a reset so the text that
// follows is unaffected.
std::string heading(const char* title) { return "\n\x1b[1;36m" + std::string(title) + "\x1b[0m\n"; }

std::string line_of(const help_line& line) {
  std::string command = line.command;
  // resize pads shorter commands and truncates longer ones to the column.
  command.resize(kCommandColumn, ' ');
  return "  \x1b[0;32m" + command + "\x1b[0m" + line.meaning + "\n";
}

template <size_t N>
std::string lines_of(const help_line (&lines)[N]) {
  std::string text;
  for (const help_line& line : lines) text += line_of(line);
  return text;
}

// The lines whose command starts with the topic as a word.
template <size_t N>
std::string lines_about(const help_line (&lines)[N], const std::string& topic) {
  std::string text;
  for (const help_line& line : lines) {
    const std::string command = line.command;
    // A prefix match that must end at a word boundary: "quit" matches "quit", "quit -f" and "quit
    // -check", and "kill" matches "kill rat", but "qu" matches nothing because the next character
    // is a letter.
    const bool match = command.compare(0, topic.size(), topic) == 0 &&
                       (command.size() == topic.size() || command[topic.size()] == ' ');
    if (match) text += line_of(line);
  }
  return text;
}

}  // namespace

std::string reference_help(const std::string& topic) {
  if (topic.empty()) return heading("Commands of the demo world") + lines_of(kPlayerCommands);
  if (topic == "me") {
    return heading("More commands, to try the client with") + lines_of(kTestCommands) +
           "A dozen channels chatter on their own: Preferences > Tabbed Channel Window gives each a tab.\n";
  }
  // Both tables are searched, so one topic can gather lines from each; an unknown topic leaves
  // this empty and falls through to the refusal.
  const std::string about = lines_about(kPlayerCommands, topic) + lines_about(kTestCommands, topic);
  if (!about.empty()) return "\n" + about;
  return "\nThere is no help on '" + topic + "'.  Type \"help\" or \"help me\" for the commands.\n";
}
