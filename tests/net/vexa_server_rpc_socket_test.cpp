/*
 * Checks the status handler of vexa_server_rpc_socket. A failed start reaches the handler once,
 * and a second report before clear_status_reentry is only logged as a reentry. With no handler, a
 * failed start logs a warning and leaves the socket closing.
 */
#include "net/vexa_server_rpc_socket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/init_ssl.h"
#include "tests/support/log_capture.h"
#include "tests/support/main_loop_driver.h"

namespace {

std::vector<std::string> reports;

// Stores a null failure text as "(success)", so that each report becomes one comparable string.
void record(vexa_server_rpc_socket*, const char*, const char* failure_text) {
  reports.push_back(failure_text ? failure_text : "(success)");
}

TEST(VexaServerRpcSocket, StatusHandlerRunsOnceUntilCleared) {
  ASSERT_EQ(init_ssl(), 1);
  main_loop_driver loop;
  reports.clear();
  auto* socket = new vexa_server_rpc_socket(nullptr, 2, nullptr, record);
  log_capture log(1);
  socket->start_connection_failed("first");
  // This comes before clear_status_reentry, so the handler is not called again and both texts go
  // only to the log.
  socket->start_connection_failed("second");
  EXPECT_EQ(reports, std::vector<std::string>{"first"});
  EXPECT_TRUE(log.contains("Error in vexa_server_rpc_socket, reentry of status callback, fail string 'second', "
                           "last fail string 'first', peer '(null)'."))
      << log.text();
  socket->clear_status_reentry();
  // A null reason reaches the handler as a fixed placeholder text.
  socket->start_connection_failed(nullptr);
  EXPECT_EQ(reports, (std::vector<std::string>{"first", "(unknown from start_connection_failed)"}));
  socket->transport_failed("test over");
}

TEST(VexaServerRpcSocket, WithoutAHandlerAFailedStartCloses) {
  ASSERT_EQ(init_ssl(), 1);
  main_loop_driver loop;
  auto* socket = new vexa_server_rpc_socket(nullptr, 2, nullptr, nullptr);
  log_capture log(2);
  socket->start_connection_failed("refused");
  EXPECT_TRUE(log.contains("Warning in vexa_server_rpc_socket, connect failed, reason 'refused', no handler specified "
                           "so closing socket."));
  EXPECT_TRUE(socket->is_closing());
}

}  // namespace
