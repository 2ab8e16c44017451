/*
 * Runs another program through posix_spawn, merging its standard output and error into one pipe
 * and optionally giving it a pipe for standard input. The child is tracked through pid_ and two
 * descriptors. start copies argv and the environment, plans the descriptor and signal setup,
 * spawns the child and keeps only the parent's ends of the pipes. read_output drains the
 * non-blocking output within a byte budget, and has_ended reaps the child with WNOHANG; wait_exit
 * alternates these two until a deadline. stop moves from SIGTERM to SIGKILL and closes both
 * descriptors. pid_ > 0 means a child that has not been reaped yet, and a descriptor of -1 means
 * it is closed.
 */
#include "core/vexa_child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "core/vexa_log.h"

extern char** environ;

namespace {

// Most bytes one read_output call takes in.
constexpr size_t kReadBudget = 1 << 20;

using steady = std::chrono::steady_clock;

// Returns zero or a negative number once end has passed, which is how wait_exit detects its
// deadline.
long long ms_left(steady::time_point end) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(end - steady::now()).count();
}

// For example, "PATH=/bin" gives "PATH"; an entry with no '=' gives the whole entry.
std::string name_of(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// This process's environment with the extra entries added or replacing.
std::vector<std::string> child_environment(const std::vector<std::string>& extra) {
  std::vector<std::string> entries;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    // An inherited entry is dropped when any extra entry has the same name, so an extra entry
    // always replaces the inherited one rather than duplicating it.
    for (const auto& x : extra) replaced = replaced || name_of(x) == name_of(entry);
    if (!replaced) entries.push_back(entry);
  }
  // Extras come last, in the order given.
  entries.insert(entries.end(), extra.begin(), extra.end());
  return entries;
}

// The pointers refer to the buffers inside texts, so texts must stay alive and unresized until the
// spawn call has returned.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> list;
  for (auto& t : texts) list.push_back(t.data());
  list.push_back(nullptr);
  return list;
}

// The child starts with no blocked signals and every signal at its default,
// whatever this process ignores or blocks.
bool clean_signals(posix_spawnattr_t* attributes, bool own_group) {
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (own_group) flags |= POSIX_SPAWN_SETPGROUP;
  // setpgroup(0) takes effect only when POSIX_SPAWN_SETPGROUP is in flags; in that case the
  // child's process group id equals its own pid, which signal_child relies on.
  return posix_spawnattr_setsigmask(attributes, &none) == 0 && posix_spawnattr_setsigdefault(attributes, &all) == 0 &&
         posix_spawnattr_setpgroup(attributes, 0) == 0 && posix_spawnattr_setflags(attributes, flags) == 0;
}

bool plan_descriptors(posix_spawn_file_actions_t* actions, int input, int output, const std::string& cwd) {
  // With no input pipe, standard input is /dev/null, so a child that reads it gets end of file at
  // once instead of the parent's terminal.
  const bool in_ok = input >= 0 ? posix_spawn_file_actions_adddup2(actions, input, 0) == 0
                                : posix_spawn_file_actions_addopen(actions, 0, "/dev/null", O_RDONLY, 0) == 0;
  // Nothing else of ours (sockets, log, other children's pipes) reaches it.
  return in_ok && posix_spawn_file_actions_adddup2(actions, output, 1) == 0 &&
         posix_spawn_file_actions_adddup2(actions, output, 2) == 0 &&
         posix_spawn_file_actions_addclosefrom_np(actions, 3) == 0 &&
         (cwd.empty() || posix_spawn_file_actions_addchdir_np(actions, cwd.c_str()) == 0);
}

void close_fd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

bool vexa_child_process::start(const std::vector<std::string>& argv, const vexa_child_options& options) {
  if (argv.empty() || pid_ > 0) {
    if (log_level > 0) log_printf("Error in vexa_child_process::start(), no program or already running.\n");
    return false;
  }
  // Both ends close on exec: the child gets only its dup2 copies.
  int to_child[2] = {-1, -1};
  int from_child[2];
  // If the output pipe fails after the input pipe was made, the input pipe's ends are closed
  // below; from_child is never touched on this path.
  if ((options.input_pipe && pipe2(to_child, O_CLOEXEC) != 0) || pipe2(from_child, O_CLOEXEC) != 0) {
    if (log_level > 0) log_printf("Error in vexa_child_process::start(), no pipe - %s.\n", strerror(errno));
    close_fd(to_child[0]);
    close_fd(to_child[1]);
    return false;
  }
  std::vector<std::string> args = argv;
  std::vector<std::string> env = child_environment(options.env);
  std::vector<char*> arg_list = pointers(args);
  std::vector<char*> env_list = pointers(env);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  // Stays EINVAL when the descriptor or signal setup could not be planned, so that failure is
  // logged in the same way as a failed spawn.
  int result = EINVAL;
  pid_t pid = -1;
  if (plan_descriptors(&actions, to_child[0], from_child[1], options.cwd) &&
      clean_signals(&attributes, options.own_process_group)) {
    result = options.search_path
                 ? posix_spawnp(&pid, arg_list[0], &actions, &attributes, arg_list.data(), env_list.data())
                 : posix_spawn(&pid, arg_list[0], &actions, &attributes, arg_list.data(), env_list.data());
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close_fd(to_child[0]);
  // The parent must drop its copy of the write end: otherwise read_output would never see end of
  // file after the child ends.
  close(from_child[1]);
  if (result != 0) {
    if (log_level > 0) {
      log_printf("Error in vexa_child_process::start(), unable to start '%s' - %s.\n", argv[0].c_str(),
                 strerror(result));
    }
    close_fd(to_child[1]);
    close(from_child[0]);
    return false;
  }
  pid_ = pid;
  own_group_ = options.own_process_group;
  in_ = to_child[1];
  out_ = from_child[0];
  // Non-blocking, so that the read loop in read_output ends on EAGAIN instead of waiting for more
  // output.
  fcntl(out_, F_SETFL, O_NONBLOCK);
  return true;
}

bool vexa_child_process::write_input(const std::string& bytes) {
  size_t done = 0;
  // An empty bytes returns true, even when no input pipe exists.
  while (in_ >= 0 && done < bytes.size()) {
    const ssize_t n = ::write(in_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero bytes or any error other than EINTR, such as EPIPE from a child that has ended, stops
    // the write.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return done == bytes.size();
}

bool vexa_child_process::read_output(std::string* keep, int wait_ms) {
  if (out_ < 0) return false;
  pollfd p{out_, POLLIN, 0};
  // A timeout or a poll error counts as "still open": only end of file or a read error reports
  // false.
  if (::poll(&p, 1, wait_ms) <= 0) return true;
  char buffer[65536];
  // The budget allows up to sixteen full 64 KiB reads per call before returning to the caller.
  for (size_t taken = 0; taken < kReadBudget;) {
    const ssize_t n = ::read(out_, buffer, sizeof(buffer));
    if (n > 0) {
      if (keep) keep->append(buffer, static_cast<size_t>(n));
      taken += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return true;
    } else {
      // End of file or a hard error closes out_, so every later call returns false at once.
      close_fd(out_);
      return false;
    }
  }
  return true;
}

bool vexa_child_process::has_ended(int* status) {
  if (pid_ <= 0) {
    if (status) *status = -1;
    return true;
  }
  int raw = 0;
  const pid_t reaped = waitpid(pid_, &raw, WNOHANG);
  // EINTR is reported as "not ended"; the next call asks again.
  if (reaped == 0 || (reaped < 0 && errno == EINTR)) return false;
  // ECHILD: collected elsewhere; it has ended all the same.
  pid_ = -1;
  // Nonzero exit codes pass through, for example 3 gives 3; a child ended by a signal, or one
  // collected elsewhere, gives -1.
  if (status) *status = reaped > 0 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return true;
}

int vexa_child_process::wait_exit(int timeout_ms, std::string* keep) {
  const auto end = steady::now() + std::chrono::milliseconds(timeout_ms);
  int status = -1;
  while (!has_ended(&status)) {
    const long long left = ms_left(end);
    if (left <= 0) return -1;
    // Slices of at most 20 ms keep has_ended checked often; for example, 45 ms left gives waits of
    // 20, 20 and 5 ms.
    const int slice = static_cast<int>(left < 20 ? left : 20);
    // With the output gone poll would return at once: sleep instead.
    if (!read_output(keep, slice)) std::this_thread::sleep_for(std::chrono::milliseconds(slice));
  }
  // Its last words, written just before it ended.
  read_output(keep);
  // -1 here also means the child ended by a signal, not only that it timed out.
  return status;
}

void vexa_child_process::stop(int grace_ms, std::string* keep) {
  if (pid_ > 0) {
    // wait_exit reaps the child if it obeys SIGTERM in time, which sets pid_ to -1 and skips the
    // SIGKILL step.
    signal_child(SIGTERM);
    wait_exit(grace_ms, keep);
  }
  if (pid_ > 0) {
    if (log_level > 1) log_printf("Warning in vexa_child_process::stop(), pid %d ignored SIGTERM, killing it.\n", pid_);
    signal_child(SIGKILL);
    // Waits without a limit, since SIGKILL cannot be caught or ignored.
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }
  close_fd(in_);
  close_fd(out_);
}

// A negative pid signals the whole process group, whose id is the child's pid because of
// setpgroup(0) in start.
void vexa_child_process::signal_child(int signal_number) const { kill(own_group_ ? -pid_ : pid_, signal_number); }
