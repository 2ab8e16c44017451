/*
 * Starts and stops one process-wide soundpack updater, made on first use as a function-local
 * static. A start is refused unless a server was chosen. Otherwise the updater is pointed at
 * <data_directory>/soundpack (./soundpack when no directory is given) and at the chosen server's
 * host, port and TLS setting, with fixed remote root and list names.
 */
#include "audio/soundpack_updates.h"

#include <string>

#include "audio/soundpack_server_address.h"
#include "audio/vexa_soundpack_updater.h"
#include "core/vexa_log.h"

namespace {

constexpr const char* kRemoteRoot = "soundpack";
constexpr const char* kRemoteList = "file_manifest_audio.txt.gz";

vexa_soundpack_updater& the_updater() {
  static vexa_soundpack_updater updater;
  return updater;
}

}  // namespace

int start_soundpack_updates(const char* data_directory, bool demo) {
  if (!soundpack_server_chosen()) {
    if (log_level > 0) {
      log_printf(demo ? "Soundpack updates are off in the demo world (no --soundpack-server given).\n"
                      : "No soundpack server is set (--soundpack-server URL): the soundpack is not updated.\n");
    }
    return 0;
  }
  const soundpack_server_address& server = soundpack_server();
  vexa_soundpack_updater& updater = the_updater();
  const std::string local = std::string(data_directory ? data_directory : ".") + "/soundpack";
  // If any setter refuses, the result is 0 before any thread is started.
  if (!updater.set_local_soundpack_path(local.c_str()) ||
      !updater.set_remote_host_parameters(server.host, kRemoteRoot, kRemoteList) ||
      !updater.set_remote_connection(server.port, server.use_ssl)) {
    return 0;
  }
  return updater.start();
}

void stop_soundpack_updates() { the_updater().stop(); }
