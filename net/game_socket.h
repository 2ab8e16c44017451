// What the connection manager asks of its connection, whichever kind it is
// (the text connection or the RPC connection).
#pragma once

class vexa_server_socket_writeable;

class game_socket {
 public:
  game_socket() = default;
  game_socket(const game_socket&) = delete;
  game_socket& operator=(const game_socket&) = delete;
  virtual ~game_socket() = default;

  virtual vexa_server_socket_writeable& writeable() = 0;
  // The owner is told nothing more (it has let this connection go).
  virtual void forget_owner() = 0;
  // One line of player input.
  virtual void send_line(const char* text) = 0;
  virtual void send_client_identification(const char* uuid) = 0;
};
