// The reference world's map through the client's real network side: the
// blocks arrive as "map" tags that the automap reads cleanly, and refused
// moves and the terrain colours arrive as their events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automap/vexa_automap_block_parser.h"
#include "tests/e2e/reference_server_process.h"
#include "tests/support/client_under_test.h"
#include "tests/support/log_capture.h"

namespace {

class ReferenceMap : public ::testing::Test, public client_under_test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start()) << server.output();
    point_at(server.text_port(), server.rpc_port());
    connect_rpc_server(connection, 0);
    ASSERT_TRUE(run_until([&] { return connected(); }));
  }
  void TearDown() override { server.stop(); }

  bool run_until(const std::function<bool()>& done) {
    return loop.run_until(
        [&] {
          server.has("");
          return done();
        },
        10000);
  }
  // The "map" tags received so far, parsed; each must read without a report.
  std::vector<vexa_automap_block> blocks() {
    std::vector<vexa_automap_block> found;
    for (const std::string& e : window.events) {
      if (e.compare(0, 8, "tag:map|") != 0) continue;
      const std::string data = e.substr(8, e.rfind('|') - 8);
      log_capture log(2);
      vexa_automap_block block;
      parse_automap_block(data.data(), data.size(), block);
      EXPECT_EQ(log.text(), "") << data;
      found.push_back(block);
    }
    return found;
  }

  reference_server_process server;
};

TEST_F(ReferenceMap, WalkingSendsABlockPerMoveAndRefusalsAsBumps) {
  connection.send_command("login");
  ASSERT_TRUE(run_until([&] { return blocks().size() == 1; }));
  EXPECT_TRUE(window.has_event("packet:terrain 5016124 3038762 9075290 2775706 10132112 6967360 8018490"));
  EXPECT_EQ(blocks()[0].last, 'A');

  connection.send_command("east");
  ASSERT_TRUE(run_until([&] { return blocks().size() == 2; }));
  EXPECT_EQ(blocks()[1].move, 'B');
  EXPECT_TRUE(blocks()[1].grid.present(11, 9)) << "the square, one room west";

  connection.send_command("southwest");
  ASSERT_TRUE(run_until([&] { return window.has_event("kv:walkfail|(none)|6"); }));
  EXPECT_EQ(blocks().size(), 2u);
}

}  // namespace
