// The demo world launcher against the real reference game server, and
// against programs that fail it: it must give a usable address, leave no
// process behind, and fail within its bound.
#include "app/demo_world.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/log_capture.h"
#include "tests/support/loopback_ports.h"
#include "tests/support/temp_dir.h"

namespace {

// Points the launcher at a program for the life of the object.
class server_program {
 public:
  // The variable is overwritten, and the destructor unsets it instead of restoring any earlier
  // value, so each test that needs a particular program creates its own object.
  explicit server_program(const std::string& path) { setenv(kReferenceServerVariable, path.c_str(), 1); }
  ~server_program() { unsetenv(kReferenceServerVariable); }
};

// Signal 0 only checks the pid; ESRCH means no process exists, so a zombie still counts as
// present, which is why gone is used only on processes the launcher reaps itself.
bool gone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

// A grandchild is reaped by whoever adopts it, maybe never in a container:
// a zombie counts as ended. Waits a little for the kill to land.
bool ended(pid_t pid) {
  // Up to 50 tries 20 ms apart, about one second in all.
  for (int i = 0; i < 50; ++i) {
    const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    // The state letter follows the last ')' because the command name in parentheses may itself
    // hold ')' or spaces, so "123 (sh) Z ..." matches ") Z"; an empty read finds no ')' and leaves
    // the answer to gone().
    const size_t name_end = stat.rfind(')');
    if (gone(pid) || (name_end != std::string::npos && stat.compare(name_end, 3, ") Z") == 0)) return true;
    usleep(20000);
  }
  return false;
}

// atoi gives 0 for a missing or empty file, which the callers' checks against 0 catch.
pid_t pid_in(const std::string& file) { return static_cast<pid_t>(atoi(read_file(file).c_str())); }

long long ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// Writes a shell script with its interpreter line and makes it executable, so it can act as a
// server program.
std::string script(const temp_dir& dir, const std::string& name, const std::string& body) {
  const std::string path = dir.file(name);
  write_file(path, "#!/bin/sh\n" + body);
  chmod(path.c_str(), 0755);
  return path;
}

TEST(DemoWorld, StartsTheServerOnFreePortsAndLeavesNoProcessWhenStopped) {
  server_program program(REFERENCE_GAME_SERVER);
  demo_world demo;
  ASSERT_EQ(demo.start(), 1) << demo.failure();
  int text_port = 0;
  int rpc_port = 0;
  // The address must be loopback with two ports, text first and then rpc; a result of 2 means both
  // numbers were parsed.
  ASSERT_EQ(sscanf(demo.server_address().c_str(), "127.0.0.1:%d:%d", &text_port, &rpc_port), 2)
      << demo.server_address();
  EXPECT_TRUE(loopback_port_open(text_port));
  EXPECT_TRUE(loopback_port_open(rpc_port));
  const pid_t pid = demo.pid();
  // The server leads its own process group, so stop can signal the whole group.
  EXPECT_EQ(getpgid(pid), pid) << "a process group of its own";
  EXPECT_EQ(demo.poll(), 1);

  demo.stop();
  // Checked right after stop with no wait, so stop must already have reaped the pid.
  EXPECT_TRUE(gone(pid)) << "ended and reaped";
  EXPECT_EQ(demo.server_address(), "");
  EXPECT_EQ(demo.poll(), 0);
}

TEST(DemoWorld, WithoutTheVariableTheBuildTreesServerRunsAndLeavingScopeStopsIt) {
  // build/tests/tests_app finds build/tools/reference_game_server.
  unsetenv(kReferenceServerVariable);
  pid_t pid = 0;
  {
    demo_world demo;
    ASSERT_EQ(demo.start(), 1) << demo.failure();
    pid = demo.pid();
  }
  // Leaving the inner block runs the destructor, which must stop and reap the server.
  EXPECT_TRUE(gone(pid));
}

TEST(DemoWorld, ServerThatEndsIsNoticedAndReaped) {
  server_program program(REFERENCE_GAME_SERVER);
  demo_world demo;
  ASSERT_EQ(demo.start(), 1) << demo.failure();
  const pid_t pid = demo.pid();
  // The server is killed behind the launcher's back, and poll must notice that it ended.
  kill(pid, SIGKILL);
  log_capture log(1);
  const auto start = std::chrono::steady_clock::now();
  while (demo.poll() == 1 && ms_since(start) < 5000) usleep(20000);
  EXPECT_EQ(demo.poll(), 0);
  EXPECT_TRUE(gone(pid)) << "no zombie";
  EXPECT_TRUE(log.contains("Error in demo_world::poll(), the reference game server ended"));
}

// A client that ends without stopping its server (a crash, a lost display)
// closes the server's standard input, and the server ends with it.
TEST(DemoWorld, ServerEndsWhenTheClientDiesWithoutStoppingIt) {
  server_program program(REFERENCE_GAME_SERVER);
  temp_dir dir;
  const std::string pid_file = dir.file("server.pid");
  // The launcher runs in a child process, so the test can end that child without running its
  // destructors.
  const pid_t client = fork();
  ASSERT_GE(client, 0);
  if (client == 0) {
    demo_world demo;
    if (demo.start() == 1) write_file(pid_file, std::to_string(demo.pid()));
    _exit(0);  // no destructors: the server is never told to stop
  }
  int status = 0;
  ASSERT_EQ(waitpid(client, &status, 0), client);
  const pid_t server = pid_in(pid_file);
  ASSERT_GT(server, 0) << "the demo world did not start";
  // ended rather than gone: the exited client was the server's parent, so whoever adopts the
  // server may leave it a zombie.
  EXPECT_TRUE(ended(server));
  // Kills a server that is still running, so a failing test leaves no process behind.
  if (!ended(server)) kill(server, SIGKILL);
}

TEST(DemoWorld, ServerIgnoringSigtermIsKilledWithItsGroup) {
  temp_dir dir;
  const std::string child_pid = dir.file("child_pid");
  // Announces ports and then ignores SIGTERM, as does its own child.
  server_program program(script(dir, "stubborn", "trap '' TERM\nsleep 60 &\necho $! > " + child_pid +
                                                     "\necho 'listening text 1 rpc 2'\nwait\n"));
  demo_world demo;
  ASSERT_EQ(demo.start(), 1) << demo.failure();
  // The ports come from the script's "listening text 1 rpc 2" line.
  EXPECT_EQ(demo.server_address(), "127.0.0.1:1:2");
  const pid_t pid = demo.pid();
  const auto start = std::chrono::steady_clock::now();
  demo.stop();
  // The server and its child both ignore SIGTERM, so stop must move on to a kill after the grace
  // period and finish within that period plus a second.
  EXPECT_LT(ms_since(start), demo_world::kStopGraceMs + 1000);
  EXPECT_TRUE(gone(pid));
  // The script writes the child's pid before it prints the ports line, so the pid exists once
  // start has returned 1.
  ASSERT_GT(pid_in(child_pid), 0);
  // ended is used because the sleep's parent is the script, not the launcher; the sleep ends only
  // because the kill reaches the whole group.
  EXPECT_TRUE(ended(pid_in(child_pid))) << "its child too";
}

// One launch that must fail: what names the case in messages, program is the path given to the
// launcher, and says is text expected in failure().
struct failing_case {
  const char* what;
  std::string program;
  const char* says;  // part of failure()
};

TEST(DemoWorld, FailsCleanlyWithinTheBound) {
  temp_dir dir;
  const std::string pid_file = dir.file("pid");
  // A missing path fails to start; /bin/sleep exits with its usage text, which the failure quotes;
  // the "other" script prints a malformed ports line and ends; the silent script records its pid
  // and then only the 700 ms bound ends it.
  const failing_case cases[] = {
      {"missing program", dir.file("missing"), "cannot start '"},
      {"program that rejects the options", "/bin/sleep", "'/bin/sleep' ended before it was ready: Try '/bin/sleep"},
      {"program that prints something else", script(dir, "other", "echo 'listening text 0 rpc x'\n"),
       "ended before it was ready: listening text 0 rpc x"},
      {"program that never prints the line", script(dir, "silent", "echo $$ > " + pid_file + "\nexec sleep 60\n"),
       "gave no ports within 700 ms"},
  };
  for (const failing_case& c : cases) {
    server_program program(c.program);
    log_capture log(1);
    demo_world demo;
    const auto start = std::chrono::steady_clock::now();
    // Start is given a 700 ms bound, and a result of 0 means failure.
    EXPECT_EQ(demo.start(700), 0) << c.what;
    // Stopping the silent program may add up to the grace period on top of the 700 ms.
    EXPECT_LT(ms_since(start), 700 + demo_world::kStopGraceMs) << c.what;
    EXPECT_NE(demo.failure().find(c.says), std::string::npos) << c.what << ": " << demo.failure();
    EXPECT_TRUE(log.contains("Error in demo_world::start(), the demo world did not start - ")) << c.what;
    EXPECT_EQ(demo.server_address(), "") << c.what;
    EXPECT_FALSE(demo.pid() > 0) << c.what;
  }
  // The silent script became sleep through exec under the same pid, so that pid must have been
  // stopped and reaped by the launcher.
  ASSERT_GT(pid_in(pid_file), 0);
  EXPECT_TRUE(gone(pid_in(pid_file))) << "the silent program was stopped and reaped";
}

TEST(FindReferenceServer, ExplicitChoiceThenBuildTreeThenInstallation) {
  temp_dir both;
  temp_dir installed;
  temp_dir neither;
  // Each tree gets a bin directory, the place the lookup starts from.
  for (const temp_dir* dir : {&both, &installed, &neither}) ASSERT_EQ(mkdir(dir->file("bin").c_str(), 0700), 0);
  for (const temp_dir* dir : {&both, &installed}) {
    ASSERT_EQ(mkdir(dir->file("libexec").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(dir->file("libexec/tolvik").c_str(), 0700), 0);
    write_file(dir->file("libexec/tolvik/reference_game_server"), "");
    chmod(dir->file("libexec/tolvik/reference_game_server").c_str(), 0755);
  }
  // The both tree also has an executable tools copy, which must win over its installed libexec
  // copy.
  ASSERT_EQ(mkdir(both.file("tools").c_str(), 0700), 0);
  write_file(both.file("tools/reference_game_server"), "");
  chmod(both.file("tools/reference_game_server").c_str(), 0755);
  // Not executable: not a candidate.
  ASSERT_EQ(mkdir(neither.file("tools").c_str(), 0700), 0);
  write_file(neither.file("tools/reference_game_server"), "");

  // An explicit non-empty choice is returned exactly as given.
  EXPECT_EQ(find_reference_server("/opt/x/server", both.file("bin")), "/opt/x/server");
  // An empty string counts as no choice, and the result joins the bin path and "/../" without
  // normalizing them.
  EXPECT_EQ(find_reference_server("", both.file("bin")), both.file("bin") + "/../tools/reference_game_server");
  EXPECT_EQ(find_reference_server(nullptr, installed.file("bin")),
            installed.file("bin") + "/../libexec/tolvik/reference_game_server");
  // The tools file here is not executable and there is no libexec copy, so nothing is found.
  EXPECT_EQ(find_reference_server(nullptr, neither.file("bin")), "");
  // An empty start directory gives no candidate.
  EXPECT_EQ(find_reference_server(nullptr, ""), "");
}

}  // namespace
