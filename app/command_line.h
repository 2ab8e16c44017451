// The client's command line: the launcher's "-l VERSION" and "-n", and the
// client's own "--" options. Other single-dash words and plain words are
// only logged; an unknown "--" option or a bad value stops the start.
#pragma once

#include <string>
#include <vector>

constexpr int kLauncherVersionChars = 256;

struct tolvik_command_line {
  std::string launcher_version;    // at most kLauncherVersionChars; empty without a launcher
  std::string client_key_file;     // absolute, or empty for the usual choice
  std::string authority_key_file;  // absolute, or empty for the usual choice
  std::string data_dir;            // as given, or empty for the usual choice
  bool demo = false;
  bool help = false;
  bool version = false;
  // The debug lines that describe the arguments, for the log once it is open.
  std::vector<std::string> log_lines;
};

enum class command_line_result { run, help, version, error };

// Reads argv into out. "--server" is checked and chosen at once
// (choose_game_server). On error, the reason is in error and nothing is
// chosen after the bad option.
command_line_result read_command_line(int argc, const char* const* argv, tolvik_command_line* out,
                                      std::string* error);

// The text "--help" prints: every option with what it does.
std::string command_line_usage();
// The line "--version" prints: the program's name and version.
std::string command_line_version();

// The launcher's version for the version screen, kept for the process's
// life once the command line is read; empty without a launcher.
void keep_launcher_version(const std::string& version);
const char* launcher_version();

// Writes out's debug lines to the log (at log level 2 or higher).
void log_command_line(const tolvik_command_line& line);
