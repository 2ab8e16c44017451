/*
 * Runs speech-dispatcher as a child confined to a temporary directory that holds its
 * configuration, log and socket. start() writes the configuration, launches the program in its own
 * process group and polls for the socket; log() and wait_for_log() reread the log file on each
 * call, and stop() ends the process.
 */
#include "tests/support/private_speech_service.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

bool is_socket(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

bool private_speech_service::installed() {
  return access(kProgram, X_OK) == 0 && access(kModule, X_OK) == 0;
}

// Log level 5 is the first that logs the text of each message.
bool private_speech_service::start() {
  // The directories must exist before the configuration files are written into them and before the
  // program is pointed at them.
  mkdir(dir_.file("conf").c_str(), 0700);
  mkdir(dir_.file("conf/modules").c_str(), 0700);
  mkdir(dir_.file("log").c_str(), 0700);
  write_file(dir_.file("conf/speechd.conf"),
             "LogLevel 5\n"
             "LogDir \"" + dir_.file("log") + "\"\n"
             "AudioOutputMethod \"alsa\"\n"
             "AudioALSADevice \"null\"\n"
             "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
             "DefaultModule espeak-ng\n");
  write_file(dir_.file("conf/modules/espeak-ng.conf"), "");
  vexa_child_options options;
  // HOME and both XDG variables point into the temporary directory, so the child reads and writes
  // nothing of the user's.
  options.env = {"HOME=" + dir_.path(), "XDG_RUNTIME_DIR=" + dir_.path(), "XDG_CONFIG_HOME=" + dir_.file("conf")};
  options.own_process_group = true;
  if (!process_.start({kProgram, "--run-single", "--timeout", "0", "--communication-method", "unix_socket",
                       "--socket-path", socket(), "--config-dir", dir_.file("conf"), "--log-dir", dir_.file("log"),
                       "--pid-file", dir_.file("speechd.pid")},
                      options)) {
    return false;
  }
  // Each round adds 50 to waited, so 200 rounds cover the 10000 limit; each round also collects
  // the child's output into output_.
  for (int waited = 0; waited < 10000; waited += 50) {
    if (is_socket(socket())) return true;
    // A child that has exited will never create the socket, so waiting stops and start() returns
    // false.
    if (process_.has_ended()) break;
    process_.read_output(&output_, 50);
  }
  return false;
}

std::string private_speech_service::log() const { return read_file(dir_.file("log/speech-dispatcher.log")); }

bool private_speech_service::wait_for_log(const std::string& text, int timeout_ms) const {
  // The bound is inclusive: with timeout_ms 100 the log is checked at 0, 50 and 100, with a 50 ms
  // sleep after each check.
  for (int waited = 0; waited <= timeout_ms; waited += 50) {
    if (log().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}
