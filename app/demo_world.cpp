#include "app/demo_world.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "audio/vexa_demo_soundpack.h"
#include "config/vexa_config_directory.h"
#include "core/vexa_files.h"
#include "core/vexa_log.h"

namespace {

// A line longer than this is no port line; only its end is kept, for the
// failure text.
constexpr size_t kMaxLineChars = 4096;

// "listening text <port> rpc <port>" and nothing else.
bool read_ports(const std::string& line, int* text_port, int* rpc_port) {
  char extra = 0;
  return sscanf(line.c_str(), "listening text %d rpc %d%c", text_port, rpc_port, &extra) == 2 && *text_port > 0 &&
         *text_port <= 65535 && *rpc_port > 0 && *rpc_port <= 65535;
}

}  // namespace

std::string find_reference_server(const char* env_value, const std::string& exe_dir) {
  if (env_value && *env_value) return env_value;
  for (const char* beside : {"/../tools/reference_game_server", "/../libexec/tolvik/reference_game_server"}) {
    const std::string candidate = exe_dir + beside;
    if (!exe_dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

int demo_world::start(int startup_ms) {
  stop();
  failure_.clear();
  const std::string program = find_reference_server(getenv(kReferenceServerVariable), vexa_program_directory());
  if (program.empty()) {
    return fail(std::string("cannot find reference_game_server; set ") + kReferenceServerVariable +
                " to its path, or keep it in ../tools or ../libexec/tolvik beside the client");
  }
  // Its own process group: Ctrl-C in the terminal reaches the client, which
  // then stops the server in order.
  vexa_child_options options;
  options.own_process_group = true;
  // The pipe on its standard input is a lifeline: when this process ends
  // however it ends, the server sees the pipe close and ends too.
  options.input_pipe = true;
  std::vector<std::string> arguments{program, "--text-port", "0", "--rpc-port", "0", "--stdin-lifeline"};
  // One certificate for every start, kept in the data directory: the client
  // pins the certificate of each port it meets, and a port comes round again.
  const char* data_dir = vexa_client_config_directory();
  if (data_dir && *data_dir) arguments.insert(arguments.end(), {"--cert-store", data_dir});
  // An installed server keeps its key beside it; the build tree's knows where its key is.
  const std::string key = program.substr(0, program.rfind('/') + 1) + "reference_server_key.blob";
  if (access(key.c_str(), R_OK) == 0) arguments.insert(arguments.end(), {"--key", key});
  if (!process_.start(arguments, options)) {
    return fail("cannot start '" + program + "'");
  }
  if (!wait_for_ports(program, startup_ms)) return 0;
  // The sounds the world asks for, where the soundpack looks.
  if (data_dir && *data_dir) install_demo_soundpack(find_demo_soundpack(vexa_program_directory()), data_dir);
  if (log_level > 1) {
    log_printf("demo_world::start(), reference game server pid %d at %s.\n", static_cast<int>(process_.pid()),
               address_.c_str());
  }
  return 1;
}

int demo_world::wait_for_ports(const std::string& program, int startup_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(startup_ms);
  std::string pending;
  std::string last_line;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    const bool open = process_.read_output(&pending, static_cast<int>(std::clamp<long long>(left, 0, 50)));
    for (size_t at = pending.find('\n'); at != std::string::npos; at = pending.find('\n')) {
      const std::string line = pending.substr(0, at);
      pending.erase(0, at + 1);
      int text_port = 0;
      int rpc_port = 0;
      if (read_ports(line, &text_port, &rpc_port)) {
        address_ = "127.0.0.1:" + std::to_string(text_port) + ":" + std::to_string(rpc_port);
        return 1;
      }
      if (!line.empty()) last_line = line;
    }
    if (pending.size() > kMaxLineChars) pending.erase(0, pending.size() - kMaxLineChars);
    if (!open) {
      if (!pending.empty()) last_line = pending;
      return fail("'" + program + "' ended before it was ready" + (last_line.empty() ? "" : ": " + last_line));
    }
    if (left <= 0) {
      return fail("'" + program + "' gave no ports within " + std::to_string(startup_ms) + " ms");
    }
  }
}

int demo_world::poll() {
  if (!process_.running()) return 0;
  process_.read_output(nullptr);
  int status = 0;
  if (!process_.has_ended(&status)) return 1;
  if (log_level > 0) {
    log_printf("Error in demo_world::poll(), the reference game server ended, exit status %d.\n", status);
  }
  stop();
  return 0;
}

void demo_world::stop() {
  process_.stop(kStopGraceMs);
  address_.clear();
}

int demo_world::fail(const std::string& why) {
  failure_ = "the demo world did not start - " + why;
  if (log_level > 0) log_printf("Error in demo_world::start(), %s.\n", failure_.c_str());
  stop();
  return 0;
}
