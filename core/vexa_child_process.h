// Another program run as a child of this one: started with posix_spawn
// (never through a shell), its standard output and error read together
// through one non-blocking pipe. Stopping sends SIGTERM, waits a bounded
// time, then sends SIGKILL; an ended child is always reaped.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct vexa_child_options {
  std::string cwd;               // "" keeps this process's
  std::vector<std::string> env;  // "NAME=value" entries added to (or replacing) this process's
  bool search_path = false;      // a program name without "/" is looked up in PATH
  // A process group of its own: the terminal's signals (Ctrl-C) do not
  // reach it behind the parent's back, and stopping signals the whole group.
  bool own_process_group = false;
  // Standard input a pipe for write_input; otherwise /dev/null.
  bool input_pipe = false;
};

class vexa_child_process {
 public:
  vexa_child_process() = default;
  ~vexa_child_process() { stop(); }
  vexa_child_process(const vexa_child_process&) = delete;
  vexa_child_process& operator=(const vexa_child_process&) = delete;

  // argv[0] is the program. false (logged) when it could not be started,
  // also when it is already running.
  bool start(const std::vector<std::string>& argv, const vexa_child_options& options = {});

  // Writes all of bytes to its standard input; false when it cannot. The
  // caller ignores SIGPIPE (a child that ended must not end this process).
  bool write_input(const std::string& bytes);

  // Waits at most wait_ms for output, then reads what is waiting (a bounded
  // amount per call, so that a chatty child cannot hold the caller) and
  // appends it to keep, or throws it away when keep is null. false once the
  // output has ended (the child closed it or ended).
  bool read_output(std::string* keep, int wait_ms = 0);

  // Without waiting: true when the child has ended, reaped, with its exit
  // status (or -1 when a signal ended it) in status when not null.
  bool has_ended(int* status = nullptr);
  // Waits at most timeout_ms for the child to end by itself, reading its
  // output meanwhile; its exit status, or -1 (still running, or ended by a
  // signal).
  int wait_exit(int timeout_ms, std::string* keep = nullptr);
  // SIGTERM, then SIGKILL when it has not ended within grace_ms; reaped
  // either way. Output read meanwhile goes to keep.
  void stop(int grace_ms = 2000, std::string* keep = nullptr);

  bool running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

 private:
  void signal_child(int signal_number) const;

  pid_t pid_ = -1;
  bool own_group_ = false;
  int in_ = -1;
  int out_ = -1;
};
