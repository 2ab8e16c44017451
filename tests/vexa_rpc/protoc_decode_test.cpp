// Frames written by the stack, read back by protoc against the project's
// .proto files: the wire bytes mean what the schemas say.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "client_interface/pkz_rpc_base.pb.h"
#include "client_interface/pkz_rpc_socket_generic.pb.h"
#include "client_interface/tolvik_rpc_messages.pb.h"
#include "tests/support/required_program.h"
#include "tests/support/temp_dir.h"
#include "tests/vexa_rpc/rpc_wire.h"
#include "vexa_rpc/vexa_rpc_channel_base.h"
#include "vexa_rpc/vexa_rpc_channel_interface.h"

namespace {

// The source tree: this file is tests/vexa_rpc/ under it.
std::string source_root() {
  // rfind takes the last match. If __FILE__ lacks this part, rfind gives npos and the whole path
  // comes back unchanged.
  std::string path = __FILE__;
  return path.substr(0, path.rfind("/tests/vexa_rpc/"));
}

// std::system gives 0 only when the shell command exits with success, so an absent protoc gives
// false; both tests check this before running protoc.
bool have_protoc() { return std::system("protoc --version >/dev/null 2>&1") == 0; }

// protoc's text form of bytes read as type from the .proto file proto.
std::string protoc_decode(const std::string& bytes, const char* type, const char* proto) {
  // The bytes go through a temporary file because protoc --decode reads its message from standard
  // input, which the command redirects from that file.
  temp_dir dir;
  write_file(dir.file("in"), bytes);
  // Standard error is merged into the pipe, so a protoc error message becomes the returned text
  // and fails the comparison instead of being lost.
  const std::string command = "protoc --decode=" + std::string(type) + " -I '" + source_root() + "' " + proto +
                              " < '" + dir.file("in") + "' 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  // This text matches no expected decoding, so a failed popen makes the comparison fail.
  if (!pipe) return "(popen failed)";
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// The blocks of a byte stream, by their headers.
std::vector<std::string> split_blocks(const std::string& wire) {
  std::vector<std::string> blocks;
  // A block needs its full 10-byte header; trailing bytes shorter than a header are dropped.
  for (size_t at = 0; at + 10 <= wire.size();) {
    // The block length is the first four header bytes, least significant first. The top byte is
    // widened to size_t before the 24-bit shift so a high bit cannot overflow int. For example, 07
    // 00 00 00 gives 7, and the next block starts 17 bytes later.
    const size_t size = static_cast<unsigned char>(wire[at]) | static_cast<unsigned char>(wire[at + 1]) << 8 |
                        static_cast<unsigned char>(wire[at + 2]) << 16 |
                        static_cast<size_t>(static_cast<unsigned char>(wire[at + 3])) << 24;
    // substr clamps, so a length running past the end yields whatever bytes remain.
    blocks.push_back(wire.substr(at + 10, size));
    at += 10 + size;
  }
  return blocks;
}

// Everything the interface queued, as a negotiated client writes it.
std::vector<std::string> written_blocks(vexa_rpc_channel_interface& iface) {
  // A separate client channel does the writing, so the blocks are exactly what a client puts on
  // the wire.
  vexa_rpc_channel_base client(vexa_rpc_channel_base::ROLE_CLIENT);
  // Throws away the client's request line, leaving only frame bytes for the drain at the end.
  drain_tx(client);
  const std::string ack = "ACK vexa_proto_rpc_1.0\n";
  // The ACK completes the client's protocol negotiation before any frame is handed to it.
  client.rx_store_bytes(bytes_of(ack), static_cast<int>(ack.size()));
  std::unique_ptr<vexa_rpc::vexa_proto_framer_frameinfo> info;
  std::unique_ptr<unsigned char[]> payload;
  int size = 0;
  while (iface.next_outgoing_frame(&info, &payload, &size)) client.tx_send_block(*info, payload.get(), size);
  return split_blocks(drain_tx(client));
}

const char* const kFrameInfo = "vexa_rpc.vexa_proto_framer_frameinfo";
const char* const kFrameInfoProto = "vexa_rpc/vexa_proto_framer_frameinfo.proto";

TEST(ProtocDecode, PacketsOfTheGameDecodeAsTheirSchemas) {
  TOLVIK_REQUIRE_PROGRAM(have_protoc(), "protoc not installed");
  vexa_client_rpc::text_block text;
  // The escape byte 0x1b and the byte 0xff must pass through unchanged; protoc prints them as the
  // octal escapes \033 and \377.
  text.set_text("\x1b[31mred\xff\n");
  tolvik_rpc::room_terrain_metadata terrain;
  // 0x102030 is 1056816, the decimal form protoc prints for this value.
  terrain.add_base_color(0x102030);
  terrain.add_base_color(7);
  vexa_client_rpc::version_info version;
  version.set_client_version("1.100-w32-rc4");
  version.set_client_protocol("tolvik");
  tolvik_rpc::hpbar_data zero_hp;

  vexa_rpc_channel_interface iface;
  iface.tx_send_packet("text_block", text);
  iface.tx_send_packet("room_terrain_metadata", terrain);
  iface.tx_send_packet("versioninfo", version);
  iface.tx_send_packet("hpbar", zero_hp);
  const std::vector<std::string> blocks = written_blocks(iface);
  // Four packets, each written as a frame info block and a payload block.
  ASSERT_EQ(blocks.size(), 8u);

  struct expected_frame {
    const char* info;
    const char* type;
    const char* proto;
    const char* payload;
  } const expected[] = {
      {"proto_name: \"vexa_client_rpc.text_block\"\nrpc_service_name: \"text_block\"\nmessage_type: PACKET\n",
       "vexa_client_rpc.text_block", "client_interface/pkz_rpc_socket_generic.proto",
       "text: \"\\033[31mred\\377\\n\"\n"},
      {"proto_name: \"tolvik_rpc.room_terrain_metadata\"\nrpc_service_name: \"room_terrain_metadata\"\nmessage_type: "
       "PACKET\n",
       "tolvik_rpc.room_terrain_metadata", "client_interface/tolvik_rpc_messages.proto",
       "base_color: 1056816\nbase_color: 7\n"},
      {"proto_name: \"vexa_client_rpc.version_info\"\nrpc_service_name: \"versioninfo\"\nmessage_type: PACKET\n",
       "vexa_client_rpc.version_info", "client_interface/pkz_rpc_socket_generic.proto",
       "client_version: \"1.100-w32-rc4\"\nclient_protocol: \"tolvik\"\n"},
      {"proto_name: \"tolvik_rpc.hpbar_data\"\nrpc_service_name: \"hpbar\"\nmessage_type: PACKET\n",
       "tolvik_rpc.hpbar_data", "client_interface/tolvik_rpc_messages.proto", ""},
  };
  for (size_t i = 0; i < 4; ++i) {
    // Even-numbered blocks are frame infos; the odd block after each is the matching payload.
    EXPECT_EQ(protoc_decode(blocks[2 * i], kFrameInfo, kFrameInfoProto), expected[i].info) << i;
    EXPECT_EQ(protoc_decode(blocks[2 * i + 1], expected[i].type, expected[i].proto), expected[i].payload) << i;
  }
  // The all-default health bar leaves this block empty; protoc decodes it to empty text, matching
  // the expected "".
  EXPECT_EQ(blocks[7], "");  // all defaults: an empty payload block
}

TEST(ProtocDecode, TransactionFramesDecodeWithIdsTimeoutsAndFailures) {
  TOLVIK_REQUIRE_PROGRAM(have_protoc(), "protoc not installed");
  vexa_rpc_channel_interface iface;
  auto ping = std::make_unique<vexa_rpc_channel_interface::keepalive_transaction>("rpc/ping", nullptr, nullptr);
  ping->request.set_latency_ms(123);
  ping->set_timeout(2000);
  auto* raw = ping.get();
  // The interface takes ownership, and raw is kept to read the transaction id after sending, since
  // the expected text includes it.
  iface.tx_own_and_send_transaction(std::move(ping));
  const std::string id = std::to_string(raw->transaction_id());

  vexa_rpc::vexa_proto_framer_frameinfo request;
  request.set_transaction_id(77);
  vexa_server_rpc::keepalive_info answer;
  answer.set_latency_ms(9);
  // Replies are addressed by the request's transaction id, 77, the only field set on the request.
  iface.send_transaction_response(request, answer);
  // Code 50 shows up in the decoded frame info as FAILURE_UNKNOWN_SERVICE.
  iface.send_transaction_failure_response(request, 50, "Unknown transaction service name");

  const std::vector<std::string> blocks = written_blocks(iface);
  // Three frames (the ping request, the answer and the failure), two blocks each.
  ASSERT_EQ(blocks.size(), 6u);
  EXPECT_EQ(protoc_decode(blocks[0], kFrameInfo, kFrameInfoProto),
            "proto_name: \"vexa_server_rpc.keepalive_info\"\nrpc_service_name: \"rpc/ping\"\nmessage_type: "
            "TRANSACTION_REQUEST\ntransaction_id: " +
                id + "\ntransaction_timeout: 2000\n");
  EXPECT_EQ(protoc_decode(blocks[1], "vexa_server_rpc.keepalive_info", "vexa_rpc/vexa_rpc_keepalive.proto"),
            "latency_ms: 123\n");
  // The response frame carries the payload type and the id but no service name.
  EXPECT_EQ(protoc_decode(blocks[2], kFrameInfo, kFrameInfoProto),
            "proto_name: \"vexa_server_rpc.keepalive_info\"\nmessage_type: TRANSACTION_RESPONSE\ntransaction_id: 77\n");
  EXPECT_EQ(protoc_decode(blocks[3], "vexa_server_rpc.keepalive_info", "vexa_rpc/vexa_rpc_keepalive.proto"),
            "latency_ms: 9\n");
  // The failure frame has neither a proto name nor a service name, and its payload block at index
  // 5 is empty.
  EXPECT_EQ(protoc_decode(blocks[4], kFrameInfo, kFrameInfoProto),
            "message_type: TRANSACTION_FAILURE_RESPONSE\ntransaction_id: 77\nfailure_code: FAILURE_UNKNOWN_SERVICE\n"
            "failure_message: \"Unknown transaction service name\"\n");
  EXPECT_EQ(blocks[5], "");
}

}  // namespace
