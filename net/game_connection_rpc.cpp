// The RPC side of connecting: starting the RPC connection, and the window's
// operation that asks for it.
#include "net/connection_window.h"
#include "net/game_connection.h"
#include "net/game_server_address.h"
#include "net/rpc_socket.h"
#include "vexa_rpc/vexa_rpc_keys.h"

int game_connection::start_rpc_connect(const char* host, int port) {
  char address_text[20];
  if (!begin_start("start_rpc_connect", host, address_text)) return 0;
  vexa_rpc_keys& keys = vexa_rpc_keys::instance();
  rpc_socket* socket = new rpc_socket(this, keys.client_key(), keys.authority_key());
  socket->clear_status_reentry();
  return finish_start(socket, address_text, port);
}

void connect_rpc_server(game_connection& connection, int port) {
  begin_connect(connection.window());
  const game_server_address& server = game_server();
  end_connect(connection, connection.start_rpc_connect(server.host, port > 0 ? port : server.rpc_port));
}
