#include "tests/e2e/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

long long ms_left(std::chrono::steady_clock::time_point end) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
}

}  // namespace

bool child_process::start(const std::vector<std::string>& argv, const std::string& cwd,
                          const std::vector<std::string>& env) {
  int to_child[2];
  int from_child[2];
  if (pipe2(to_child, O_CLOEXEC) != 0) return false;
  if (pipe2(from_child, O_CLOEXEC) != 0) {
    close(to_child[0]);
    close(to_child[1]);
    return false;
  }
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    dup2(to_child[0], 0);
    dup2(from_child[1], 1);
    dup2(from_child[1], 2);
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
    for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(to_child[0]);
  close(from_child[1]);
  in_ = to_child[1];
  out_ = from_child[0];
  fcntl(out_, F_SETFL, O_NONBLOCK);
  signal(SIGPIPE, SIG_IGN);
  return pid_ > 0;
}

bool child_process::write(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(in_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void child_process::pump(int wait_ms) {
  if (out_ < 0) return;
  pollfd p{out_, POLLIN, 0};
  if (::poll(&p, 1, wait_ms) <= 0) return;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(out_, buffer, sizeof(buffer));
    if (n <= 0) return;
    output_.append(buffer, static_cast<size_t>(n));
  }
}

bool child_process::wait_for(const std::string& text, int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (output_.find(text) == std::string::npos) {
    const long long left = ms_left(end);
    if (left <= 0) return false;
    pump(static_cast<int>(left < 50 ? left : 50));
  }
  return true;
}

std::string child_process::line_with(const std::string& text) const {
  const size_t at = output_.find(text);
  if (at == std::string::npos) return "";
  const size_t start = output_.rfind('\n', at);
  const size_t end = output_.find('\n', at);
  const size_t from = start == std::string::npos ? 0 : start + 1;
  return output_.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

int child_process::wait_exit(int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (pid_ > 0) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (ms_left(end) <= 0) return -1;
    pump(20);
  }
  return -1;
}

void child_process::stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    if (wait_exit(2000) == -1 && pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  if (in_ >= 0) close(in_);
  if (out_ >= 0) close(out_);
  in_ = out_ = -1;
}
