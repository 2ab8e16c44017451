#include "tools/reference_server/reference_world.h"

#include <cstdlib>

namespace {

// Coloured as a real game colours it: room name bold cyan, exits green, a
// say yellow, and the prompt after an answer. The prompt leaves its line
// open, so an answer starts with a line end.
const char* const kRoom =
    "\n\x1b[1;36mThe Square of Tolvik\x1b[0m\n"
    "A cobbled square lies quiet under a grey sky.  A fountain murmurs here.\n"
    "A notice on the fountain reads: news and maps at www.quorvane.invalid\n"
    "\x1b[0;32mExits: north east\x1b[0m\n";
const char* const kPrompt = "\x1b[1;37m<\x1b[0;32m100hp \x1b[0;34m50m \x1b[0;33m80mv\x1b[1;37m>\x1b[0m ";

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

}  // namespace

void reference_world_welcome(reference_world_output& out) {
  out.send_text(
      plain(out, "\x1b[1;33mWelcome to the Quorvane reference server.\x1b[0m\nBy what name do you wish to be known? "));
}

void reference_world_command(reference_world_output& out, const std::string& line) {
  if (starts_with_word(line, "_tolvik") || line.empty()) return;  // the client's identification
  if (line == "look") {
    out.send_text(plain(out, kRoom));
    if (out.tagged()) out.send_text(";smap;..#..\n.#@#.;emap;;sgroup;Tester 100 100;egroup;");
    out.send_text(plain(out, kPrompt));
  } else if (starts_with_word(line, "say")) {
    out.send_text(plain(out, "\n\x1b[0;33mYou say '" + rest_of(line, 3) + "'\x1b[0m\n") + plain(out, kPrompt));
  } else if (line == "tags") {
    out.send_text("Tags follow;;\n;sxpp;5 80 20;expp;;tunappend;;sb1;Look\nlook;eb1;done\n");
  } else if (line == "login") {
    out.send_kv("login", "Tester", 0);
    out.send_kv("dirs", "", 5);
    out.send_kv("areaname", "The Square", 0);
    out.send_text("\nYou are logged in.\n");
  } else if (line == "packets") {
    out.send_every_packet();
  } else if (line == "password") {
    out.send_text("\nPassword: ");
    out.send_telnet("\xff\xfe\x01");  // hide the input line
  } else if (line == "secret") {
    out.send_telnet("\xff\xfd\x01");  // show it again
    out.send_text("\nAccepted.\n");
  } else if (starts_with_word(line, "flood")) {
    const long count = std::strtol(rest_of(line, 5).c_str(), nullptr, 10);
    std::string text;
    for (long i = 0; i < count && i < 10000000; ++i) text += static_cast<char>('a' + i % 26);
    out.send_text(text + "\nEnd of flood.\n");
  } else if (line == "ping") {
    out.send_ping();
  } else if (line == "silence") {
    out.answer_pings(false);
  } else if (line == "answer") {
    out.answer_pings(true);
  } else if (line == "garbage") {
    out.send_garbage();
  } else if (line == "drop") {
    out.hang_up(false);
  } else if (line == "quit") {
    out.send_text("Goodbye.\n");
    out.hang_up(true);
  } else {
    out.send_text("\nHuh?\n");
  }
}
