/*
 * Parses the process's arguments into a tolvik_command_line, builds the help and version texts,
 * and keeps the launcher's version. read_command_line walks argv once. It handles "-l" and "-n"
 * inline, sends each "--" word through read_option and the kOptions table, and only records other
 * words. Each argument adds a debug line to log_lines, which log_command_line writes out later.
 * The server and web options call their chooser while parsing instead of storing a value. The same
 * kOptions table builds command_line_usage, so a new row also appears in the help.
 */
#include "app/command_line.h"

#include <cstring>

#include "app/web_links.h"
#include "audio/soundpack_server_address.h"
#include "core/vexa_files.h"
#include "core/vexa_log.h"
#include "core/vexa_word_helpers.h"
#include "net/game_server_address.h"

namespace {

using taker = bool (*)(tolvik_command_line& out, const char* value);

// take returns false for a value it rejects, which read_option reports as a bad value.
struct option_entry {
  const char* name;
  const char* value_name;  // null for an option without a value
  const char* help;
  taker take;
};

// Each chooser runs as soon as its option is read, and only a result of 1 counts as accepted.
bool take_server(tolvik_command_line&, const char* value) { return choose_game_server(value) == 1; }
bool take_soundpack_server(tolvik_command_line&, const char* value) { return choose_soundpack_server(value) == 1; }
bool take_web_site(tolvik_command_line&, const char* value) { return choose_web_site(value) == 1; }
bool take_web_service(tolvik_command_line&, const char* value) { return choose_web_service(value) == 1; }

// Key files are opened after boot has changed into the data directory.
bool take_path(std::string& field, const char* value) {
  field = vexa_absolute_path(value);
  return !field.empty();
}
bool take_client_key(tolvik_command_line& out, const char* value) { return take_path(out.client_key_file, value); }
bool take_authority_key(tolvik_command_line& out, const char* value) {
  return take_path(out.authority_key_file, value);
}
// The directory is kept as given, not made absolute; an empty value is rejected, though it has
// already been stored.
bool take_data_dir(tolvik_command_line& out, const char* value) {
  out.data_dir = value;
  return *value != 0;
}
// The flag options ignore their value, which is always "" because read_option refuses "=" for
// them.
bool take_demo(tolvik_command_line& out, const char*) {
  out.demo = true;
  return true;
}
bool take_help(tolvik_command_line& out, const char*) {
  out.help = true;
  return true;
}
bool take_version(tolvik_command_line& out, const char*) {
  out.version = true;
  return true;
}

constexpr option_entry kOptions[] = {
    {"--server", "HOST[:TEXTPORT[:RPCPORT]]",
     "the game server to connect to (ports 1-65535; default text port 3102, RPC port 3103)", take_server},
    {"--soundpack-server", "URL",
     "the web server the soundpack is fetched from: http://HOST[:PORT] or https://HOST[:PORT]",
     take_soundpack_server},
    {"--web-site", "URL", "the game's web site the menus and the logo open: http[s]://HOST[:PORT]", take_web_site},
    {"--web-service", "URL", "the game server's web pages (help, rules, lists): http[s]://HOST[:PORT]",
     take_web_service},
    {"--client-key", "FILE", "the client's key pair, a key blob with tag tvkclkey", take_client_key},
    {"--authority-key", "FILE", "the authority's public key, a key blob with tag tvkauthk", take_authority_key},
    {"--data-dir", "DIR", "the data directory itself (also TOLVIK_DATA_DIR); by default Quorvane under "
                          "APPDATA, USERPROFILE or the XDG data home", take_data_dir},
    {"--demo", nullptr, "play offline in a demo world: the reference game server, started on free loopback ports",
     take_demo},
    {"--help", nullptr, "print this list and exit", take_help},
    {"--version", nullptr, "print the version and exit", take_version},
};

// Names must match in full length, so "--serv" finds nothing and "--server" never matches
// "--soundpack-server".
const option_entry* find_option(const char* name, size_t length) {
  for (const auto& option : kOptions) {
    if (strlen(option.name) == length && strncmp(option.name, name, length) == 0) return &option;
  }
  return nullptr;
}

// The labels are padded to one width, so the logged values line up in a column.
void add_line(tolvik_command_line* out, const char* label, const std::string& text) {
  out->log_lines.push_back(label + text + "\n");
}

// One "--" option, with its value as the next argument or after "=". The
// index moves past what was used; false with the reason on error.
bool read_option(int argc, const char* const* argv, int* index, tolvik_command_line* out, std::string* error) {
  const char* word = argv[*index];
  const char* equals = strchr(word, '=');
  const size_t name_length = equals ? static_cast<size_t>(equals - word) : strlen(word);
  const std::string name(word, name_length);
  const option_entry* option = find_option(word, name_length);
  if (!option) {
    *error = "unknown option '" + name + "' (tolvik --help lists the options)";
    return false;
  }
  const char* value = "";
  if (!option->value_name) {
    if (equals) {
      *error = "option '" + name + "' takes no value";
      return false;
    }
  } else if (equals) {
    value = equals + 1;
  } else if (*index + 1 < argc) {
    value = argv[++*index];
  } else {
    *error = "option '" + name + "' needs a value: " + name + " " + option->value_name;
    return false;
  }
  if (!option->take(*out, value)) {
    *error = "bad value '" + std::string(value) + "' for " + name + " " + option->value_name;
    return false;
  }
  // The space goes in only when there is a value, so "--demo" logs just its name.
  add_line(out, "DEBUG - Command line option:          ", name + (*value ? " " : "") + value);
  return true;
}

}  // namespace

command_line_result read_command_line(int argc, const char* const* argv, tolvik_command_line* out,
                                      std::string* error) {
  // argc can be 0, in which case argv[0] is not read.
  add_line(out, "DEBUG - Command line executable name:  ", argc > 0 ? argv[0] : "(none)");
  for (int i = 1; i < argc; ++i) {
    const char* word = argv[i];
    // A "-l" with nothing after it logs only the flag and leaves launcher_version empty. A version
    // longer than kLauncherVersionChars is cut to that length by strnlen.
    if (word_equals(word, "-l")) {
      add_line(out, "DEBUG - Command line launcher flag:    ", word);
      if (i + 1 < argc) {
        ++i;
        add_line(out, "DEBUG - Command line launcher version: ", argv[i]);
        out->launcher_version.assign(argv[i], strnlen(argv[i], kLauncherVersionChars));
      }
    } else if (word_equals(word, "-n")) {
      add_line(out, "DEBUG - Command line old launcher:     ", word);
      out->launcher_version = "(old style launcher)";
    } else if (strncmp(word, "--", 2) == 0) {
      // The first bad "--" option stops the walk, so no later argument is read or chosen.
      if (!read_option(argc, argv, &i, out, error)) return command_line_result::error;
    } else {
      add_line(out, "DEBUG - Unknown command line arg:      ", word);
    }
  }
  // help is checked after all arguments, so it wins over version whatever their order.
  if (out->help) return command_line_result::help;
  return out->version ? command_line_result::version : command_line_result::run;
}

std::string command_line_usage() {
  std::string text = "Usage: tolvik [OPTION]...\n"
                     "The Quorvane game client.\n\n";
  for (const auto& option : kOptions) {
    std::string left = std::string("  ") + option.name;
    if (option.value_name) left += std::string(" ") + option.value_name;
    text += left + "\n      " + option.help + "\n";
  }
  text += "  -l VERSION\n      the launcher's version (given by the launcher)\n"
          "  -n\n      started by an old launcher\n";
  return text;
}

std::string command_line_version() { return std::string("tolvik ") + TOLVIK_VERSION + "\n"; }

void log_command_line(const tolvik_command_line& line) {
  if (log_level <= 1) return;
  for (const auto& text : line.log_lines) log_printf("%s", text.c_str());
}

namespace {

// The function-local static is built on first use and then lives for the whole process.
std::string& kept_launcher_version() {
  static std::string version;
  return version;
}

}  // namespace

void keep_launcher_version(const std::string& version) { kept_launcher_version() = version; }

// The pointer stays valid until the next keep_launcher_version replaces the string.
const char* launcher_version() { return kept_launcher_version().c_str(); }
