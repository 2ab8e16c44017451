/*
 * Runs read_command_line on word lists with the program name put in front. It checks the result,
 * the parsed line, the error text and the process-wide game and soundpack server choices that
 * parsing sets. The fixture resets both server choices after each test. Launcher words, own
 * options, refusals, logging at level two and the usage text each have a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "audio/soundpack_server_address.h"
#include "core/vexa_files.h"
#include "net/game_server_address.h"
#include "tests/support/log_capture.h"

namespace {

struct parsed {
  command_line_result result;
  tolvik_command_line line;
  std::string error;
};

// argv borrows the strings held in words, which stays alive for the whole call.
parsed parse(std::vector<std::string> words) {
  words.insert(words.begin(), "tolvik");
  std::vector<const char*> argv;
  for (const auto& word : words) argv.push_back(word.c_str());
  parsed out;
  out.result = read_command_line(static_cast<int>(argv.size()), argv.data(), &out.line, &out.error);
  return out;
}

class CommandLine : public ::testing::Test {
 protected:
  // The server choices are global, so one test's --server must not carry into the next.
  void TearDown() override {
    reset_game_server();
    reset_soundpack_server();
  }
};

TEST_F(CommandLine, LauncherWords) {
  struct launcher_case {
    std::vector<std::string> words;
    std::string version;
  };
  // -l takes the next word as the version, even one starting with --, and keeps at most 256
  // characters of it: 300 v's give 256. -n sets the old-launcher text, and the later of -l and -n
  // wins. -L is read like -l. A bare -l, -lx and unknown words leave the version empty.
  const launcher_case cases[] = {
      {{}, ""},
      {{"-l"}, ""},
      {{"-l", "1.2.3"}, "1.2.3"},
      {{"-l", std::string(300, 'v')}, std::string(256, 'v')},
      {{"-n"}, "(old style launcher)"},
      {{"-n", "-l", "x"}, "x"},
      {{"-l", "x", "-n"}, "(old style launcher)"},
      {{"-L", "2.0"}, "2.0"},
      {{"-l", "--server"}, "--server"},
      {{"extra", "-q", "-lx"}, ""},
  };
  for (const auto& c : cases) {
    const parsed p = parse(c.words);
    // Launcher words never stop the client: every case still runs.
    EXPECT_EQ(p.result, command_line_result::run) << p.error;
    EXPECT_EQ(p.line.launcher_version, c.version) << testing::PrintToString(c.words);
  }
}

TEST_F(CommandLine, OwnOptions) {
  char here[4096];
  ASSERT_EQ(current_dir(here, sizeof here), 1);
  parsed p = parse({"--server", "127.0.0.1:4000:4001", "--client-key", "keys/client.blob", "--authority-key=/k/a.blob",
                    "--data-dir", "data", "--demo"});
  ASSERT_EQ(p.result, command_line_result::run) << p.error;
  EXPECT_STREQ(game_server().host, "127.0.0.1");
  EXPECT_EQ(game_server().text_port, 4000);
  EXPECT_EQ(game_server().rpc_port, 4001);
  // A relative key file is joined to the current directory, so keys/client.blob becomes here plus
  // /keys/client.blob; an absolute path stays as given.
  EXPECT_EQ(p.line.client_key_file, std::string(here) + "/keys/client.blob") << "key files are opened from the data directory";
  EXPECT_EQ(p.line.authority_key_file, "/k/a.blob");
  EXPECT_EQ(p.line.data_dir, "data");
  EXPECT_TRUE(p.line.demo);

  p = parse({"--server=game.example.org"});
  ASSERT_EQ(p.result, command_line_result::run) << p.error;
  EXPECT_STREQ(game_server().host, "game.example.org");
  // A host without ports keeps the default text port.
  EXPECT_EQ(game_server().text_port, kDefaultTextPort);

  p = parse({"--soundpack-server", "https://sounds.example.org:8443"});
  ASSERT_EQ(p.result, command_line_result::run) << p.error;
  EXPECT_STREQ(soundpack_server().host, "sounds.example.org");
  EXPECT_EQ(soundpack_server().port, 8443);
  EXPECT_TRUE(soundpack_server().use_ssl);

  // --help and --version decide the result over valid other words; help also wins when --version
  // comes before it.
  EXPECT_EQ(parse({"-l", "1", "--help", "extra"}).result, command_line_result::help);
  EXPECT_EQ(parse({"--demo", "--version"}).result, command_line_result::version);
  EXPECT_EQ(parse({"--version", "--help"}).result, command_line_result::help) << "help wins, as it lists --version";
  EXPECT_EQ(command_line_version(), std::string("tolvik ") + TOLVIK_VERSION + "\n");
}

TEST_F(CommandLine, BadOptionsAreRefusedWithTheReason) {
  struct refusal {
    std::vector<std::string> words;
    std::string error;
  };
  // Each refusal names the option and its value form. An option that takes no value refuses one
  // given with =, and an error after --help still refuses the line.
  const refusal cases[] = {
      {{"--bogus"}, "unknown option '--bogus' (tolvik --help lists the options)"},
      {{"--bogus=1"}, "unknown option '--bogus' (tolvik --help lists the options)"},
      {{"--"}, "unknown option '--' (tolvik --help lists the options)"},
      {{"--server"}, "option '--server' needs a value: --server HOST[:TEXTPORT[:RPCPORT]]"},
      {{"--server", "bad host"}, "bad value 'bad host' for --server HOST[:TEXTPORT[:RPCPORT]]"},
      {{"--server", "h:70000"}, "bad value 'h:70000' for --server HOST[:TEXTPORT[:RPCPORT]]"},
      {{"--server", "h:1:"}, "bad value 'h:1:' for --server HOST[:TEXTPORT[:RPCPORT]]"},
      {{"--data-dir", ""}, "bad value '' for --data-dir DIR"},
      {{"--soundpack-server", "ftp://x"}, "bad value 'ftp://x' for --soundpack-server URL"},
      {{"--client-key="}, "bad value '' for --client-key FILE"},
      {{"--demo=yes"}, "option '--demo' takes no value"},
      {{"--version=1"}, "option '--version' takes no value"},
      {{"--help", "--bogus"}, "unknown option '--bogus' (tolvik --help lists the options)"},
  };
  for (const auto& c : cases) {
    const parsed p = parse(c.words);
    EXPECT_EQ(p.result, command_line_result::error) << testing::PrintToString(c.words);
    EXPECT_EQ(p.error, c.error);
  }
  EXPECT_STREQ(game_server().host, kDefaultGameServerHost) << "a refused server leaves the choice alone";
}

TEST_F(CommandLine, ArgumentsAreLoggedAtLevelTwo) {
  const parsed p = parse({"-l", "1.2.3", "-n", "extra", "--demo"});
  {
    // At level 1 nothing is logged. Level 2 writes one DEBUG line per word, telling -l, its
    // version, -n, unknown words and options apart.
    log_capture log(1);
    log_command_line(p.line);
    EXPECT_EQ(log.text(), "");
  }
  log_capture log(2);
  log_command_line(p.line);
  EXPECT_EQ(log.text(),
            "DEBUG - Command line executable name:  tolvik\n"
            "DEBUG - Command line launcher flag:    -l\n"
            "DEBUG - Command line launcher version: 1.2.3\n"
            "DEBUG - Command line old launcher:     -n\n"
            "DEBUG - Unknown command line arg:      extra\n"
            "DEBUG - Command line option:          --demo\n");
}

TEST_F(CommandLine, UsageListsEveryOption) {
  const std::string usage = command_line_usage();
  // Each option, with its value form, must appear somewhere in the usage text.
  for (const char* option : {"--server HOST[:TEXTPORT[:RPCPORT]]", "--client-key FILE", "--authority-key FILE",
                             "--data-dir DIR", "TOLVIK_DATA_DIR", "--demo", "--help", "--version", "-l VERSION",
                             "-n"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
