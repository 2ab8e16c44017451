/*
 * Runs the RPC end of a reference server connection on top of the server RPC socket. on_status
 * learns how authentication went. On success it registers the command and version handlers, then
 * starts either the game text file or the world's welcome. Commands arrive as text_block packets
 * and reach the world through command(). The world's replies come back as packets through the
 * send_* overrides. get_next_outgoing_buffer orders raw bytes, framed packets and file blocks on
 * the way out.
 */
#include "tools/reference_server/reference_rpc_session.h"

#include <cstring>
#include <memory>

#include "client_interface/pkz_rpc_base.pb.h"
#include "client_interface/pkz_rpc_socket_generic.pb.h"
#include "client_interface/tolvik_rpc_messages.pb.h"
#include "core/vexa_clock.h"
#include "tools/reference_server/reference_transcript.h"
#include "tools/reference_server/self_signed_certificate.h"
#include "vexa_rpc/vexa_rpc_channel_packet_handler.h"

namespace {

reference_transcript& transcript() { return reference_transcript::instance(); }

// A block header whose checksum does not match, then some noise.
const char kGarbage[] = "\x05\x00\x00\x00\xde\xad\xbe\xef\x00\x00garbage";

// The game text file goes out in text blocks of this size.
constexpr size_t kFeedBlockBytes = 65536;

// Logs each text_block's exact text, then hands it to the world with one trailing newline removed,
// so "look\n" becomes "look" but "look\n\n" becomes "look\n".
class command_handler : public vexa_rpc_channel_packet_handler<vexa_client_rpc::text_block> {
 public:
  explicit command_handler(reference_rpc_session* session)
      : vexa_rpc_channel_packet_handler<vexa_client_rpc::text_block>("text_block"), session_(session) {}
  void do_packet_handler(vexa_rpc_channel_interface*, const frame_info&,
                         const vexa_client_rpc::text_block& message) override {
    std::string text = message.text();
    transcript().add("rpc command " + reference_transcript::escaped(text));
    if (!text.empty() && text.back() == '\n') text.pop_back();
    session_->command(text);
  }

 private:
  reference_rpc_session* session_;
};

class version_handler : public vexa_rpc_channel_packet_handler<vexa_client_rpc::version_info> {
 public:
  version_handler() : vexa_rpc_channel_packet_handler<vexa_client_rpc::version_info>("versioninfo") {}
  void do_packet_handler(vexa_rpc_channel_interface*, const frame_info&,
                         const vexa_client_rpc::version_info& message) override {
    transcript().add("rpc versioninfo " + message.client_version() + " " + message.client_uuid() + " " +
                     message.client_protocol());
  }
};

using ping_transaction = vexa_rpc_channel_transaction_cb_1arg<vexa_server_rpc::keepalive_info,
                                                              vexa_server_rpc::keepalive_info, int>;

// Callback for send_ping's transaction: a nonzero failure code logs the failure text, otherwise
// the latency carried back in the response is logged.
void ping_answered(ping_transaction* transaction, int) {
  if (transaction->failure_code()) {
    transcript().add("rpc ping failed " + transaction->failure_text());
  } else {
    transcript().add("rpc ping answered " + std::to_string(transaction->response.latency_ms()));
  }
}

}  // namespace

reference_rpc_session::reference_rpc_session(const self_signed_certificate& certificate, const vrk* server_key,
                                             const vrk* authority, bool garbage_after_ack,
                                             const std::string& game_text_file)
    : vexa_server_rpc_socket(server_key, 2, authority, on_status),
      garbage_after_ack_(garbage_after_ack),
      game_text_file_(game_text_file) {
  // The base may have no TLS session; when it has one, the shared certificate and its key are
  // installed on it here.
  if (ssl_) {
    SSL_use_certificate(ssl_, certificate.cert());
    SSL_use_PrivateKey(ssl_, certificate.key());
  }
}

void reference_rpc_session::report_connection_accepted() { transcript().add("rpc connected"); }

void reference_rpc_session::on_status(vexa_server_rpc_socket* socket, const char* peer_name,
                                      const char* failure_text) {
  // The base passes back the socket it was given, which is this session, so the cast recovers it.
  // Handlers are registered only after authentication succeeds; a failure text closes the channel
  // instead.
  auto* session = static_cast<reference_rpc_session*>(socket);
  if (failure_text) {
    transcript().add(std::string("rpc auth failed ") + failure_text);
    session->close_after_channel_failure(failure_text);
    return;
  }
  transcript().add(std::string("rpc authenticated ") + (peer_name ? peer_name : "(no name)"));
  vexa_rpc_channel_interface& channel = session->channel_interface();
  channel.register_packet_handler(std::make_unique<command_handler>(session));
  channel.register_packet_handler(std::make_unique<version_handler>());
  session->start_game_text();
}

void reference_rpc_session::start_game_text() {
  // A feed is made only when a file is named; with no file, or one that could not be opened, the
  // world's welcome goes out instead.
  if (!game_text_file_.empty()) feed_ = std::make_unique<reference_game_text_feed>(game_text_file_);
  if (!feed_ || !feed_->ok()) world_.welcome();
}

// Called when everything queued has been written: the next block becomes a
// text_block packet, which goes out in the next passes.
void reference_rpc_session::feed_game_text() {
  std::string block;
  // When next_block yields nothing more, finish is called instead of queuing a packet.
  if (feed_->next_block(block, kFeedBlockBytes)) {
    send_text(block);
  } else {
    feed_->finish();
  }
}

vexa_socket_buffer* reference_rpc_session::get_next_outgoing_buffer() {
  // Bytes in raw_ go out first and unframed, bypassing the channel. Only when raw_ is empty does
  // the base produce a buffer. If it has none, the next file block is queued as a packet; this
  // call still returns null, so a later call sends it.
  if (raw_.empty()) {
    vexa_socket_buffer* buffer = vexa_server_rpc_socket::get_next_outgoing_buffer();
    if (!buffer && feed_ && !closing() && !is_closing()) feed_game_text();
    // The first buffer of a server holds exactly its negotiation reply.
    if (buffer && garbage_after_ack_) {
      // Cleared first so the garbage is queued once; it lands in raw_ and is therefore written
      // right after this buffer, on the next call.
      garbage_after_ack_ = false;
      send_garbage();
    }
    return buffer;
  }
  vexa_socket_buffer* buffer = vexa_socket_buffer::take();
  // raw_ drains one payload at a time: 2 * kPayloadBytes + 10 bytes take three calls, the last
  // carrying 10.
  const size_t n = raw_.size() < vexa_socket_buffer::kPayloadBytes ? raw_.size() : vexa_socket_buffer::kPayloadBytes;
  memcpy(buffer->payload, raw_.data(), n);
  buffer->length = static_cast<uint16_t>(n);
  buffer->written = 0;
  raw_.erase(0, n);
  return buffer;
}

bool reference_rpc_session::accept_received_frame(const vexa_rpc_channel_interface::frame_info& info) {
  // Returning false refuses a frame; only ping service frames are refused, and only after
  // answer_pings(false).
  if (answering_pings_ || info.rpc_service_name() != vexa_rpc_channel_interface::kPingService) return true;
  transcript().add("rpc ping ignored");
  return false;
}

void reference_rpc_session::send_text(const std::string& text) {
  vexa_client_rpc::text_block block;
  block.set_text(text);
  channel_interface().tx_send_packet("text_block", block);
}

void reference_rpc_session::send_kv(const char* key, const char* value, int number) {
  vexa_client_rpc::generic_kv_event event;
  event.set_key(key);
  event.set_kvalue(value);
  event.set_kv_number(number);
  channel_interface().tx_send_packet("kvp", event);
}

void reference_rpc_session::process_input() {
  // The due marker is queued before the base reads input, so it precedes any reply to what this
  // pass reads.
  world_.send_marker_if_due();
  vexa_server_rpc_socket::process_input();
}

void reference_rpc_session::second_tick() {
  vexa_server_rpc_socket::second_tick();
  // The base's tick runs first; the world's timers run only while neither close path has begun.
  if (!closing() && !is_closing()) world_.tick(clock_ms());
}

void reference_rpc_session::send_packet(const char* service, const google::protobuf::MessageLite& message) {
  channel_interface().tx_send_packet(service, message);
}

// Sends one packet of each kind, in a fixed order, after a text line announcing them.
void reference_rpc_session::send_every_packet() {
  vexa_rpc_channel_interface& channel = channel_interface();
  send_text("Every packet follows.\n");
  send_kv("", "an event without a key", 1);  // the client must drop it
  send_kv("event", "newcreate", 0);
  tolvik_rpc::sky_and_time sky;
  sky.set_outside(1);
  sky.set_sky_visible(1);
  sky.set_sky_value_4(4);
  sky.set_minute(720);
  sky.set_printed_time_of_day_string("noon");
  channel.tx_send_packet("skystate", sky);
  tolvik_rpc::popup_window popup;
  popup.set_name("inv");
  popup.set_display_name("Inventory");
  popup.set_columns(40);
  popup.set_rows(12);
  popup.set_command("inventory");
  popup.set_options("noscroll");
  channel.tx_send_packet("popup_window_create", popup);
  tolvik_rpc::hpbar_data hp;
  hp.set_hp(90);
  hp.set_hp_max(100);
  hp.set_mana(40);
  hp.set_mana_max(50);
  hp.set_move(70);
  hp.set_move_max(80);
  channel.tx_send_packet("hpbar", hp);
  tolvik_rpc::enemy_hp_data enemy;
  enemy.set_enemy_name("a rat");
  enemy.set_enemy_percent(35);
  channel.tx_send_packet("enemyhp", enemy);
  tolvik_rpc::icon_bar_data icons;
  icons.set_icon_1(1);
  icons.set_icon_3(1);
  icons.set_icon_5(1);
  icons.set_icon_6(6);
  channel.tx_send_packet("iconbar", icons);
  vexa_client_rpc::audio_playout_data sound;
  sound.set_short_clip_filename("door_open");
  channel.tx_send_packet("sound", sound);
  vexa_client_rpc::channel_send_data chat;
  chat.set_channel_name("gossip");
  chat.set_sent_message("~4Hello~0 all");
  channel.tx_send_packet("channelsend", chat);
  tolvik_rpc::room_terrain_metadata terrain;
  // Each aux colour is its base plus one, so 0x112233 pairs with 0x112234 and 0x445566 with
  // 0x445567.
  for (uint32_t colour : {0x112233u, 0x445566u}) {
    terrain.add_base_color(colour);
    terrain.add_aux_color(colour + 1);
    terrain.add_shade_color(0);
    terrain.add_highlight_color(0);
  }
  channel.tx_send_packet("room_terrain_metadata", terrain);
}

void reference_rpc_session::send_ping() {
  auto ping = std::make_unique<ping_transaction>(vexa_rpc_channel_interface::kPingService, ping_answered, 0);
  ping->request.set_latency_ms(1);
  // The channel takes ownership of the transaction; ping_answered receives the outcome.
  channel_interface().tx_own_and_send_transaction(std::move(ping));
}

void reference_rpc_session::send_garbage() {
  // Said out loud, so that a client's "data corruption" is never a mystery.
  transcript().add("rpc garbage sent");
  // sizeof less one leaves out only the literal's terminating null; the embedded zero bytes are
  // kept.
  raw_.append(kGarbage, sizeof(kGarbage) - 1);
}

void reference_rpc_session::hang_up(bool polite) {
  if (polite) {
    close_delayed("quit");
  } else {
    transport_failed("dropped");
  }
}

void reference_rpc_session::note_closed(const char* reason) {
  // Both close overrides call this, so closed_noted_ keeps the transcript to one "rpc closed"
  // line; a null reason is written as "(none)".
  if (closed_noted_) return;
  closed_noted_ = true;
  transcript().add(std::string("rpc closed ") + (reason ? reason : "(none)"));
}

void reference_rpc_session::do_delayed_close(const char* reason) {
  note_closed(reason);
  vexa_server_rpc_socket::do_delayed_close(reason);
}

void reference_rpc_session::do_transport_failed_close(const char* reason) {
  note_closed(reason);
  vexa_server_rpc_socket::do_transport_failed_close(reason);
}
