// reference_game_server: the peer of the client's end-to-end tests and of
// its offline demo world. Listens on 127.0.0.1 only. Its options are in
// kUsage below, which --help prints; tools/README.md tells more.
//
// It prints "listening text <port> rpc <port>" once both ports are open, then
// one line per event (what it received, connections, closes). Commands the
// world understands: look, say <text>, tags, login, packets, password,
// secret, flood <count>, ping, silence (stop answering pings), answer (answer
// them again), garbage, drop (hang up at once), quit; anything else is
// answered "Huh?".
//
// It reads no key file it was not named: the client keys it trusts are
// those signed by the built-in authority unless --authority names another.
#include <poll.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "core/vexa_files.h"
#include "core/vexa_log.h"
#include "net/socket_layer_pass.h"
#include "net/vexa_server_socket.h"
#include "tools/reference_server/reference_game_text_feed.h"
#include "tools/reference_server/reference_server.h"
#include "tools/reference_server/reference_transcript.h"

namespace {

constexpr char kUsage[] =
    "Usage: reference_game_server [options]\n"
    "  --text-port N         text port (TLS, telnet bytes, ANSI text); 0 = any free port (default)\n"
    "  --rpc-port N          RPC port (TLS, the server role of the RPC stack); 0 = any free port (default)\n"
    "  --key FILE            server key blob (tag tvksrvky); default reference_server_key.blob beside\n"
    "                        this program (an installation), else the source tree's tools/; both\n"
    "                        signed by the client's built-in authority\n"
    "  --authority FILE      public key blob (tag tvkauthk) of the authority whose signature a client\n"
    "                        key must carry; default the authority built into the client\n"
    "  --cert-store DIR      keep the self-signed certificate in DIR, made on the first start, so that\n"
    "                        clients that pinned it accept the next start too\n"
    "  --cert FILE --cert-key FILE\n"
    "                        PEM certificate and key; default a fresh self-signed one for 127.0.0.1\n"
    "  --unsigned-key        present a key no authority signed (the client must refuse it)\n"
    "  --garbage-after-ack   follow the RPC negotiation reply with bytes that are no frame\n"
    "  --game-text-file FILE send FILE as the game text of every session once it is ready (text port:\n"
    "                        on connect; RPC: once authenticated), instead of the greeting, as fast as\n"
    "                        the client reads; prints \"game text sent N bytes\" when it has gone out\n"
    "  --lifetime SECONDS    exit after this long, at most 31622400 (default 0: until SIGINT or SIGTERM)\n"
    "  --debug               log every socket event (on standard output, among the events)\n"
    "  --stdin-lifeline      exit when standard input ends: the program that started it with a pipe\n"
    "                        there has gone, even if it could not stop this server itself\n"
    "  --help                print this and exit\n";

constexpr long kMaxLifetime = 31622400;  // a leap year of seconds

volatile sig_atomic_t stop_requested = 0;

// True once standard input has ended (or failed); its bytes are read away.
bool standard_input_ended() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, 0) <= 0) return false;
  char discard[256];
  const ssize_t n = read(STDIN_FILENO, discard, sizeof(discard));
  return n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN);
}

void request_stop(int) { stop_requested = 1; }

int usage(const char* problem) {
  fprintf(stderr, "reference_game_server: %s (--help lists the options)\n", problem);
  return 2;
}

int bad_value(const std::string& option, const char* value, const std::string& wanted) {
  return usage(("bad " + option + " '" + value + "', want " + wanted).c_str());
}

// A whole decimal number from 0 to max, nothing before or after it.
bool number_value(const char* text, long max, long* number) {
  char* end = nullptr;
  errno = 0;
  const long value = strtol(text, &end, 10);
  if (!isdigit(static_cast<unsigned char>(*text)) || *end || errno || value > max) return false;
  *number = value;
  return true;
}

bool port_value(const char* text, int* port) {
  long value = 0;
  if (!number_value(text, 65535, &value)) return false;
  *port = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  reference_server_options options;
  long lifetime = 0;
  bool stdin_lifeline = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    const bool takes_value = arg == "--text-port" || arg == "--rpc-port" || arg == "--key" || arg == "--authority" ||
                             arg == "--cert" || arg == "--cert-key" || arg == "--cert-store" || arg == "--lifetime" ||
                             arg == "--game-text-file";
    if (takes_value && !value) return usage(("missing value for " + arg).c_str());
    if (arg == "--help") {
      fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--text-port") {
      if (!port_value(value, &options.text_port)) return bad_value(arg, value, "0-65535");
    } else if (arg == "--rpc-port") {
      if (!port_value(value, &options.rpc_port)) return bad_value(arg, value, "0-65535");
    } else if (arg == "--key") {
      options.server_key_file = value;
    } else if (arg == "--authority") {
      options.authority_key_file = value;
    } else if (arg == "--cert") {
      options.cert_file = value;
    } else if (arg == "--cert-store") {
      options.cert_store = value;
    } else if (arg == "--cert-key") {
      options.cert_key_file = value;
    } else if (arg == "--lifetime") {
      if (!number_value(value, kMaxLifetime, &lifetime)) {
        return bad_value(arg, value, "0 (no limit) to " + std::to_string(kMaxLifetime) + " seconds");
      }
    } else if (arg == "--game-text-file") {
      options.game_text_file = value;
    } else if (arg == "--unsigned-key") {
      options.unsigned_key = true;
    } else if (arg == "--garbage-after-ack") {
      options.garbage_after_ack = true;
    } else if (arg == "--stdin-lifeline") {
      stdin_lifeline = true;
    } else if (arg == "--debug") {
      log_level = 3;
      vexa_server_socket::socket_debug = true;
    } else {
      return usage(("unknown option " + arg).c_str());
    }
    if (takes_value) ++i;
  }
  if (!options.cert_file.empty() && options.cert_key_file.empty()) return usage("--cert needs --cert-key");
  // An installation keeps the key beside the program, where the source tree
  // it was built from may be long gone.
  const std::string program_directory = vexa_program_directory();
  const std::string key_beside = program_directory + "/reference_server_key.blob";
  if (options.server_key_file.empty() && !program_directory.empty() && access(key_beside.c_str(), R_OK) == 0) {
    options.server_key_file = key_beside;
  }

  logfile_open(nullptr);
  signal(SIGINT, request_stop);
  signal(SIGTERM, request_stop);
  reference_transcript::instance().print = true;
  reference_server server(options);
  if (!server.start()) {
    fprintf(stderr, "reference_game_server: %s\n", server.failure().c_str());
    return 1;
  }
  printf("listening text %d rpc %d\n", server.text_port(), server.rpc_port());
  fflush(stdout);

  const time_t end = lifetime > 0 ? time(nullptr) + lifetime : 0;
  socket_layer_loop loop;
  while (!stop_requested && (!end || time(nullptr) < end) && !(stdin_lifeline && standard_input_ended())) {
    loop.pass();
    // A game text file on its way: passes run close together, so that it
    // goes out as fast as the client reads it.
    const long pause_ms = reference_game_text_feed::active() ? 1 : 20;
    const timespec tick{0, pause_ms * 1000 * 1000};
    nanosleep(&tick, nullptr);
  }
  server.stop();
  vexa_server_socket::destroy_all();
  return 0;
}
