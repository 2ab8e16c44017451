// The tolvik client. The window arrives in a later step; for now the program
// runs the boot steps that exist, starts the main loop and reports them.
#include <csignal>
#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/vexa_main_loop.h"
#include "config/tolvik_config.h"
#include "config/vexa_client_system_config.h"
#include "config/vexa_config_directory.h"
#include "core/vexa_files.h"
#include "core/vexa_log.h"
#include "core/vexa_random.h"
#include "core/vexa_string_buffer.h"
#include "net/init_ssl.h"
#include "vexa_rpc/vexa_rpc_keys.h"

namespace {

const char* file_or_null(const std::string& name) { return name.empty() ? nullptr : name.c_str(); }

}  // namespace

int main(int argc, char** argv) {
  // A peer that resets a connection must not kill the client: writes report
  // the error instead.
  signal(SIGPIPE, SIG_IGN);
  // Installations and sessions must not share identifiers.
  random_reseed();
  // What boot logs before the data directory holds the log goes into the log.
  logfile_hold_until_open();

  tolvik_command_line command_line;
  std::string error;
  switch (read_command_line(argc, argv, &command_line, &error)) {
    case command_line_result::error:
      fprintf(stderr, "tolvik: %s\n", error.c_str());
      return 2;
    case command_line_result::help:
      fputs(command_line_usage().c_str(), stdout);
      return 0;
    case command_line_result::run:
      break;
  }
  vexa_client_choose_config_directory(command_line.data_dir.c_str());

  vexa_string_buffer reason;
  if (!vexa_client_cd_to_config_directory("Quorvane", &reason)) {
    // No log file to keep them: the reasons go to the terminal.
    logfile_stop_holding();
    printf("Sorry, unable to set up or get access to the configuration/data directory.\n");
    printf("Reason:  %s\n", reason.text());
    return 1;
  }
  logfile_open("tolvik_log.txt");
  logfile_stop_holding();
  vexa_client_system_config& system_config = vexa_client_system_config::instance();
  if (!system_config.load_system_config_file("quorvane.cfg")) {
    printf("Unable to load initial config.  Starting from scratch.\n");
  }
  if (log_level > 1) log_printf("--------------------------- BOOT START --------------------------\n");
  // A failure here stops the program when the main loop asks again below.
  if (!init_ssl() && log_level > 0) log_printf("Boot failed, SSL startup is broken.\n");
  TolvikConfig::instance().setup_default_config(system_config.session_name());
  log_command_line(command_line);
  if (command_line.demo && log_level > 1) log_printf("DEBUG - demo mode asked for; this build has no demo server.\n");
  vexa_rpc_keys::instance().configure(file_or_null(command_line.client_key_file),
                                      file_or_null(command_line.authority_key_file), vexa_client_config_directory());
  remove_file("bootname.txt");
  if (!start_main_loop()) {
    if (log_level > 0) log_printf("Unable to start main server loop.  Exiting.\n");
    return 1;
  }

  printf("tolvik: data directory %s, debug log tolvik_log.txt there.\n", vexa_client_config_directory());
  printf("tolvik: the game window is not part of this build yet.\n");
  if (log_level > 1) log_printf("Boot steps done; no window in this build yet.\n");
  logfile_close();
  return 0;
}
