// What the connection manager asks of its connection, whichever kind it is
// (the text connection or the RPC connection), and the link back to it.
#pragma once

class game_connection;
class vexa_server_socket_writeable;

class game_socket {
 public:
  explicit game_socket(game_connection* owner) : owner_(owner) {}
  game_socket(const game_socket&) = delete;
  game_socket& operator=(const game_socket&) = delete;
  virtual ~game_socket() = default;

  virtual vexa_server_socket_writeable& writeable() = 0;
  // One line of player input.
  virtual void send_line(const char* text) = 0;
  virtual void send_client_identification(const char* uuid) = 0;

  // The owner is told nothing more (it has let this connection go).
  void forget_owner() { owner_ = nullptr; }
  game_connection* owner() const { return owner_; }

 protected:
  // The connection has closed: the owner hears it once, and forgets the
  // socket when told.
  void tell_owner_closed(const char* message);
  void report_start_status(int status);
  // Status 1, with the failure text that says why.
  void report_start_failure(const char* reason);

 private:
  game_connection* owner_;
};
