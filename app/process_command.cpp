#include "app/process_command.h"

#include "config/tolvik_config.h"
#include "core/vexa_word_helpers.h"

namespace {

constexpr int kBold = 1;
constexpr int kYellow = '3';
constexpr int kWhite = '7';

void echo_command(process_command_target& target, const TolvikConfig& config, const char* text) {
  const bool separator = config.get(tolvik_setting::cmd_separator) && *text;
  target.main_display_reset_attrs();
  if (config.get(tolvik_setting::local_echo)) {
    target.main_display_write("\n");
    if (separator) target.main_display_write("\n");
    target.main_display_set_attrs(kBold, kYellow);
    target.main_display_write(">");
    target.main_display_reset_attrs();
    target.main_display_write(text);
    target.main_display_set_attrs(kBold, kYellow);
    target.main_display_write("<");
  }
  if (separator) {
    target.main_display_set_attrs(kBold, kWhite);
    target.main_display_write("\n-------------------------------------------------------------------------");
  }
  target.main_display_reset_attrs();
  target.main_display_refresh();
}

void write_ssl_syntax(process_command_target& target) {
  target.main_display_reset_attrs();
  for (const char* line : {"\n", "\nSyntax:", "\nsconnect <port>", "\n", "\nThe Pellmire SSL port is 4100.", "\n"}) {
    target.main_display_write(line);
  }
  target.main_display_refresh();
}

// The client's own commands, tried in this order; true when one matched.
bool run_client_command(process_command_target& target, const char* text) {
  if (is_abbrev_any(text, "//chanclear //cclear", 4)) {
    target.clear_channels();
    target.main_display_refresh();
    return true;
  }
  return false;
}

// The commands understood while there is no connection; anything else is
// dropped.
void run_disconnected_command(process_command_target& target, const char* text) {
  const char* argument = next_arg(text);
  if (is_abbrev_any(text, "connect restart start login rpcconnect", 3)) {
    // As atoi: no number means 0, the default port.
    int port = 0;
    parse_int_arg(argument, &port);
    target.connect_rpc_server(port);
  } else if (is_abbrev_any(text, "ssl sconnect", 3)) {
    int port = -1;
    if (argument && parse_int_arg(argument, &port) && port >= 0) {
      target.connect_text_server(port);
    } else {
      write_ssl_syntax(target);
    }
  } else if (is_abbrev_min(text, "quit", 3) || is_abbrev_min(text, "exit", 2)) {
    target.system_shutdown_handler();
  }
}

}  // namespace

int process_command(process_command_target& target, const TolvikConfig& config, const char* text, int echo) {
  if (!text) text = "";
  if (echo && !target.input_hidden()) echo_command(target, config, text);

  if (run_client_command(target, text)) return 0;
  if (target.connected()) {
    target.send_command(text);
  } else {
    run_disconnected_command(target, text);
  }
  return 0;
}
