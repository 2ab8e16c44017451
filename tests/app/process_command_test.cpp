#include "app/process_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/tolvik_config.h"
#include "config/vexa_client_system_config.h"

namespace {

// The main window as process_command sees it. Colour changes show in the
// display text as [reset], [1;3] ..., so one string holds the whole echo.
class recording_target : public process_command_target {
 public:
  std::string display;
  std::vector<std::string> actions;
  bool hidden = false;
  bool is_connected = false;

  void main_display_reset_attrs() override { display += "[reset]"; }
  void main_display_set_attrs(int bold, int color) override {
    display += "[" + std::to_string(bold) + ";" + static_cast<char>(color) + "]";
  }
  void main_display_write(const char* text) override { display += text; }
  void main_display_refresh() override { display += "[refresh]"; }
  bool input_hidden() override { return hidden; }
  bool connected() override { return is_connected; }
  void send_command(const char* text) override { actions.push_back(std::string("send ") + text); }
  void connect_rpc_server(int port) override { actions.push_back("rpc " + std::to_string(port)); }
  void connect_text_server(int port) override { actions.push_back("text " + std::to_string(port)); }
  void system_shutdown_handler() override { actions.push_back("shutdown"); }
  void clear_channels() override { actions.push_back("clear channels"); }
};

const std::string kDashes = "\n-------------------------------------------------------------------------";

class ProcessCommand : public ::testing::Test {
 protected:
  void settings(int local_echo, int separator) {
    config.set(tolvik_setting::local_echo, local_echo);
    config.set(tolvik_setting::cmd_separator, separator);
  }
  void run(const char* text, int echo = 0) { process_command(target, config, text, echo); }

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
  const std::string echo = "[1;3]>[reset]look[1;3]<";
  const std::vector<echo_case> cases = {
      {1, 1, "look", "[reset]\n\n" + echo + "[1;7]" + kDashes + "[reset][refresh]"},
      {1, 0, "look", "[reset]\n" + echo + "[reset][refresh]"},
      {0, 1, "look", "[reset][1;7]" + kDashes + "[reset][refresh]"},
      {0, 0, "look", "[reset][reset][refresh]"},
      // An empty line has no separator, not even its extra line end.
      {1, 1, "", "[reset]\n[1;3]>[reset][1;3]<[reset][refresh]"},
      {0, 1, "", "[reset][reset][refresh]"},
  };
  for (const auto& c : cases) {
    settings(c.local_echo, c.separator);
    target.display.clear();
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
  run("secret password", 1);
  EXPECT_EQ(target.display, "") << "a password is never echoed";
  EXPECT_EQ(target.actions, (std::vector<std::string>{"send look", "send secret password"}));
}

TEST_F(ProcessCommand, EveryLineIsSentWhileConnected) {
  target.is_connected = true;
  for (const char* line : {"look", "connect 4000", "quit", "//qu", "//dis", ""}) run(line, 1);
  EXPECT_EQ(target.actions,
            (std::vector<std::string>{"send look", "send connect 4000", "send quit", "send //qu", "send //dis", "send "}));
}

TEST_F(ProcessCommand, DisconnectedCommands) {
  struct disconnected_case {
    const char* text;
    std::vector<std::string> actions;
  };
  const std::vector<disconnected_case> cases = {
      {"connect 4000", {"rpc 4000"}},
      {"connect", {"rpc 0"}},
      {"CON", {"rpc 0"}},
      {"co 4000", {}},
      {"restart 5", {"rpc 5"}},
      {"sta", {"rpc 0"}},
      {"login x", {"rpc 0"}},
      {"rpcconnect 3103", {"rpc 3103"}},
      {"connect 99999999999", {"rpc 2147483647"}},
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
      {"//quit", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    target.actions.clear();
    run(c.text);
    EXPECT_EQ(target.actions, c.actions) << "'" << c.text << "'";
  }
}

TEST_F(ProcessCommand, SslConnectWithoutAPortPrintsItsSyntax) {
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
  settings(1, 0);
  run("look", 1);
  EXPECT_EQ(target.display, "[reset]\n[1;3]>[reset]look[1;3]<[reset][refresh]");
  EXPECT_TRUE(target.actions.empty());
}

}  // namespace

// Connected or not, the client's own commands never reach the server;
// abbreviations need four characters.
TEST_F(ProcessCommand, ChannelClearIsTheClientsOwn) {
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
  run("//cx");
  EXPECT_EQ(target.actions, std::vector<std::string>{"send //cx"});
}
