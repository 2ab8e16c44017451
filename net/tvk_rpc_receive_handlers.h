// The client's packet handlers: each unpacks one kind of server packet and
// hands it, through the socket's connection manager, to the main window.
#pragma once

#include "client_interface/pkz_rpc_base.pb.h"
#include "client_interface/pkz_rpc_socket_generic.pb.h"
#include "client_interface/tolvik_rpc_messages.pb.h"
#include "vexa_rpc/vexa_rpc_channel_packet_handler.h"

class game_connection;
class rpc_socket;

// Message is the packet's protobuf type. Forward is a function fixed at compile time, so each
// alias below is its own handler class, with no dispatch per call.
template <class Message, void (*Forward)(game_connection& owner, const Message& message)>
class tvk_rpc_receive : public vexa_rpc_channel_packet_handler<Message> {
 public:
  // The service name goes to the base class. The socket is not owned, but do_packet_handler
  // dereferences it, so the socket must outlive the handler.
  tvk_rpc_receive(const char* service_name, rpc_socket* socket)
      : vexa_rpc_channel_packet_handler<Message>(service_name), socket_(socket) {}

  // The channel and frame information are ignored; only the message is forwarded, and only while
  // the socket has an owner.
  void do_packet_handler(vexa_rpc_channel_interface*, const vexa_rpc::vexa_proto_framer_frameinfo&,
                         const Message& message) override;

 private:
  // Used only to reach the socket's owner at the time each packet arrives.
  rpc_socket* socket_;
};

// The forward functions are declared here so they can serve as template arguments. They get the
// owner by reference, which do_packet_handler has already checked for null.
void forward_text_block(game_connection& owner, const vexa_client_rpc::text_block& message);
void forward_kv_pair(game_connection& owner, const vexa_client_rpc::generic_kv_event& message);
void forward_skystate(game_connection& owner, const tolvik_rpc::sky_and_time& message);
void forward_popup_window(game_connection& owner, const tolvik_rpc::popup_window& message);
// Like most of these functions, this one hands the packet unchanged to the matching window entry;
// only the text block and key/value forwards do more work.
void forward_hpbar(game_connection& owner, const tolvik_rpc::hpbar_data& message);
void forward_enemy_hp(game_connection& owner, const tolvik_rpc::enemy_hp_data& message);
void forward_icon_bar(game_connection& owner, const tolvik_rpc::icon_bar_data& message);
void forward_audio_playout(game_connection& owner, const vexa_client_rpc::audio_playout_data& message);
void forward_channel_send(game_connection& owner, const vexa_client_rpc::channel_send_data& message);
void forward_room_terrain(game_connection& owner, const tolvik_rpc::room_terrain_metadata& message);

using tvk_rpc_receive_text_command = tvk_rpc_receive<vexa_client_rpc::text_block, forward_text_block>;
using tvk_rpc_receive_kv_pair = tvk_rpc_receive<vexa_client_rpc::generic_kv_event, forward_kv_pair>;
using tvk_rpc_receive_skystate = tvk_rpc_receive<tolvik_rpc::sky_and_time, forward_skystate>;
using tvk_rpc_receive_popup_window_create = tvk_rpc_receive<tolvik_rpc::popup_window, forward_popup_window>;
using tvk_rpc_receive_hpbar_data = tvk_rpc_receive<tolvik_rpc::hpbar_data, forward_hpbar>;
using tvk_rpc_receive_enemy_hp_data = tvk_rpc_receive<tolvik_rpc::enemy_hp_data, forward_enemy_hp>;
using tvk_rpc_receive_icon_bar_data = tvk_rpc_receive<tolvik_rpc::icon_bar_data, forward_icon_bar>;
using tvk_rpc_receive_audio_playout_data =
    tvk_rpc_receive<vexa_client_rpc::audio_playout_data, forward_audio_playout>;
using tvk_rpc_receive_channel_send_data = tvk_rpc_receive<vexa_client_rpc::channel_send_data, forward_channel_send>;
using tvk_rpc_receive_room_terrain_metadata =
    tvk_rpc_receive<tolvik_rpc::room_terrain_metadata, forward_room_terrain>;

// Registers the ten handlers on the socket's channel interface, in the
// order of the table above.
void register_tvk_rpc_receive_handlers(rpc_socket* socket);
