// CPU the client spends per megabyte of game text on the RPC connection:
// TLS on loopback, the RPC stack, the packet handler and the text parser,
// into a window that only counts. The server runs in a child process and
// sends a generated file as "text_block" packets of a given size (0: one
// packet per line). Time is the client's CPU from the first text byte to
// the last; the main loop passes every 20 ms as the client's does, so each
// pass takes up to the per-tick read limit.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "bench/support/game_text.h"
#include "bench/support/text_stream_server.h"
#include "net/game_connection.h"
#include "net/init_ssl.h"
#include "net/socket_layer_pass.h"
#include "net/vexa_server_socket.h"
#include "tests/support/quiet_window.h"

namespace {

constexpr size_t kTextBytes = 20u << 20;
constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr auto kTick = std::chrono::milliseconds(20);
constexpr auto kGiveUp = std::chrono::seconds(120);

double process_cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Counts the received text and notes the CPU clock at its first and last byte.
class counting_window : public quiet_window {
 public:
  explicit counting_window(size_t expected) : expected_(expected) {}

  bool done() const { return received_ >= expected_; }
  double cpu_seconds() const { return last_cpu_ - first_cpu_; }

  void add_received_text(const char*, int length) override {
    if (received_ == 0) first_cpu_ = process_cpu_seconds();
    received_ += static_cast<size_t>(length);
    if (done()) last_cpu_ = process_cpu_seconds();
  }

 private:
  size_t expected_;
  size_t received_ = 0;
  double first_cpu_ = 0;
  double last_cpu_ = 0;
};

// A private directory for the text file and the certificate pins.
struct scratch_dir {
  scratch_dir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tolvik_bench_XXXXXX";
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~scratch_dir() {
    if (path.empty()) return;
    unlink((path + "/game_text.txt").c_str());
    unlink((path + "/server_certificates.txt").c_str());
    rmdir(path.c_str());
  }
  std::string path;
};

struct game_text_file {
  game_text_file() : bytes(make_game_text(kTextBytes).size()) {
    std::ofstream(path(), std::ios::binary) << make_game_text(kTextBytes);
  }
  std::string path() const { return dir.path + "/game_text.txt"; }
  scratch_dir dir;
  size_t bytes;
};

// One session: connect, receive the whole file, hang up. The client's CPU
// seconds from first to last byte, or a negative value when it failed.
double stream_once(const game_text_file& file, int packet_bytes) {
  text_stream_server server(file.path(), packet_bytes);
  if (!init_ssl() || !server.start()) return -1;
  counting_window window(file.bytes);
  double seconds = -1;
  {
    game_connection connection(window);
    connection.set_certificate_pin_file((file.dir.path + "/server_certificates.txt").c_str());
    socket_layer_loop loop;
    if (connection.start_rpc_connect("127.0.0.1", server.port())) {
      const auto give_up = std::chrono::steady_clock::now() + kGiveUp;
      auto next = std::chrono::steady_clock::now();
      while (!window.done() && connection.has_connection() && std::chrono::steady_clock::now() < give_up) {
        loop.pass();
        next += kTick;
        std::this_thread::sleep_until(next);
      }
    }
    if (window.done()) seconds = window.cpu_seconds();
  }
  vexa_server_socket::destroy_all();
  return seconds;
}

void BM_RpcGameText(benchmark::State& state) {
  static const game_text_file file;
  const int packet_bytes = static_cast<int>(state.range(0));
  double cpu_total = 0;
  for (auto _ : state) {
    const double seconds = stream_once(file, packet_bytes);
    if (seconds < 0) {
      state.SkipWithError("the session failed");
      return;
    }
    state.SetIterationTime(seconds);
    cpu_total += seconds;
  }
  const double megabytes = static_cast<double>(file.bytes) / kMegabyte;
  state.counters["cpu_s_per_MB"] = cpu_total / static_cast<double>(state.iterations()) / megabytes;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.bytes));
  state.SetLabel(packet_bytes ? std::to_string(packet_bytes) + "-byte packets" : "one packet per line");
}
BENCHMARK(BM_RpcGameText)->Arg(0)->Arg(1024)->Arg(4096)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
