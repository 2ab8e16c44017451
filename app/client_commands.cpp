/*
 * Handles the client's own "//" commands typed on the input line. run_client_command walks the
 * fixed kClientCommands table in order. Each row's first word is matched either as an abbreviation
 * of a least length or as a whole word, and the row's handler gets the rest of the line from
 * next_arg. Handlers write through process_command_target, and most end with a refresh so their
 * text shows at once. Suspension and line wrap are flags kept on the target and flipped here.
 */
#include "app/client_commands.h"

#include <cstdio>
#include <string>

#include "app/debug_log_commands.h"
#include "app/notice_writing.h"
#include "app/process_command.h"
#include "config/tolvik_setting.h"
#include "core/vexa_word_helpers.h"

namespace {

// Resets the display attributes first, so the list is not drawn with whatever attributes earlier
// text left set.
void command_list(process_command_target& target, const char*) {
  target.main_display_reset_attrs();
  write_lines(target, {"\n",
                       "\nTolvik Control Commands -------------------------------",
                       "\n//commands               - this help screen",
                       "\n//help                   - show keyboard shortcuts",
                       "\n//version                - show client/server versions",
                       "\n//break                  - send TTY *break*",
                       "\n//history                - show recent client history",
                       "\n//lag                    - check recent connection lag",
                       "\n//linewrap               - toggle main window linewrap",
                       "\n//suspend                - toggle main window suspend/resume",
                       "\n//speech                 - read the game aloud: on, off, rate, echo, cut",
                       "\n//debug                  - display/change debug level",
                       "\n//debugfile              - change name of debug file",
                       "\n//scrollback [lines]     - show/change lines kept (1000-2000000)",
                       "\n//log [on|off|file]      - session log of the main window",
                       "\n//cclear                 - quick clear of channel windows",
                       "\n//clear                  - quick clear of all backscroll",
                       "\n//quit                   - quick program exit",
                       "\n//disconnect             - quick disconnect",
                       "\n",
                       "\nCommands Used While Disconnected -----------------------",
                       "\nconnect <port>           - connect on a specified port",
                       "\nquit                     - quick program exit",
                       "\n"});
  target.main_display_refresh();
}

// One row serves both "//suspend" and "//resume", so either word flips the state rather than
// setting it. The flag flips before the message is picked, so the message names the new state.
void toggle_suspension(process_command_target& target, const char*) {
  target.updates_suspended = !target.updates_suspended;
  target.main_display_reset_attrs();
  target.main_display_write("\n");
  target.main_display_write(target.updates_suspended ? "\nUpdates suspended." : "\nUpdates resumed.");
  target.set_main_display_suspended(target.updates_suspended);
  target.main_display_write("\n");
  target.main_display_refresh();
}

// The display's wrap mode changes before the message is written, so the message is itself laid out
// under the new mode.
void toggle_linewrap(process_command_target& target, const char*) {
  target.line_wrap = !target.line_wrap;
  target.set_main_display_linewrap(target.line_wrap);
  target.main_display_reset_attrs();
  target.main_display_write("\n");
  target.main_display_write(target.line_wrap ? "\nLine wrap enabled." : "\nLine wrap disabled.");
  target.main_display_write("\n");
  target.main_display_refresh();
}

void keyboard_help(process_command_target& target, const char*) { target.show_keyboard_help(); }
void version(process_command_target& target, const char*) { target.show_version(); }

// Sends a single control byte as a command, then scrolls the main display to its end so the reply
// is in view.
void send_break(process_command_target& target, const char*) {
  target.send_command("\x03");
  target.main_display_scroll_to_end();
}

// Oldest first; the newest entry is listed last, as number 1.
void history(process_command_target& target, const char*) {
  begin_notice(target);
  target.main_display_write("\nRecent Command History:");
  for (int slot = 20; slot >= 2; --slot) {
    const std::string entry = target.input_history_slot(slot);
    if (entry.empty()) continue;
    char number[16];
    std::snprintf(number, sizeof number, "\n%2d - ", slot - 1);
    target.main_display_write(number);
    target.main_display_write(entry.c_str());
  }
  target.main_display_write("\n");
}

void shut_down(process_command_target& target, const char*) { target.system_shutdown_handler(); }
void disconnect(process_command_target& target, const char*) { target.disconnect_from_server("Disconnecting."); }

void clear_backscroll(process_command_target& target, const char*) {
  target.main_display_clear_history();
  target.main_display_refresh();
}

void clear_channels(process_command_target& target, const char*) {
  target.clear_channels();
  target.main_display_refresh();
}

void lag(process_command_target& target, const char*) { target.show_lag_report(); }
void speech(process_command_target& target, const char* argument) { target.speech_command(argument); }

// Without a number it says what is kept and how to change it.
void scrollback(process_command_target& target, const char* argument) {
  begin_notice(target);
  char text[160];
  int lines = 0;
  if (!argument || !*argument) {
    std::snprintf(text, sizeof text, "\nThe main window keeps the newest %d lines.\nTo change it: //scrollback <lines>",
                  target.scrollback_lines());
  } else if (parse_int_arg(argument, &lines) && lines >= kScrollbackLinesLeast && lines <= kScrollbackLinesMost) {
    target.set_scrollback_lines_setting(lines);
    std::snprintf(text, sizeof text, "\nThe main window now keeps the newest %d lines.", lines);
  } else {
    std::snprintf(text, sizeof text, "\nThe scrollback holds from %d to %d lines.", kScrollbackLinesLeast,
                  kScrollbackLinesMost);
  }
  target.main_display_write(text);
  target.main_display_write("\n");
  target.main_display_refresh();
}

void session_log(process_command_target& target, const char* argument) { target.session_log_command(argument); }

// Writes the argument verbatim after a newline; with no argument, only the blank line appears.
void echo(process_command_target& target, const char* argument) {
  target.main_display_write("\n");
  if (argument) target.main_display_write(argument);
  target.main_display_refresh();
}

void debug_fill(process_command_target& target, const char*) {
  target.main_display_debug_fill();
  target.main_display_refresh();
}

// A missing argument is passed on as an empty string under the "icons" tag.
void icons(process_command_target& target, const char* argument) {
  target.process_tagged_data("icons", argument ? argument : "", 1);
  target.main_display_refresh();
}

void sound_test(process_command_target& target, const char* argument) {
  target.process_tagged_data("sound", argument ? argument : "", 1);
  target.main_display_refresh();
}

// With an argument, the whole rest of the line goes to the display's parser; without one, the
// syntax and an example are shown.
void colorflash(process_command_target& target, const char* argument) {
  if (argument) {
    target.main_display_parse_colorflash(argument);
  } else {
    target.main_display_reset_attrs();
    write_lines(target, {"\n", "\nSyntax", "\n//colorflash <startcolor> <endcolor> <duration> [<color> <duration>] ...",
                         "\n", "\nFor example:",
                         "\n//colorflash ff0000 ffff00 40 00ff00 40 00ffff 40 0000ff 40 000000 40", "\n"});
  }
  target.main_display_refresh();
}

// A min of zero selects exact matching against the word list instead of abbreviation.
constexpr int kWholeWord = 0;

// words is a space-separated list of accepted spellings, as in "//suspend //resume". min is how
// many characters a typed abbreviation needs, so with 6 "//qui" misses "//quit" while "//disc"
// hits "//disconnect".
struct client_command {
  const char* words;
  int min;  // shortest abbreviation, or kWholeWord
  void (*run)(process_command_target& target, const char* argument);
};

// Matching order matters: "//c" is "//commands", "//l" is "//linewrap".
constexpr client_command kClientCommands[] = {
    {"//commands", 3, command_list},
    {"//suspend //resume", 3, toggle_suspension},
    {"//speech", 4, speech},
    {"//log", 5, session_log},
    {"//linewrap", 3, toggle_linewrap},
    {"//help", 3, keyboard_help},
    {"//version", 3, version},
    {"//break", 3, send_break},
    {"//history", 3, history},
    {"//quit", 6, shut_down},
    {"//exit", 6, shut_down},
    {"//disconnect", 6, disconnect},
    {"//clear", 4, clear_backscroll},
    {"//chanclear //cclear", 4, clear_channels},
    {"//scrollback", 4, scrollback},
    {"//lag //ping", 3, lag},
    {"//echo", 3, echo},
    {"//debuglevel", 5, debug_level_command},
    {"//debugfilename", 8, debug_filename_command},
    {"//debugfill", kWholeWord, debug_fill},
    {"//icons", kWholeWord, icons},
    {"//soundtest", kWholeWord, sound_test},
    {"//colorflash", kWholeWord, colorflash},
};

// Rows with kWholeWord take only an exact listed word; the others take any abbreviation of at
// least min characters of any listed word.
bool matches(const client_command& command, const char* text) {
  return command.min == kWholeWord ? word_in_list(text, command.words) : is_abbrev_any(text, command.words, command.min);
}

}  // namespace

// The first matching row wins, so a row shadows any later row that the same typed word would also
// match. False leaves the text for the caller to handle.
bool run_client_command(process_command_target& target, const char* text) {
  for (const client_command& command : kClientCommands) {
    if (matches(command, text)) {
      command.run(target, next_arg(text));
      return true;
    }
  }
  return false;
}
