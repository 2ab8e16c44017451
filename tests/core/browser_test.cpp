#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/vexa_browser.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Puts a fake desktop opener first on PATH: each run writes its arguments,
// NUL-terminated, to "<dir>/calls/call.<pid>".
class OpenInBrowser : public ::testing::Test {
 protected:
  // Each test gets its own bin_ directory, so the opener and its calls directory start out fresh.
  void SetUp() override {
    const char* path = std::getenv("PATH");
    old_path_ = path ? path : "";
    fs::create_directory(calls());
    // The script writes into a dot-named file first and then renames it to call.<pid>. The rename
    // makes the finished file appear all at once, so next_call never reads a half-written argument
    // list.
    const std::string script = "#!/bin/sh\n"
                               "printf '%s\\0' \"$@\" > \"" + calls() + "/.$$\"\n"
                               "mv \"" + calls() + "/.$$\" \"" + calls() + "/call.$$\"\n";
    write_file(bin_.file("xdg-open"), script);
    chmod(bin_.file("xdg-open").c_str(), 0700);
    // With bin_ first on PATH, this script is the one found by name; TearDown restores the old
    // PATH.
    setenv("PATH", (bin_.path() + ":" + old_path_).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", old_path_.c_str(), 1); }

  std::string calls() const { return bin_.file("calls"); }

  // Waits for the next run of the opener; its arguments and process id.
  bool next_call(std::vector<std::string>& args, int& pid) {
    // Polls every 5 ms for up to 10 seconds. The first call.<pid> file found is read, deleted so
    // it is not seen again, and split into arguments, and the pid is taken from the text after
    // "call.".
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      for (const auto& entry : fs::directory_iterator(calls())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("call.", 0) != 0) continue;
        const std::string bytes = read_file(entry.path().string());
        fs::remove(entry.path());
        args.clear();
        // Each argument ends with the NUL that printf adds, so "a\0b\0" gives "a" and then "b",
        // and the loop stops at the end of the bytes.
        for (size_t start = 0; start < bytes.size();) {
          const size_t end = bytes.find('\0', start);
          args.push_back(bytes.substr(start, end - start));
          start = end + 1;
        }
        pid = std::stoi(name.substr(5));
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  temp_dir bin_;
  std::string old_path_;
};

// A reaped process loses its /proc entry while a zombie keeps it, so an opener that nobody waited
// for makes this time out.
bool process_gone_within(int pid, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  const std::string proc = "/proc/" + std::to_string(pid);
  while (std::chrono::steady_clock::now() < deadline) {
    if (!fs::exists(proc)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST_F(OpenInBrowser, HandsTheAddressOverAsOneUntouchedArgumentAndReapsTheOpener) {
  // The hostile address would create the trap file if any part of it ran through a shell; the
  // check after the loop proves the file never appeared.
  const std::string trap = calls() + "/pwned";
  struct open_case {
    std::string url;
    std::string opened;
  };
  const std::string hostile = "https://a.bc/x y'\"; $(touch " + trap + ") `touch " + trap + "` & | < > \\";
  const open_case cases[] = {
      {"http://a.bc/d", "http://a.bc/d"},
      {"HTTPS://A.BC/", "HTTPS://A.BC/"},
      {"ftp://files.example.org/pub", "ftp://files.example.org/pub"},
      {hostile, hostile},
      {"www.abc.xy/x(y)", "http://www.abc.xy/x(y)"},
      {"quorvane.net", "http://quorvane.net"},
      {"abc.xy:8080/x;$(touch " + trap + ")", "http://abc.xy:8080/x;$(touch " + trap + ")"},
      {"www.x.com/?to=http://y", "http://www.x.com/?to=http://y"},
  };
  for (const auto& c : cases) {
    // Level 3 lets through the info line that names the address.
    log_capture log(3);
    ASSERT_EQ(open_in_browser(c.url.c_str()), 1) << c.url;
    EXPECT_TRUE(log.contains("vexa_core.info vexa_http_fork() - '" + c.url + "'.\n")) << log.text();
    std::vector<std::string> args;
    int pid = 0;
    ASSERT_TRUE(next_call(args, pid)) << c.url;
    EXPECT_EQ(args, std::vector<std::string>{c.opened});
    EXPECT_TRUE(process_gone_within(pid, std::chrono::seconds(5))) << "opener left as a zombie";
  }
  EXPECT_FALSE(fs::exists(trap)) << "the address went through a shell";
}

TEST_F(OpenInBrowser, RefusesEveryOtherKindOfAddress) {
  const std::string trap = calls() + "/pwned";
  const std::string refused[] = {
      "javascript:alert(1)",
      "JavaScript://%0aalert(1)",
      "file:///etc/passwd",
      "data:text/html,<script>alert(1)</script>",
      "mailto:someone@example.org",
      "; touch " + trap,
      "$(touch " + trap + ")",
      "`touch " + trap + "`",
      "-a.bc",
      "localhost/x",
      "a.bc;touch " + trap,
      "",
  };
  for (const auto& url : refused) {
    // At level 2 the refusal warning must be the only output, word for word.
    log_capture log(2);
    EXPECT_EQ(open_in_browser(url.c_str()), 0) << url;
    EXPECT_EQ(log.text(), "Warning in open_in_browser(), refused address '" + url +
                              "', only http, https and ftp are opened.\n");
  }
  {
    // At level 1 the same refusal logs nothing.
    log_capture quiet(1);
    EXPECT_EQ(open_in_browser("file:///etc/passwd"), 0);
    EXPECT_EQ(quiet.text(), "");
  }
  // A last good address: the only run of the opener must be this one.
  ASSERT_EQ(open_in_browser("http://marker.example/"), 1);
  std::vector<std::string> args;
  int pid = 0;
  ASSERT_TRUE(next_call(args, pid));
  EXPECT_EQ(args, std::vector<std::string>{"http://marker.example/"});
  // The pause gives any stray run left over from a refused address time to appear before the calls
  // directory is checked for being empty.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(fs::is_empty(calls()));
}

TEST_F(OpenInBrowser, MissingOpenerIsReportedAndAnswered0) {
  temp_dir empty;
  // With PATH holding only an empty directory the opener cannot be found, and the warning quotes
  // the system's error text.
  setenv("PATH", empty.path().c_str(), 1);
  log_capture log(2);
  EXPECT_EQ(open_in_browser("http://a.bc/"), 0);
  EXPECT_EQ(log.text(), "Warning in open_in_browser(), unable to start xdg-open - No such file or directory.\n");
}

}  // namespace
