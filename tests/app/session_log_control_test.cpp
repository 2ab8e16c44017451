// The session log as the player runs it: "//log" and its answers, the name
// and format a log gets, the log at login, a write error's one notice, and
// hidden input kept out of the file.
#include "app/session_log_control.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/process_command.h"
#include "config/tolvik_config.h"
#include "config/vexa_client_system_config.h"
#include "display/vexa_ansi_display.h"
#include "tests/app/quiet_command_target.h"
#include "tests/support/null_textctrl_view.h"
#include "tests/support/temp_dir.h"

namespace {

using format = vexa_session_log::format;

class recording_notices : public session_log_notices {
 public:
  std::vector<std::string> notices;
  void session_log_notice(const std::string& text) override { notices.push_back(text); }
  std::string take() {
    std::string all;
    for (const std::string& n : notices) all += n + "|";
    notices.clear();
    return all;
  }
};

class SessionLogControl : public ::testing::Test {
 protected:
  // Text as the main display would hand it over.
  void shown(const char* text) { control.tap().tapped_text(text); }

  temp_dir data;
  recording_notices notices;
  const std::string logs = data.file("logs");
  session_log_control control{notices, logs};
};

TEST(SessionLogName, CharacterAndLocalTimeWithTheFormatsExtension) {
  const char* tz = getenv("TZ");
  const std::string saved = tz ? tz : "";
  setenv("TZ", "UTC0", 1);
  tzset();
  const int64_t now = 1700000000;  // 2023-11-14 22:13:20 UTC
  EXPECT_EQ(session_log_default_name("Aldric", now, format::html), "Aldric-2023-11-14-221320.html");
  EXPECT_EQ(session_log_default_name("Aldric", now, format::plain), "Aldric-2023-11-14-221320.txt");
  // The name comes from the server: nothing in it leads out of the folder.
  EXPECT_EQ(session_log_default_name("../../x", now, format::html), "______x-2023-11-14-221320.html");
  EXPECT_EQ(session_log_default_name("", now, format::html), "tolvik-2023-11-14-221320.html");
  EXPECT_EQ(session_log_default_name(nullptr, now, format::plain), "tolvik-2023-11-14-221320.txt");
  if (tz) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(SessionLogName, TheExtensionChoosesTheFormat) {
  EXPECT_EQ(session_log_format_of("a.txt", format::html), format::plain);
  EXPECT_EQ(session_log_format_of("a.TXT", format::html), format::plain);
  EXPECT_EQ(session_log_format_of("a.html", format::plain), format::html);
  EXPECT_EQ(session_log_format_of("a.htm", format::plain), format::html);
  EXPECT_EQ(session_log_format_of("a.log", format::plain), format::plain);
  EXPECT_EQ(session_log_format_of("a", format::html), format::html);
}

TEST_F(SessionLogControl, LogCommandStartsReportsAndStops) {
  control.command(nullptr, "Aldric-1.html");
  EXPECT_EQ(notices.take(),
            "No session log is running; \"//log on\" writes one to '" + logs + "/Aldric-1.html'.|");
  control.command("on", "Aldric-1.html");
  EXPECT_EQ(notices.take(), "Session log started: '" + logs + "/Aldric-1.html'.|");
  EXPECT_TRUE(control.running());
  shown("first line\n");
  control.command("on", "Aldric-2.html");
  EXPECT_EQ(notices.take(), "Session log already running: '" + logs + "/Aldric-1.html'.|");
  control.command("", "Aldric-2.html");
  EXPECT_EQ(notices.take(), "Session log: '" + logs + "/Aldric-1.html'.  \"//log off\" stops it.|");
  control.command("off", "Aldric-2.html");
  EXPECT_EQ(notices.take(), "Session log stopped: '" + logs + "/Aldric-1.html'.|");
  EXPECT_FALSE(control.running());
  control.command("off", "Aldric-2.html");
  EXPECT_EQ(notices.take(), "No session log is running.|");
  const std::string page = read_file(logs + "/Aldric-1.html");
  EXPECT_NE(page.find(">first line\n</span>"), std::string::npos) << page;
  EXPECT_EQ(list_directory(logs), "Aldric-1.html");
}

// "//log FILE" names a file in the logs folder; the extension says the
// format, and a name in use is never overwritten.
TEST_F(SessionLogControl, LogCommandWithANameWritesInTheLogsFolder) {
  control.command("my log.txt", "unused.html");
  EXPECT_EQ(notices.take(), "Session log started: '" + logs + "/my log.txt'.|");
  shown("one\n");
  control.command("my log.txt", "unused.html");
  EXPECT_EQ(notices.take(), "Session log stopped: '" + logs + "/my log.txt'.|Session log started: '" + logs +
                                "/my log-2.txt'.|");
  shown("two\n");
  control.stop();
  EXPECT_EQ(read_file(logs + "/my log.txt"), "one\n");
  EXPECT_EQ(read_file(logs + "/my log-2.txt"), "two\n");
}

TEST_F(SessionLogControl, LogCommandRefusesNamesOutsideTheLogsFolder) {
  for (const char* name : {"../x", "a/b", "/tmp/x", "..", "a\\b"}) {
    control.command(name, "unused.html");
    EXPECT_EQ(notices.take(), "A session log takes a plain file name; it is written in '" + logs + "'.|") << name;
    EXPECT_FALSE(control.running()) << name;
  }
  EXPECT_EQ(list_directory(data.path()), "");
}

TEST_F(SessionLogControl, AFolderThatCannotBeWrittenIsReported) {
  control.start(data.file("missing"), "x.html", format::html);
  EXPECT_EQ(notices.take(), "Unable to start a session log in '" + data.file("missing") +
                                "': No such file or directory.|");
  EXPECT_FALSE(control.running());
}

TEST_F(SessionLogControl, ALoginStartsALogOnlyWhenTheCharacterAsks) {
  control.logged_in(false, "Aldric-1.html");
  EXPECT_FALSE(control.running());
  control.logged_in(true, "Aldric-1.html");
  EXPECT_EQ(notices.take(), "Session log started: '" + logs + "/Aldric-1.html'.|");
  // A log that runs goes on: the same file after another login.
  control.logged_in(true, "Aldric-2.html");
  EXPECT_EQ(notices.take(), "");
  EXPECT_EQ(control.path(), logs + "/Aldric-1.html");
}

// In a child limited to a small file size, as on a full disk: the log stops
// with one notice however many ticks follow, and the game goes on.
TEST_F(SessionLogControl, AWriteErrorStopsTheLogWithExactlyOneNotice) {
  control.command("full.txt", "unused.html");
  notices.take();
  EXPECT_EXIT(
      {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        limit.rlim_cur = 100;
        limit.rlim_max = RLIM_INFINITY;
        setrlimit(RLIMIT_FSIZE, &limit);
        for (int tick = 0; tick < 10; ++tick) {
          shown("a line that the disk has no room for, once it is full\n");
          control.flush();
        }
        const size_t count = notices.notices.size();
        fprintf(stderr, "%s", notices.take().c_str());
        _exit(count == 1 && !control.running() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "Session log stopped: unable to write '.*/logs/full.txt': File too large\\.\\|");
}

// The main display never shows what is typed while input is hidden, so the
// log never holds it; the same line is logged once input shows again.
TEST_F(SessionLogControl, WhatIsTypedWhileInputIsHiddenNeverReachesTheFile) {
  class display_target : public quiet_command_target {
   public:
    explicit display_target(vexa_ansi_display& display) : display_(display) {}
    void main_display_write(const char* text) override { display_.display_text(text); }
    bool input_hidden() override { return hidden; }
    bool connected() override { return true; }
    bool hidden = true;

   private:
    vexa_ansi_display& display_;
  };
  null_textctrl_view view;
  vexa_ansi_display display(view);
  display.set_text_tap(&control.tap());
  vexa_client_system_config system;
  TolvikConfig config(system);
  display_target target(display);
  control.command("log.txt", "unused.html");
  process_command(target, config, "s3cret-password", 1, command_origin::player);
  control.flush();
  target.hidden = false;
  process_command(target, config, "look", 1, command_origin::player);
  control.stop();
  display.set_text_tap(nullptr);
  const std::string text = read_file(logs + "/log.txt");
  EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
  EXPECT_NE(text.find(">look<"), std::string::npos) << text;
}

}  // namespace
