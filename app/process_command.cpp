#include "app/process_command.h"

#include "app/client_commands.h"
#include "app/notice_writing.h"
#include "config/tolvik_config.h"
#include "core/vexa_word_helpers.h"

namespace {

void echo_command(process_command_target& target, const TolvikConfig& config, const char* text) {
  const bool separator = config.get(tolvik_setting::cmd_separator) && *text;
  const bool local_echo = config.get(tolvik_setting::local_echo);
  target.main_display_reset_attrs();
  // This line end closes the line before the echo, which is not the echo's.
  if (local_echo) target.main_display_write("\n");
  target.main_display_echo(true);
  if (local_echo) {
    if (separator) target.main_display_write("\n");
    target.main_display_set_attrs(kNoticeBold, kNoticeYellow);
    target.main_display_write(">");
    target.main_display_reset_attrs();
    target.main_display_write(text);
    target.main_display_set_attrs(kNoticeBold, kNoticeYellow);
    target.main_display_write("<");
  }
  if (separator) {
    target.main_display_set_attrs(kNoticeBold, kNoticeWhite);
    target.main_display_write("\n-------------------------------------------------------------------------");
  }
  target.main_display_echo(false);
  target.main_display_reset_attrs();
  target.main_display_refresh();
}

void write_syntax(process_command_target& target, const char* usage, const char* note) {
  target.main_display_reset_attrs();
  write_lines(target, {"\n", "\nSyntax:", usage, "\n"});
  if (note) {
    target.main_display_write(note);
    target.main_display_write("\n");
  }
  target.main_display_refresh();
}

constexpr int kHighestPort = 65535;

// The commands understood while there is no connection; anything else is
// dropped. A line the server chose (a hint button left from the last
// session, a popup's command, a map arrow) may reconnect to the player's own
// server but never ends the program.
void run_disconnected_command(process_command_target& target, const char* text, command_origin origin) {
  const char* argument = next_arg(text);
  if (is_abbrev_any(text, "connect restart start login rpcconnect", 3)) {
    // As atoi: no number means 0, the default port.
    int port = 0;
    parse_int_arg(argument, &port);
    if (port >= 0 && port <= kHighestPort) {
      target.connect_rpc_server(port);
    } else {
      write_syntax(target, "\nconnect <port>", nullptr);
    }
  } else if (is_abbrev_any(text, "ssl sconnect", 3)) {
    int port = -1;
    if (argument && parse_int_arg(argument, &port) && port >= 0 && port <= kHighestPort) {
      target.connect_text_server(port);
    } else {
      write_syntax(target, "\nsconnect <port>", "\nThe Pellmire SSL port is 4100.");
    }
  } else if (is_abbrev_min(text, "quit", 3) || is_abbrev_min(text, "exit", 2)) {
    if (origin == command_origin::player) target.system_shutdown_handler();
  }
}

}  // namespace

int process_command(process_command_target& target, const TolvikConfig& config, const char* text, int echo,
                    command_origin origin) {
  if (!text) text = "";
  if (echo && !target.input_hidden()) echo_command(target, config, text);

  if (origin == command_origin::player && run_client_command(target, text)) return 0;
  if (target.connected()) {
    target.send_command(text);
  } else {
    run_disconnected_command(target, text, origin);
  }
  return 0;
}
