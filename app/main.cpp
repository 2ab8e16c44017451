// The tolvik client. The window, its main loop and the panes arrive in later
// steps; for now the program runs the boot steps that exist and reports them.
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "config/tolvik_config.h"
#include "config/vexa_client_system_config.h"
#include "config/vexa_config_directory.h"
#include "core/vexa_files.h"
#include "core/vexa_log.h"
#include "core/vexa_random.h"
#include "core/vexa_string_buffer.h"
#include "core/vexa_text_copy.h"
#include "core/vexa_word_helpers.h"
#include "net/init_ssl.h"

namespace {

constexpr int kLauncherVersionSize = 257;
char launcher_version[kLauncherVersionSize] = {};

void read_command_line(int argc, char** argv) {
  if (log_level > 1) log_printf("DEBUG - Command line executable name:  %s\n", argc > 0 ? argv[0] : "(none)");
  for (int i = 1; i < argc; ++i) {
    if (word_equals(argv[i], "-l")) {
      if (log_level > 1) log_printf("DEBUG - Command line launcher flag:    %s\n", argv[i]);
      if (i + 1 < argc) {
        ++i;
        if (log_level > 1) log_printf("DEBUG - Command line launcher version: %s\n", argv[i]);
        safe_strcpy(launcher_version, argv[i], kLauncherVersionSize);
      }
    } else if (word_equals(argv[i], "-n")) {
      if (log_level > 1) log_printf("DEBUG - Command line old launcher:     %s\n", argv[i]);
      safe_strcpy(launcher_version, "(old style launcher)", kLauncherVersionSize);
    } else if (log_level > 1) {
      log_printf("DEBUG - Unknown command line arg:      %s\n", argv[i]);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A peer that resets a connection must not kill the client: writes report
  // the error instead.
  signal(SIGPIPE, SIG_IGN);
  // Installations and sessions must not share identifiers.
  random_reseed();

  vexa_string_buffer reason;
  if (!vexa_client_cd_to_config_directory("Quorvane", &reason)) {
    printf("Sorry, unable to set up or get access to the configuration/data directory.\n");
    printf("Reason:  %s\n", reason.text());
    return 1;
  }
  logfile_open("tolvik_log.txt");
  vexa_client_system_config& system_config = vexa_client_system_config::instance();
  if (!system_config.load_system_config_file("quorvane.cfg")) {
    printf("Unable to load initial config.  Starting from scratch.\n");
  }
  if (log_level > 1) log_printf("--------------------------- BOOT START --------------------------\n");
  if (!init_ssl()) {
    if (log_level > 0) log_printf("Boot failed, SSL startup is broken.\n");
    return 1;
  }
  TolvikConfig::instance().setup_default_config(system_config.session_name());
  read_command_line(argc, argv);
  remove_file("bootname.txt");

  printf("tolvik: data directory %s, debug log tolvik_log.txt there.\n", vexa_client_config_directory());
  printf("tolvik: the game window is not part of this build yet.\n");
  if (log_level > 1) log_printf("Boot steps done; no window in this build yet.\n");
  logfile_close();
  return 0;
}
