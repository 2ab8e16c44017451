// The tolvik client: the boot steps that need no window, then the window
// and its main loop.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/command_line.h"
#include "app/demo_world.h"
#include "app/listing_signal.h"
#include "app/main_window_tick.h"
#include "app/quit_signal.h"
#include "app/ui/vexa_gui_app.h"
#include "app/vexa_main_loop.h"
#include "audio/soundpack_updates.h"
#include "config/tolvik_config.h"
#include "config/vexa_client_system_config.h"
#include "config/vexa_config_directory.h"
#include "core/vexa_files.h"
#include "core/vexa_log.h"
#include "core/vexa_random.h"
#include "core/vexa_tick_timer.h"
#include "core/vexa_string_buffer.h"
#include "net/game_server_address.h"
#include "net/init_ssl.h"
#include "net/vexa_server_socket.h"
#include "vexa_rpc/vexa_rpc_keys.h"

wxIMPLEMENT_APP_NO_MAIN(vexa_gui_app);

namespace {

// The toolkit sees only the program's name: the options are read already.
// The soundpack updater starts once the window stands.
int run_window(const char* program, bool demo) {
  int argc = 1;
  char* argv[] = {const_cast<char*>(program), nullptr};
  // Every pane is drawn in software: the toolkit need not probe OpenGL at
  // start, which costs a tenth of a second where the driver is a software
  // renderer. A choice in the environment stands.
  setenv("GDK_GL", "disable", 0);
  if (!wxEntryStart(argc, argv)) {
    fprintf(stderr, "tolvik: unable to open a window (is DISPLAY set?).\n");
    if (log_level > 0) log_printf("Error in main(), the window toolkit did not start.\n");
    return 1;
  }
  int code = 1;
  if (wxTheApp->CallOnInit()) {
    start_soundpack_updates(vexa_client_config_directory(), demo);
    code = wxTheApp->OnRun();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return code;
}

// Static, so that every way out of the process, exit() included, stops the
// demo server.
demo_world& the_demo_world() {
  static demo_world demo;
  return demo;
}

void poll_demo_world(void* user, vexa_tick_timer*) { static_cast<demo_world*>(user)->poll(); }

// Starts the reference game server on free ports and makes it the server to
// connect to. It is read every tick so that it never waits on a full pipe.
int start_demo_world() {
  demo_world& demo = the_demo_world();
  if (!demo.start()) {
    fprintf(stderr, "tolvik: the demo world did not start: %s\n", demo.failure().c_str());
    return 0;
  }
  choose_game_server(demo.server_address().c_str());
  vexa_tick_timer::create(poll_demo_world, &demo)->start_unlimited(main_window_tick::kTickMs);
  printf("tolvik: demo world running at %s\n", demo.server_address().c_str());
  return 1;
}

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
    case command_line_result::version:
      fputs(command_line_version().c_str(), stdout);
      return 0;
    case command_line_result::run:
      break;
  }
  vexa_client_choose_config_directory(command_line.data_dir.c_str());

  vexa_string_buffer reason;
  if (!vexa_client_cd_to_config_directory("Quorvane", &reason)) {
    // No log file to keep them: the reason below says what they would.
    logfile_drop_held();
    printf("Sorry, unable to set up or get access to the configuration/data directory.\n");
    printf("Reason:  %s\n", reason.text());
    return 1;
  }
  logfile_open_keeping_previous("tolvik_log.txt", "tolvik_log.previous.txt");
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
  keep_launcher_version(command_line.launcher_version);
  vexa_rpc_keys::instance().configure(file_or_null(command_line.client_key_file),
                                      file_or_null(command_line.authority_key_file), vexa_client_config_directory());
  remove_file("bootname.txt");
  if (!start_main_loop()) {
    if (log_level > 0) log_printf("Unable to start main server loop.  Exiting.\n");
    return 1;
  }

  printf("tolvik: data directory %s, debug log tolvik_log.txt there.\n", vexa_client_config_directory());
  if (command_line.demo && !start_demo_world()) return 1;
  fflush(stdout);
  install_quit_signal_handlers();
  install_listing_signal_handler();
  const int code = run_window(argc > 0 ? argv[0] : "tolvik", command_line.demo);
  stop_soundpack_updates();
  vexa_server_socket::destroy_all();
  logfile_close();
  return code;
}
