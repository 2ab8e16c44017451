// An RPC socket with a flood waiting reads a bounded amount per main-loop
// pass, so that one busy connection never stalls the window.
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "net/init_ssl.h"
#include "net/vexa_server_rpc_socket.h"
#include "tests/net/loopback_peer.h"
#include "tests/net/rpc_peer.h"
#include "tests/support/main_loop_driver.h"

namespace {

// The client role with the client's key, and its handle within reach.
class rpc_reader : public vexa_server_rpc_socket {
 public:
  rpc_reader() : vexa_server_rpc_socket(vexa_rpc_keys::instance().client_key(), 1, nullptr, nullptr) {}
  void start_connection_success() override {}
  int handle() const { return socket_.handle(); }
};

TEST(RpcReadCap, AFloodIsReadAtMostTheCapPerPass) {
  ASSERT_EQ(init_ssl(), 1);
  main_loop_driver loop;
  constexpr int kCap = vexa_server_rpc_socket::kMaxReadPerTick;
  ASSERT_EQ(kCap, 262144);
  // The acknowledgement and one block four times the cap, all waiting in
  // the client's socket before it reads any of it.
  const std::string flood = "ACK vexa_proto_rpc_1.0\n" + wire_block(std::string(4 * kCap, 'p'));
  std::atomic<bool> asked{false};
  std::atomic<bool> go{false};
  std::atomic<bool> sent{false};
  loopback_peer peer(loopback_peer::mode::tls);
  peer.serve([&](peer_link& link) {
    link.receive_at_least(1, 3000);  // the request line
    asked = true;
    wait_for(go);
    sent = link.send(flood);
    link.receive_at_least(1 << 20, 5000);  // until the client goes
  });
  auto* reader = new rpc_reader;
  ASSERT_EQ(reader->start_connection("127.0.0.1", peer.port()), 1);
  const int room = 16 << 20;
  setsockopt(reader->handle(), SOL_SOCKET, SO_RCVBUF, &room, sizeof(room));
  ASSERT_TRUE(loop.run_until([&] { return asked.load(); }));
  go = true;
  wait_for(sent);
  int waiting = 0;
  ioctl(reader->handle(), FIONREAD, &waiting);
  if (!sent || waiting < 2 * kCap) GTEST_SKIP() << "the socket here holds only " << waiting << " bytes";

  std::vector<long long> per_pass;
  long long total = reader->bytes_read();
  while (total < static_cast<long long>(flood.size()) && per_pass.size() < 100) {
    loop.pass();
    per_pass.push_back(reader->bytes_read() - total);
    total = reader->bytes_read();
  }
  EXPECT_EQ(total, static_cast<long long>(flood.size()));
  ASSERT_FALSE(per_pass.empty());
  EXPECT_EQ(per_pass.front(), kCap) << "the first pass reads the cap exactly";
  EXPECT_LE(*std::max_element(per_pass.begin(), per_pass.end()), kCap);
  reader->transport_failed("test over");
  loop.pass();
}

}  // namespace
