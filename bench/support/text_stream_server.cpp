/*
 * Runs the text_stream_server program as a child process with its stdout piped back. start() reads
 * that output until the "listening <port>" line and stores the port. The destructor ends the child
 * with SIGTERM and reaps it. port() is meaningful only after start() returns true.
 */
#include "bench/support/text_stream_server.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;

text_stream_server::text_stream_server(const std::string& text_file, int packet_bytes)
    : text_file_(text_file), packet_bytes_(packet_bytes) {}

text_stream_server::~text_stream_server() {
  // child_ stays -1 unless a spawn succeeded.
  if (child_ <= 0) return;
  kill(child_, SIGTERM);
  // Reaping the child keeps it from lingering as a zombie.
  waitpid(child_, nullptr, 0);
}

bool text_stream_server::start() {
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  // The child's stdout becomes the pipe's write end, and the child gets no copy of the read end.
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string packet_bytes = std::to_string(packet_bytes_);
  char* argv[] = {const_cast<char*>(TEXT_STREAM_SERVER), const_cast<char*>(text_file_.c_str()),
                  const_cast<char*>(packet_bytes.c_str()), nullptr};
  const int spawned = posix_spawn(&child_, TEXT_STREAM_SERVER, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // Once the parent closes its write end, fgets sees end of file if the child exits without
  // announcing a port.
  close(out[1]);
  if (spawned != 0) {
    child_ = -1;
    close(out[0]);
    return false;
  }
  // The server says "listening <port>" once it is ready for the connection;
  // log lines may come before.
  FILE* said = fdopen(out[0], "r");
  if (!said) {
    close(out[0]);
    return false;
  }
  char line[512];
  while (port_ <= 0 && fgets(line, sizeof line, said)) {
    // A line that is not an announcement resets port_ to 0, so the loop keeps reading. End of file
    // leaves port_ at 0, and start() returns false.
    if (sscanf(line, "listening %d", &port_) != 1) port_ = 0;
  }
  fclose(said);
  return port_ > 0;
}
