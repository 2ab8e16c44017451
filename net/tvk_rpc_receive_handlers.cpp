/*
 * Implements the client's RPC packet handlers. Each handler is one template instance bound to a
 * message type and a forward function. register_tvk_rpc_receive_handlers installs one instance per
 * service name on a socket's channel interface. When a packet arrives, do_packet_handler looks up
 * the socket's current owner and, if there is one, calls the forward function. That function
 * passes the message to the owner's text parser or to its main window.
 */
#include "net/tvk_rpc_receive_handlers.h"

#include <memory>

#include "core/vexa_log.h"
#include "net/game_connection.h"
#include "net/rpc_socket.h"
#include "net/vexa_mw_interface.h"

template <class Message, void (*Forward)(game_connection&, const Message&)>
void tvk_rpc_receive<Message, Forward>::do_packet_handler(vexa_rpc_channel_interface*,
                                                          const vexa_rpc::vexa_proto_framer_frameinfo&,
                                                          const Message& message) {
  // A socket whose manager has let it go delivers nothing more.
  if (game_connection* owner = socket_->owner()) Forward(*owner, message);
}

void forward_text_block(game_connection& owner, const vexa_client_rpc::text_block& message) {
  // Uses the same parser as the SSL text connection, but with tagged true, so ';' starts inline
  // tags here.
  owner.process_tagged_rx_text(message.text().data(), static_cast<int>(message.text().size()), true);
}

void forward_kv_pair(game_connection& owner, const vexa_client_rpc::generic_kv_event& message) {
  // A packet with an empty key is logged and dropped; the window never sees it.
  if (message.key().empty()) {
    if (log_level > 0) log_printf("tvk_rpc_receive_kv_pair::do_packet_handler() - got null key?  Ignoring.\n");
    return;
  }
  const std::string& value = message.kvalue();
  // An empty value reaches the window as null, as the window interface expects; the number is
  // passed as it is.
  owner.window().process_rx_kv_pair(message.key().c_str(), value.empty() ? nullptr : value.c_str(),
                                    message.kv_number());
}

void forward_skystate(game_connection& owner, const tolvik_rpc::sky_and_time& message) {
  owner.window().sky_and_time(message);
}

void forward_popup_window(game_connection& owner, const tolvik_rpc::popup_window& message) {
  owner.window().popup_window_create(message);
}

void forward_hpbar(game_connection& owner, const tolvik_rpc::hpbar_data& message) { owner.window().hpbar(message); }

void forward_enemy_hp(game_connection& owner, const tolvik_rpc::enemy_hp_data& message) {
  owner.window().enemy_hp(message);
}

void forward_icon_bar(game_connection& owner, const tolvik_rpc::icon_bar_data& message) {
  owner.window().icon_bar(message);
}

void forward_audio_playout(game_connection& owner, const vexa_client_rpc::audio_playout_data& message) {
  owner.window().audio_playout(message);
}

void forward_channel_send(game_connection& owner, const vexa_client_rpc::channel_send_data& message) {
  owner.window().channel_send(message);
}

void forward_room_terrain(game_connection& owner, const tolvik_rpc::room_terrain_metadata& message) {
  owner.window().room_terrain_metadata(message);
}

namespace {

template <class Handler>
void add(rpc_socket* socket, const char* service_name) {
  // The channel interface takes ownership of the new handler. The handler keeps only a raw pointer
  // to the socket.
  socket->channel_interface().register_packet_handler(std::make_unique<Handler>(service_name, socket));
}

}  // namespace

void register_tvk_rpc_receive_handlers(rpc_socket* socket) {
  // Each string is the service name the handler answers to, and each name is registered once.
  add<tvk_rpc_receive_text_command>(socket, "text_block");
  add<tvk_rpc_receive_kv_pair>(socket, "kvp");
  add<tvk_rpc_receive_skystate>(socket, "skystate");
  add<tvk_rpc_receive_popup_window_create>(socket, "popup_window_create");
  add<tvk_rpc_receive_hpbar_data>(socket, "hpbar");
  add<tvk_rpc_receive_enemy_hp_data>(socket, "enemyhp");
  add<tvk_rpc_receive_icon_bar_data>(socket, "iconbar");
  add<tvk_rpc_receive_audio_playout_data>(socket, "sound");
  add<tvk_rpc_receive_channel_send_data>(socket, "channelsend");
  add<tvk_rpc_receive_room_terrain_metadata>(socket, "room_terrain_metadata");
}
