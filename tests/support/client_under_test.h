// The client's network side as a test drives it: the socket layer on a test
// clock, a recording window, and a connection manager whose certificate
// pins go to a private file. Header only, like the other helpers that need
// the network library.
#pragma once

#include <string>

#include "net/connection_window.h"
#include "net/game_connection.h"
#include "net/game_server_address.h"
#include "net/init_ssl.h"
#include "tests/support/main_loop_driver.h"
#include "tests/support/recording_window.h"
#include "tests/support/temp_dir.h"

struct client_under_test {
  client_under_test() {
    init_ssl();
    connection.set_certificate_pin_file(pin_file().c_str());
  }
  ~client_under_test() { reset_game_server(); }

  std::string pin_file() const { return pins.file("server_certificates.txt"); }
  bool point_at(int port, int rpc_port = 0) {
    std::string choice = "127.0.0.1:" + std::to_string(port);
    if (rpc_port) choice += ":" + std::to_string(rpc_port);
    return choose_game_server(choice.c_str()) == 1;
  }
  bool connected() const { return window.history == "connected"; }
  bool disconnected_shown() const { return window.display.find("To log in again, type '") != std::string::npos; }
  bool received(const std::string& text) const { return window.received.find(text) != std::string::npos; }
  // Connects the text connection to the chosen server and waits for it.
  bool connect_text(int real_ms = 5000) {
    connect_text_server(connection, 0);
    return loop.run_until([&] { return connected(); }, real_ms);
  }
  // Forgets what the window recorded, to watch the next session.
  void forget() {
    window.forget();
    window.history.clear();
  }

  temp_dir pins;
  main_loop_driver loop;
  recording_window window;
  game_connection connection{window};
};
