// The server end of a text connection: TLS, telnet bytes and ANSI text.
// Lines it reads go to the world; it notes the client's keepalive bytes.
#pragma once

#include <memory>
#include <string>

#include "net/ssl_socket.h"
#include "tools/reference_server/reference_game_text_feed.h"
#include "tools/reference_server/reference_world.h"

class self_signed_certificate;

class reference_text_session : public ssl_socket, public reference_world_output {
 public:
  // game_text_file: sent as the session's game text instead of the
  // greeting ("" for none).
  reference_text_session(const self_signed_certificate& certificate, const std::string& game_text_file = "");

  void report_connection_accepted() override;
  void do_delayed_close(const char* reason) override;
  void do_transport_failed_close(const char* reason) override;
  vexa_socket_buffer* get_next_outgoing_buffer() override;
  // The world's clock runs on the socket's once-a-second work.
  void second_tick() override;
  void process_input() override;

  void send_text(const std::string& text) override;
  void send_telnet(const std::string& bytes) override { write_bytes(bytes.data(), static_cast<int>(bytes.size())); }
  void send_kv(const char*, const char*, int) override {}
  void send_packet(const char*, const google::protobuf::MessageLite&) override {}
  void send_every_packet() override {}
  void send_ping() override {}
  void answer_pings(bool) override {}
  void send_garbage() override;
  void hang_up(bool polite) override;
  bool tagged() const override { return false; }

 protected:
  void deliver_input(const char* bytes, int length) override;

 private:
  void note_closed(const char* reason);

  std::string line_;
  int telnet_state_ = 0;  // 0 text, 1 after IAC, 2 after a verb
  unsigned char verb_ = 0;
  bool closed_noted_ = false;
  std::string game_text_file_;
  std::unique_ptr<reference_game_text_feed> feed_;
  reference_world world_{*this};
};
