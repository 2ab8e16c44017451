// The main window's operations around the game connection: connecting,
// the disconnected state, connection progress, the lag report and the
// message block. The window calls them; they draw through its interface.
#pragma once

class game_connection;
class vexa_mw_interface;

// A port of 0 or less means the chosen server's port for that kind.
void connect_text_server(game_connection& connection, int port);
void connect_rpc_server(game_connection& connection, int port);

// Closes whatever connection is set, connected or still starting; the window
// ends in the disconnected state with the message.
void disconnect_from_server(game_connection& connection, const char* message);
void show_disconnected(vexa_mw_interface& window, const char* message);
// reason: the failure text with status 1 (a line says why), else null.
void socket_update_start_connection_status(game_connection& connection, int status, const char* reason = nullptr);
void show_lag_report(game_connection& connection);
// The message block of the main display.
void show_message(vexa_mw_interface& window, const char* text);

// The steps around every start: the notice before, and after it the
// disconnected state when the start was refused.
void begin_connect(vexa_mw_interface& window);
void end_connect(game_connection& connection, int started);
