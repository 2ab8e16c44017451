/*
 * Passes a socket's close and start status to its game_connection while one is set. The owner is
 * cleared before the close report, so that report comes at most once.
 */
#include "net/game_socket.h"

#include "net/game_connection.h"

void game_socket::tell_owner_closed(const char* message) {
  game_connection* owner = owner_;
  owner_ = nullptr;
  if (owner) owner->socket_disconnect(&writeable(), message);
}

void game_socket::report_start_status(int status) {
  if (owner_) owner_->report_start_connection_status(status);
}

void game_socket::report_start_failure(const char* reason) {
  if (owner_) owner_->report_start_connection_status(game_connection::kStatusFailed, reason);
}
