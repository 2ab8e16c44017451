// text_stream_server: the game server of the benchmarks.
//
//   text_stream_server <text file> <packet bytes>
//
// Listens on 127.0.0.1 (any free port) and prints "listening <port>"; then
// accepts one RPC connection, authenticates as the reference game server
// does (its key, signed by the client's built-in authority), and sends the
// file's text as "text_block" packets of <packet bytes> bytes of text (0:
// one line per packet) as fast as the connection takes them. It reads what
// the client says until the client hangs up, and exits.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/game_text.h"
#include "client_interface/pkz_rpc_socket_generic.pb.h"
#include "net/init_ssl.h"
#include "tools/reference_server/self_signed_certificate.h"
#include "vexa_rpc/vexa_builtin_keys.h"
#include "vexa_rpc/vexa_key_file.h"
#include "vexa_rpc/vexa_rpc_channel_authenticated.h"
#include "vexa_rpc/vexa_rpc_channel_interface.h"
#include "vexa_rpc/vexa_rpc_keys.h"

namespace {

bool write_all(SSL* ssl, const unsigned char* bytes, int length) {
  while (length > 0) {
    const int written = SSL_write(ssl, bytes, length);
    if (written <= 0) return false;
    bytes += written;
    length -= written;
  }
  return true;
}

// Everything the channel has queued goes out.
bool flush(vexa_rpc_channel_authenticated& channel, SSL* ssl) {
  unsigned char out[16384];
  int length;
  while ((length = channel.tx_fill(out, sizeof out)) > 0) {
    if (!write_all(ssl, out, length)) return false;
  }
  return true;
}

// Queued packets go down into the channel; what it holds then goes out.
bool send_queued(vexa_rpc_channel_interface& iface, vexa_rpc_channel_authenticated& channel, SSL* ssl) {
  std::unique_ptr<vexa_rpc_channel_interface::frame_info> info;
  std::unique_ptr<unsigned char[]> payload;
  int size = 0;
  while (iface.next_outgoing_frame(&info, &payload, &size)) channel.tx_send_frame(*info, payload.get(), size);
  return flush(channel, ssl);
}

bool load_server_key(vrk& key) {
  std::vector<unsigned char> blob;
  return read_key_file(REFERENCE_SERVER_KEY_FILE, kMaxKeyBlobFileBytes, blob) &&
         key.importv2(blob.data(), static_cast<int>(blob.size()), kServerKeyTag) == 1;
}

bool authenticate(vexa_rpc_channel_authenticated& channel, SSL* ssl) {
  unsigned char in[16384];
  while (channel.state() != vexa_rpc_channel_authenticated::STATE_AUTHENTICATED) {
    if (!flush(channel, ssl) || channel.get_failure_text()) return false;
    const int length = SSL_read(ssl, in, sizeof in);
    if (length <= 0) return false;
    channel.rx_store_bytes(in, length);
  }
  return flush(channel, ssl);
}

int serve(int listener, const std::string& text_file, int packet_bytes) {
  signal(SIGPIPE, SIG_IGN);
  std::ifstream in(text_file, std::ios::binary);
  std::ostringstream whole;
  whole << in.rdbuf();
  const std::vector<std::string> packets = cut_into_packets(whole.str(), packet_bytes);
  vrk server_key;
  self_signed_certificate certificate("127.0.0.1");
  if (!in || !init_ssl() || !certificate.ok() || !load_server_key(server_key)) return 1;

  const int handle = accept(listener, nullptr, nullptr);
  close(listener);
  if (handle < 0) return 1;
  SSL* ssl = SSL_new(vexa_ssl_context());
  SSL_use_certificate(ssl, certificate.cert());
  SSL_use_PrivateKey(ssl, certificate.key());
  SSL_set_fd(ssl, handle);
  vexa_rpc_channel_authenticated channel(&server_key, vexa_rpc_channel_base::ROLE_SERVER,
                                         vexa_rpc_keys::instance().authority_key());
  vexa_rpc_channel_interface iface;
  if (SSL_accept(ssl) != 1 || !authenticate(channel, ssl)) return 1;

  // Packets go down in batches, so the channel's queue stays small.
  constexpr size_t kBatchBytes = 65536;
  size_t batched = 0;
  for (const std::string& text : packets) {
    vexa_client_rpc::text_block block;
    block.set_text(text);
    iface.tx_send_packet("text_block", block);
    batched += text.size();
    if (batched >= kBatchBytes) {
      if (!send_queued(iface, channel, ssl)) return 1;
      batched = 0;
    }
  }
  if (!send_queued(iface, channel, ssl)) return 1;
  // Whatever the client still says is read until it hangs up.
  unsigned char ignored[16384];
  while (SSL_read(ssl, ignored, sizeof ignored) > 0) {
  }
  SSL_free(ssl);
  close(handle);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: text_stream_server <text file> <packet bytes>\n");
    return 2;
  }
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 1) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    perror("text_stream_server");
    return 1;
  }
  printf("listening %d\n", ntohs(address.sin_port));
  fflush(stdout);
  return serve(listener, argv[1], atoi(argv[2]));
}
