/*
 * Drives process_command, the help menu, keyboard help and the version screen through
 * recording_target. That target turns display calls into one text string and every other call into
 * a named action, so each case compares a string or a list. The fixture pairs it with a real
 * TolvikConfig for local_echo and cmd_separator, and it runs each line with an echo flag and an
 * origin. The cases cover echo and its separator, sending while connected, and the words accepted
 * while disconnected. They also cover "//" client commands with their shortest forms, refusal of
 * client commands from server-chosen lines, and a debug log file that stays in the working
 * directory.
 */
#include "app/process_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "app/help_menu.h"
#include "config/tolvik_config.h"
#include "config/vexa_client_system_config.h"
#include "app/info_screens.h"
#include "core/vexa_log.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

// The main window as process_command sees it. Colour changes show in the
// display text as [reset], [1;3] ..., so one string holds the whole echo.
class recording_target : public process_command_target {
 public:
  std::string display;
  std::vector<std::string> actions;
  // input_hidden and connected read these flags, so a test sets them before running a line.
  bool hidden = false;
  bool is_connected = false;
  std::map<int, std::string> history;

  void main_display_reset_attrs() override { display += "[reset]"; }
  void main_display_set_attrs(int bold, int color) override {
    // The colour int is cast to one character, so the tests' [1;3] and [1;7] stand for bold with
    // the colour characters '3' and '7'.
    display += "[" + std::to_string(bold) + ";" + static_cast<char>(color) + "]";
  }
  void main_display_write(const char* text) override { display += text; }
  void main_display_refresh() override { display += "[refresh]"; }
  void main_display_scroll_to_end() override { actions.push_back("newest line"); }
  void set_main_display_suspended(int suspended) override {
    actions.push_back(suspended ? "suspend updates" : "resume updates");
  }
  void set_main_display_linewrap(int on) override { actions.push_back(on ? "wrap on" : "wrap off"); }
  // The scrollback commands read and store through lines_kept, so tests check the result straight
  // from it; it starts at 200000.
  int scrollback_lines() override { return lines_kept; }
  void set_scrollback_lines_setting(int lines) override {
    lines_kept = lines;
    actions.push_back("scrollback " + std::to_string(lines));
  }
  int lines_kept = 200000;
  void main_display_clear_history() override { actions.push_back("clear history"); }
  void main_display_debug_fill() override { actions.push_back("debug fill"); }
  void main_display_parse_colorflash(const char* text) override { actions.push_back(std::string("flash ") + text); }
  void main_display_echo(bool writing) override { display += writing ? "[echo]" : "[/echo]"; }
  bool input_hidden() override { return hidden; }
  // A slot with no entry gives an empty string, and the history test shows such slots are left out
  // of the list.
  std::string input_history_slot(int slot) override { return history.count(slot) ? history[slot] : ""; }
  void show_keyboard_help() override { actions.push_back("keyboard help"); }
  void show_version() override { actions.push_back("version"); }
  void process_tagged_data(const char* tag, const char* data, int length) override {
    // The action records the tag, the data and the length as passed, for example "//icons 1 2"
    // becomes "tag icons '1 2' 1".
    actions.push_back(std::string("tag ") + tag + " '" + data + "' " + std::to_string(length));
  }
  bool connected() override { return is_connected; }
  // The text is recorded exactly as given, so a sent line keeps its spelling, including any "//"
  // prefix.
  void send_command(const char* text) override { actions.push_back(std::string("send ") + text); }
  void connect_rpc_server(int port) override { actions.push_back("rpc " + std::to_string(port)); }
  void connect_text_server(int port) override { actions.push_back("text " + std::to_string(port)); }
  void disconnect_from_server(const char* message) override { actions.push_back(std::string("disconnect ") + message); }
  void show_lag_report() override { actions.push_back("lag report"); }
  void system_shutdown_handler() override { actions.push_back("shutdown"); }
  void clear_channels() override { actions.push_back("clear channels"); }
  void speech_command(const char* argument) override {
    // A null argument shows as "(none)", which tells a bare "//speech" apart from one given words.
    actions.push_back(std::string("speech ") + (argument ? argument : "(none)"));
  }
  void session_log_command(const char* argument) override {
    actions.push_back(std::string("log ") + (argument ? argument : "(none)"));
  }
};

// A newline followed by a row of dashes: the separator line written in colour 7 after an echoed
// command when cmd_separator is on.
const std::string kDashes = "\n-------------------------------------------------------------------------";

class ProcessCommand : public ::testing::Test {
 protected:
  void settings(int local_echo, int separator) {
    config.set(tolvik_setting::local_echo, local_echo);
    config.set(tolvik_setting::cmd_separator, separator);
  }
  // By default echo is 0 and origin is player, so a plain run(text) writes no echo but may still
  // run client commands.
  void run(const char* text, int echo = 0, command_origin origin = command_origin::player) {
    process_command(target, config, text, echo, origin);
  }
  // Runs text afresh and gives what the window was asked to do.
  std::vector<std::string> actions_of(const char* text, command_origin origin = command_origin::player) {
    // Clearing both first means the result holds only this line's calls, and callers can read the
    // display afterwards.
    target.actions.clear();
    target.display.clear();
    run(text, 0, origin);
    return target.actions;
  }

  vexa_client_system_config system;
  TolvikConfig config{system};
  recording_target target;
};

TEST_F(ProcessCommand, EchoFollowsLocalEchoAndTheSeparator) {
  struct echo_case {
    int local_echo;
    int separator;
    const char* text;
    std::string expected;
  };
  // The echoed command is framed by > and < in colour 3, with the text itself in reset attributes.
  const std::string echo = "[1;3]>[reset]look[1;3]<";
  // With both settings on, "look" gives a leading newline, the framed echo and then the dash line.
  // Each setting turned off drops its own part, so with both off only the empty [echo][/echo]
  // frame and the final refresh remain.
  const std::vector<echo_case> cases = {
      {1, 1, "look", "[reset]\n[echo]\n" + echo + "[1;7]" + kDashes + "[/echo][reset][refresh]"},
      {1, 0, "look", "[reset]\n[echo]" + echo + "[/echo][reset][refresh]"},
      {0, 1, "look", "[reset][echo][1;7]" + kDashes + "[/echo][reset][refresh]"},
      {0, 0, "look", "[reset][echo][/echo][reset][refresh]"},
      // An empty line has no separator, not even its extra line end.
      {1, 1, "", "[reset]\n[echo][1;3]>[reset][1;3]<[/echo][reset][refresh]"},
      {0, 1, "", "[reset][echo][/echo][reset][refresh]"},
  };
  for (const auto& c : cases) {
    settings(c.local_echo, c.separator);
    target.display.clear();
    // Echo is asked for in every row; what appears inside the frame depends only on the two
    // settings.
    run(c.text, 1);
    EXPECT_EQ(target.display, c.expected) << "local_echo " << c.local_echo << " separator " << c.separator
                                          << " text '" << c.text << "'";
  }
}

TEST_F(ProcessCommand, NoEchoWhenNotAskedOrWhileInputIsHidden) {
  settings(1, 1);
  target.is_connected = true;
  run("look", 0);
  EXPECT_EQ(target.display, "");
  target.hidden = true;
  // hidden mimics a password prompt: echo is asked for, yet nothing is written, and the line is
  // still sent.
  run("secret password", 1);
  EXPECT_EQ(target.display, "") << "a password is never echoed";
  EXPECT_EQ(target.actions, (std::vector<std::string>{"send look", "send secret password"}));
}

TEST_F(ProcessCommand, EveryLineIsSentWhileConnected) {
  target.is_connected = true;
  // Connected, every line here goes to the server unchanged, including the plain words quit and
  // connect, the short "//qu" and "//dis", and the empty line.
  for (const char* line : {"look", "connect 4000", "quit", "//qu", "//dis", ""}) run(line, 1);
  EXPECT_EQ(target.actions,
            (std::vector<std::string>{"send look", "send connect 4000", "send quit", "send //qu", "send //dis", "send "}));
}

TEST_F(ProcessCommand, DisconnectedCommands) {
  struct disconnected_case {
    const char* text;
    std::vector<std::string> actions;
  };
  // Disconnected, words match case-insensitively by prefix with a minimum length: "co" is too
  // short while "CON" counts. Ports must lie in 0 to 65535, so 70000, -1 and an overflowing number
  // give nothing. connect without a port connects with 0, but sconnect without a valid port does
  // nothing. quit needs "qui" and exit needs "ex".
  const std::vector<disconnected_case> cases = {
      {"connect 4000", {"rpc 4000"}},
      {"connect", {"rpc 0"}},
      {"CON", {"rpc 0"}},
      {"co 4000", {}},
      {"restart 5", {"rpc 5"}},
      {"sta", {"rpc 0"}},
      {"login x", {"rpc 0"}},
      {"rpcconnect 3103", {"rpc 3103"}},
      {"connect 65535", {"rpc 65535"}},
      {"connect 70000", {}},
      {"connect 99999999999", {}},
      {"connect -1", {}},
      {"sconnect 65536", {}},
      {"ssl 4100", {"text 4100"}},
      {"sconnect 0", {"text 0"}},
      {"scon 4100", {"text 4100"}},
      {"sconnect", {}},
      {"sconnect -1", {}},
      {"sconnect port", {}},
      {"qui", {"shutdown"}},
      {"quit", {"shutdown"}},
      {"qu", {}},
      {"ex", {"shutdown"}},
      {"EXIT", {"shutdown"}},
      {"e", {}},
      {"look", {}},
      {"//d", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    target.actions.clear();
    run(c.text);
    EXPECT_EQ(target.actions, c.actions) << "'" << c.text << "'";
  }
}

TEST_F(ProcessCommand, SslConnectWithoutAPortPrintsItsSyntax) {
  // A missing, negative or non-numeric port gets the same syntax text; a valid port writes nothing
  // and only records the connection.
  const std::string syntax =
      "[reset]\n\nSyntax:\nsconnect <port>\n\nThe Pellmire SSL port is 4100.\n[refresh]";
  for (const char* text : {"sconnect", "ssl -4", "sconnect abc"}) {
    target.display.clear();
    run(text);
    EXPECT_EQ(target.display, syntax) << text;
  }
  target.display.clear();
  run("sconnect 4100");
  EXPECT_EQ(target.display, "");
}

TEST_F(ProcessCommand, APlainLineWhileDisconnectedIsDroppedAfterItsEcho) {
  // With echo on but no separator, the echo shows, and then the disconnected line goes nowhere.
  settings(1, 0);
  run("look", 1);
  EXPECT_EQ(target.display, "[reset]\n[echo][1;3]>[reset]look[1;3]<[/echo][reset][refresh]");
  EXPECT_TRUE(target.actions.empty());
}

}  // namespace

// Connected or not, the client's own commands never reach the server;
// abbreviations need four characters.
TEST_F(ProcessCommand, ChannelClearIsTheClientsOwn) {
  // Both connection states must give the single clear action and nothing on the display but the
  // refresh.
  for (bool connected : {true, false}) {
    target.is_connected = connected;
    for (const char* text : {"//cclear", "//chanclear", "//ch", "//CCL"}) {
      target.actions.clear();
      target.display.clear();
      run(text);
      EXPECT_EQ(target.actions, std::vector<std::string>{"clear channels"}) << text;
      EXPECT_EQ(target.display, "[refresh]") << text;
    }
  }
  target.is_connected = true;
  target.actions.clear();
  // "//cx" matches none of the channel clear spellings, so a connected client sends it.
  run("//cx");
  EXPECT_EQ(target.actions, std::vector<std::string>{"send //cx"});
}

// A port past 16 bits used to be cut (70000 became 4464); now it is refused
// with the syntax text.
TEST_F(ProcessCommand, ConnectOutsideThePortRangePrintsItsSyntax) {
  // Both a port above 65535 and a negative port show the connect syntax, even when typed as login.
  for (const char* text : {"connect 70000", "login -5"}) {
    target.display.clear();
    run(text);
    EXPECT_EQ(target.display, "[reset]\n\nSyntax:\nconnect <port>\n[refresh]") << text;
  }
}

// Connected or not, a matching "//" word runs here and never reaches the
// server; one that matches nothing goes to the server when connected.
TEST_F(ProcessCommand, ClientCommandsInTheirMatchingOrder) {
  using actions = std::vector<std::string>;
  struct command_case {
    const char* text;
    actions expected;
  };
  // Each row is a shortest or case-varied spelling the command accepts. "//scro 5000" scrolls to
  // the newest line before storing 5000, and "//break" sends a single control character before
  // scrolling.
  const std::vector<command_case> cases = {
      {"//c", {}},  // the command list, writes only
      {"//res", {"suspend updates"}},
      {"//LINEWRAP", {"wrap off"}},
      {"//l", {"wrap on"}},
      {"//h", {"keyboard help"}},
      {"//ver", {"version"}},
      {"//break", {"send \x03", "newest line"}},
      {"//hi", {"newest line"}},
      {"//quit", {"shutdown"}},
      {"//EXIT", {"shutdown"}},
      {"//disc", {"disconnect Disconnecting."}},
      {"//cl", {"clear history"}},
      {"//scro 5000", {"newest line", "scrollback 5000"}},
      {"//lag", {"lag report"}},
      {"//pin", {"lag report"}},
      {"//debugfill", {"debug fill"}},
      {"//icons 1 2", {"tag icons '1 2' 1"}},
      {"//soundtest", {"tag sound '' 1"}},
      {"//colorflash ff0000 ffff00 40", {"flash ff0000 ffff00 40"}},
      {"//speech on", {"speech on"}},
      {"//SPEE rate 20", {"speech rate 20"}},
      {"//speech", {"speech (none)"}},
      {"//log", {"log (none)"}},
      {"//LOG off", {"log off"}},
      {"//log my.txt", {"log my.txt"}},
  };
  // The same table runs connected and disconnected, because a matching client command never
  // depends on the connection.
  for (bool connected : {true, false}) {
    target.is_connected = connected;
    target.updates_suspended = 0;
    target.line_wrap = 1;
    for (const auto& c : cases) EXPECT_EQ(actions_of(c.text), c.expected) << c.text << " connected " << connected;
  }
  target.is_connected = true;
  // Each of these is shorter than its command allows or is not taken as a command, so while
  // connected it is sent as typed.
  for (const char* text : {"//qu", "//exi", "//dis", "//d", "//", "//de", "//ico", "//colorf 1"}) {
    EXPECT_EQ(actions_of(text), actions{std::string("send ") + text}) << text;
  }
}

// Lines the server chose (buttons, popups, the automap's arrows) never run
// a client command: a button could otherwise point the debug log anywhere,
// or end the program while disconnected.
TEST_F(ProcessCommand, OnlyThePlayersOwnLinesRunClientCommands) {
  struct origin_case {
    command_origin origin;
    bool connected;
    const char* text;
    std::vector<std::string> expected;
  };
  const auto player = command_origin::player;
  const auto server = command_origin::server;
  // Server-origin "//" lines are sent as typed when connected and dropped when not. connect and
  // sconnect still work from either origin, but quit and exit from the server never call shutdown.
  const std::vector<origin_case> cases = {
      {player, true, "//quit", {"shutdown"}},
      {server, true, "//quit", {"send //quit"}},
      {player, false, "//quit", {"shutdown"}},
      {server, false, "//quit", {}},
      {server, true, "//debugfilename x", {"send //debugfilename x"}},
      {server, true, "//log x", {"send //log x"}},
      {server, false, "//debugfilename x", {}},
      {server, false, "//cclear", {}},
      {server, true, "north", {"send north"}},
      // Hint buttons offer "connect" while disconnected.
      {server, false, "connect 4000", {"rpc 4000"}},
      {player, false, "connect 4000", {"rpc 4000"}},
      {server, false, "sconnect 4100", {"text 4100"}},
      // A button left from the last session never ends the program.
      {server, false, "quit", {}},
      {server, false, "exit", {}},
      {server, false, "qui", {}},
      {server, false, "ex now", {}},
      {player, false, "quit", {"shutdown"}},
      {player, false, "exit", {"shutdown"}},
      {server, true, "quit", {"send quit"}},
  };
  for (const auto& c : cases) {
    target.is_connected = c.connected;
    EXPECT_EQ(actions_of(c.text, c.origin), c.expected)
        << c.text << (c.origin == server ? " from the server" : " from the player") << " connected " << c.connected;
  }
}

TEST_F(ProcessCommand, SuspendAndLineWrapToggleAndSaySo) {
  // Each pair toggles the state off and back on, and each call writes its own message between
  // [reset] and [refresh].
  run("//suspend");
  run("//resume");
  EXPECT_EQ(target.display, "[reset]\n\nUpdates suspended.\n[refresh][reset]\n\nUpdates resumed.\n[refresh]");
  EXPECT_EQ(target.actions, (std::vector<std::string>{"suspend updates", "resume updates"}));
  target.display.clear();
  run("//linewrap");
  run("//li");
  EXPECT_EQ(target.display, "[reset]\n\nLine wrap disabled.\n[refresh][reset]\n\nLine wrap enabled.\n[refresh]");
}

// The limit goes to the character's setting only when it is in range.
TEST_F(ProcessCommand, ScrollbackShowsOrSetsTheLinesKept) {
  struct scrollback_case {
    const char* text;
    const char* said;
    int kept;
  };
  // Without a number, the current count from scrollback_lines is reported with the usage. A word
  // or a number outside 1000 to 2000000 leaves lines_kept at 200000.
  const std::vector<scrollback_case> cases = {
      {"//scrollback", "The main window keeps the newest 200000 lines.\nTo change it: //scrollback <lines>", 200000},
      {"//scrollback 1000", "The main window now keeps the newest 1000 lines.", 1000},
      {"//scrollback 2000000", "The main window now keeps the newest 2000000 lines.", 2000000},
      {"//scrollback 999", "The scrollback holds from 1000 to 2000000 lines.", 200000},
      {"//scrollback 2000001", "The scrollback holds from 1000 to 2000000 lines.", 200000},
      {"//scrollback lots", "The scrollback holds from 1000 to 2000000 lines.", 200000},
  };
  for (const auto& c : cases) {
    // Resetting before each row keeps a row that stores a new count from changing what the next
    // row starts with.
    target.lines_kept = 200000;
    target.display.clear();
    run(c.text);
    EXPECT_EQ(target.display, std::string("[reset]\n\n") + c.said + "\n[refresh]") << c.text;
    EXPECT_EQ(target.lines_kept, c.kept) << c.text;
  }
}

TEST_F(ProcessCommand, HistoryListsTheNewestEntryLastAsNumberOne) {
  // Each slot shows as one below its index (slot 2 as 1, slot 20 as 19), empty slots such as 4 are
  // skipped, and slot 21 is never shown. The newest entry, numbered 1, comes last.
  target.history = {{2, "look"}, {3, "say hi"}, {5, "north"}, {20, "oldest"}, {21, "never shown"}};
  run("//history");
  EXPECT_EQ(target.display,
            "[reset]\n\nRecent Command History:\n19 - oldest\n 4 - north\n 2 - say hi\n 1 - look\n");
}

TEST_F(ProcessCommand, EchoAndColorflashWriteTheirText) {
  struct text_case {
    const char* text;
    std::string display;
  };
  // "//echo" keeps the doubled space and writes after a newline without the [reset] frame.
  // colorflash without arguments prints its syntax; with arguments it hands the text to
  // main_display_parse_colorflash and writes only the refresh.
  const std::vector<text_case> cases = {
      {"//echo hello  there", "\nhello  there[refresh]"},
      {"//echo", "\n[refresh]"},
      {"//colorflash",
       "[reset]\n\nSyntax\n//colorflash <startcolor> <endcolor> <duration> [<color> <duration>] ...\n\nFor example:"
       "\n//colorflash ff0000 ffff00 40 00ff00 40 00ffff 40 0000ff 40 000000 40\n[refresh]"},
      {"//colorflash ff0000 ffff00 40", "[refresh]"},
  };
  for (const auto& c : cases) {
    actions_of(c.text);
    EXPECT_EQ(target.display, c.display) << c.text;
  }
}

TEST_F(ProcessCommand, CommandListCoversBothTables) {
  run("//commands");
  // rfind at position 0 checks the prefix. The tail shows the list ends with the plain quit entry,
  // after the "//" entries.
  EXPECT_EQ(target.display.rfind("[reset]\n\nTolvik Control Commands ---", 0), 0u) << target.display;
  EXPECT_NE(target.display.find("\n//disconnect             - quick disconnect\n"), std::string::npos);
  const std::string tail = "\nquit                     - quick program exit\n[refresh]";
  EXPECT_EQ(target.display.substr(target.display.size() - tail.size()), tail);
}

TEST_F(ProcessCommand, DebugLevelTakesAnyNumberAndShowsTheStatusWithout) {
  // The first row's "from 2" is the level that log_capture(2) starts with.
  log_capture log(2);
  struct level_case {
    const char* text;
    int level;
    std::string display;
  };
  // Rows run in order, each starting from the level the previous row left. A non-number sets 0, a
  // negative number is kept as it is, and a bare "//debug" only reports.
  const std::vector<level_case> cases = {
      {"//debuglevel 3", 3, "\nDebug level changed from 2 to 3.\n\n[refresh]"},
      {"//debug x", 0, "\nDebug level changed from 3 to 0.\n\n[refresh]"},
      {"//debug -7", -7, "\nDebug level changed from 0 to -7.\n\n[refresh]"},
      {"//debug", -7,
       "\nThe current debug level is:     -7\nThe current debug filename is:  " + std::string(logfile_name()) +
           "\n\nTo change the debug level, you must give a number between 0 and 3.\n\n[refresh]"},
  };
  for (const auto& c : cases) {
    actions_of(c.text);
    EXPECT_EQ(log_level.load(), c.level) << c.text;
    EXPECT_EQ(target.display, c.display) << c.text;
  }
}

// The data directory is the working directory; the debug file must stay in
// it, whatever name is typed.
class DebugFilename : public ProcessCommand {
 protected:
  void SetUp() override {
    // If the path does not fit, getcwd returns null and the assertion stops the setup.
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    previous_directory = here;
    // The data directory is created fresh under the temporary home and made the working directory,
    // so relative names resolve inside it.
    ASSERT_EQ(mkdir(data.c_str(), 0700), 0);
    ASSERT_EQ(chdir(data.c_str()), 0);
  }
  // Going back to the old directory keeps later tests from running inside the temporary tree.
  void TearDown() override { EXPECT_EQ(chdir(previous_directory.c_str()), 0); }
  std::string result_of(const char* text) {
    actions_of(text);
    return target.display;
  }

  // Members are built in declaration order, so home exists before data takes a path from it.
  log_capture log{2};
  temp_dir home;
  const std::string data = home.file("data");
  std::string previous_directory;
};

TEST_F(DebugFilename, APlainNameOpensInTheDataDirectory) {
  EXPECT_EQ(result_of("//debugfilename debug.txt"), "\nDebug logfile changed.\n\n[refresh]");
  EXPECT_STREQ(logfile_name(), "debug.txt");
  // log_printf runs only above level 1, which the fixture's level 2 ensures; the line then proves
  // the new file is the one being written.
  if (log_level > 1) log_printf("after the change\n");
  EXPECT_NE(read_file(data + "/debug.txt").find("after the change"), std::string::npos);
}

TEST_F(DebugFilename, ANameWithADirectoryIsRefusedAndTheOldLogKept) {
  const std::string old_name = logfile_name();
  const std::string outside = home.file("victim.txt");
  write_file(outside, "precious");
  // An absolute path, parent references, a subdirectory and a backslash path are each refused, and
  // the old log stays open under its old name.
  for (const std::string& name : {outside, std::string("../victim.txt"), std::string("sub/x.txt"),
                                  std::string(".."), std::string("..\\x.txt")}) {
    EXPECT_EQ(result_of(("//debugfilename " + name).c_str()),
              "\nUnable to open new logfile, old logfile not changed.\n\n[refresh]")
        << name;
    EXPECT_EQ(logfile_name(), old_name) << name;
    EXPECT_TRUE(logfile_is_open()) << name;
  }
  EXPECT_EQ(read_file(outside), "precious");
  // The outside file keeps its content, and an empty listing shows that no refused name created a
  // file inside data either.
  EXPECT_EQ(list_directory(data), "");
}

TEST_F(DebugFilename, AFailedOpenFallsBackToTheOldLog) {
  const std::string old_name = logfile_name();
  // A directory of that name makes the open fail even though the name itself is allowed.
  ASSERT_EQ(mkdir((data + "/a_directory").c_str(), 0700), 0);
  EXPECT_EQ(result_of("//debugfilename a_directory"),
            "\nUnable to open new logfile, old logfile not changed.\n\n[refresh]");
  EXPECT_EQ(logfile_name(), old_name);
  EXPECT_TRUE(logfile_is_open());

  // With the old log closed there is nothing to fall back on, so the message changes and no log
  // stays open.
  logfile_close();
  EXPECT_EQ(result_of("//debugfilename a_directory"),
            "\nUnable to open logfile.  Please try again with a different name/path.\n\n[refresh]");
  EXPECT_FALSE(logfile_is_open());
}

TEST_F(DebugFilename, WithoutANameShowsTheStatus) {
  EXPECT_EQ(result_of("//debugfilename"), "\nThe current debug level is:     2\nThe current debug filename is:  " +
                                              std::string(logfile_name()) +
                                              "\n\nYou must give a filename to change the debug file.\n\n[refresh]");
}

TEST_F(ProcessCommand, KeyboardHelpListsFunctionKeysOnlyWhileLoggedIn) {
  const std::string f_keys = "\nF1-F12            - trigger aliases 'f01' through 'f12'";
  // The second argument is the logged-in flag. With 0 the F-key line is absent; with 1 it sits
  // just before the Up/Down line, which ends the key list before the colour change.
  write_keyboard_help(target, 0);
  EXPECT_EQ(target.display.find(f_keys), std::string::npos);
  EXPECT_EQ(target.display.rfind("[reset]\n\n[1;3]\n=-=-=-=", 0), 0u) << target.display;
  EXPECT_NE(target.display.find("\nControl \\         - (abort)"), std::string::npos);
  EXPECT_NE(target.display.find("\nControl-Shift Space - silence the speech"), std::string::npos);
  target.display.clear();
  write_keyboard_help(target, 1);
  EXPECT_NE(target.display.find(f_keys + "\nUp/Down           - look through previous commands[1;3]"),
            std::string::npos);
}

TEST_F(ProcessCommand, VersionScreenAsksTheServerOnlyWhenLoggedIn) {
  struct version_case {
    bool connected;
    int logged_in;
    const char* launcher;
    bool asks_server;
  };
  // An empty launcher drops the Launcher Version line. Only connected and logged in together asks
  // the server; otherwise the screen says the server version is unavailable.
  for (const auto& c : std::vector<version_case>{
           {true, 1, "2.0", true}, {true, 0, "", false}, {false, 1, "", false}, {false, 0, "2.0", false}}) {
    target.is_connected = c.connected;
    target.actions.clear();
    target.display.clear();
    write_version_screen(target, c.launcher, "/data", c.logged_in);
    EXPECT_EQ(target.actions.back() == "send version -server", c.asks_server);
    EXPECT_EQ(target.display.find("Unable to retrieve server version.") != std::string::npos, !c.asks_server);
    EXPECT_EQ(target.display.find("\nLauncher Version:          2.0") != std::string::npos, *c.launcher != 0);
    EXPECT_NE(target.display.find("\nQuorvane Client Version: 1.100-w32-rc4"), std::string::npos);
    // TOLVIK_VERSION is pasted into the literal, so the check follows whatever version string the
    // build defines.
    EXPECT_NE(target.display.find("\n\nTolvik " TOLVIK_VERSION ", "), std::string::npos) << "the project's version";
    EXPECT_NE(target.display.find("\nClient config directory:   /data\n"), std::string::npos);
  }
}

// The Help menu: the screens, and the game's help only when there is a
// logged-in game to ask.
TEST_F(ProcessCommand, HelpMenuEntries) {
  struct help_case {
    int id;
    bool connected;
    int logged_in;
    std::vector<std::string> actions;
    const char* shown;  // part of the display text, or ""
  };
  // Ids 77 and 94 only show screens. 78 and 79 send "help" or "help me" when connected and logged
  // in. Otherwise they scroll to the newest line and say why, with a different message for a
  // missing login and a missing connection.
  const help_case cases[] = {
      {77, false, 0, {"keyboard help"}, ""},
      {94, true, 1, {"version"}, ""},
      {78, true, 1, {"send help"}, ""},
      {79, true, 1, {"send help me"}, ""},
      {78, true, 0, {"newest line"}, "\nSorry, but in-game help isn't available until after you have logged in."},
      {79, false, 0, {"newest line"}, "\nYou must be connected to the server to view the in-game help."},
  };
  for (const help_case& c : cases) {
    target.is_connected = c.connected;
    target.actions.clear();
    target.display.clear();
    // Each listed id is a Help entry, so the choice returns true even when it can only explain why
    // nothing was sent.
    EXPECT_TRUE(help_menu_choice(target, c.logged_in, c.id));
    EXPECT_EQ(target.actions, c.actions) << c.id;
    // An empty shown string is always found, so rows with "" check nothing about the display.
    EXPECT_NE(target.display.find(c.shown), std::string::npos) << c.id << " " << target.display;
  }
  // 80 is not a Help id, so help_menu_choice returns false.
  EXPECT_FALSE(help_menu_choice(target, 1, 80));
}
