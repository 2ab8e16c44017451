// The server end of an RPC connection: the server role of the stack with a
// key signed by the authority (or, when told so, an unsigned one). Once the
// client has authenticated, its commands go to the world and the world's
// answers go out as packets.
#pragma once

#include <memory>
#include <string>

#include "net/vexa_server_rpc_socket.h"
#include "tools/reference_server/reference_game_text_feed.h"
#include "tools/reference_server/reference_world.h"

class self_signed_certificate;

class reference_rpc_session : public vexa_server_rpc_socket, public reference_world_output {
 public:
  // garbage_after_ack: the negotiation reply is followed by bytes that are
  // no frame at all. game_text_file: sent as the session's game text
  // instead of the greeting ("" for none).
  reference_rpc_session(const self_signed_certificate& certificate, const vrk* server_key, const vrk* authority,
                        bool garbage_after_ack, const std::string& game_text_file);

  void report_connection_accepted() override;
  void do_delayed_close(const char* reason) override;
  void do_transport_failed_close(const char* reason) override;
  vexa_socket_buffer* get_next_outgoing_buffer() override;
  // The world's clock runs on the socket's once-a-second work.
  void second_tick() override;
  void process_input() override;

  void send_text(const std::string& text) override;
  // The client reads telnet commands in RPC game text as on the text port.
  void send_telnet(const std::string& bytes) override { send_text(bytes); }
  void send_kv(const char* key, const char* value, int number) override;
  void send_packet(const char* service, const google::protobuf::MessageLite& message) override;
  void send_every_packet() override;
  void send_ping() override;
  void answer_pings(bool answer) override { answering_pings_ = answer; }
  void send_garbage() override;
  void hang_up(bool polite) override;
  bool tagged() const override { return true; }

  void command(const std::string& line) { world_.command(line); }

 protected:
  bool accept_received_frame(const vexa_rpc_channel_interface::frame_info& info) override;

 private:
  static void on_status(vexa_server_rpc_socket* socket, const char* peer_name, const char* failure_text);
  void note_closed(const char* reason);
  void start_game_text();
  void feed_game_text();

  std::string raw_;  // bytes to write before anything else
  bool garbage_after_ack_;
  bool answering_pings_ = true;
  bool closed_noted_ = false;
  std::string game_text_file_;
  std::unique_ptr<reference_game_text_feed> feed_;
  reference_world world_{*this};
};
