// The downloader against a scripted server on loopback: what it sends, when
// it stops reading, and what it leaves on disk.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "audio/vexa_http_downloader.h"
#include "core/vexa_files.h"
#include "net/init_ssl.h"
#include "tests/net/loopback_peer.h"
#include "tests/support/log_capture.h"
#include "tests/support/loopback_ports.h"
#include "tests/support/temp_dir.h"

namespace {

// After the response the server keeps the connection open until released
// (20 seconds at most), as a keep-alive server does.
struct scripted_server {
  // The destructor sets release and joins, so the peer thread ends even when a test leaves early
  // through an ASSERT.
  explicit scripted_server(loopback_peer::mode m = loopback_peer::mode::plain) : peer(m) {}
  ~scripted_server() {
    release = true;
    peer.join();
  }
  void serve(const std::string& response, bool keep_open) {
    peer.serve([this, response, keep_open](peer_link& link) {
      std::string got;
      // Reads at most 50 times, stopping at the blank line that ends the request headers, and
      // keeps what arrived as request for the test to check.
      for (int i = 0; i < 50 && got.find("\r\n\r\n") == std::string::npos; ++i) got += link.receive_some(100);
      request = got;
      link.send(response);
      // Holding the link open until release, or for 20000 ms, means a client that waits for the
      // close would stall instead of finishing.
      if (keep_open) wait_for(release, 20000);
      link.end_with(peer_link::ending::tcp_close);
    });
  }
  loopback_peer peer;
  std::atomic<bool> release{false};
  std::string request;
};

// Sends the response a byte at a time, one every interval_ms, as a server
// that holds a client with a trickle does; stops early once released.
struct trickling_server {
  // Reads the request once, then sends one byte per interval. It stops when released or when a
  // send fails, and then closes.
  trickling_server(const std::string& response, int interval_ms) {
    peer.serve([this, response, interval_ms](peer_link& link) {
      link.receive_some(1000);
      for (char c : response) {
        if (release || !link.send(std::string(1, c))) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(interval_ms));
      }
      link.end_with(peer_link::ending::tcp_close);
    });
  }
  // release is checked between bytes, so join does not wait for the whole trickle to be sent.
  ~trickling_server() {
    release = true;
    peer.join();
  }
  loopback_peer peer;
  std::atomic<bool> release{false};
};

struct progress_log {
  std::vector<std::pair<long long, long long>> calls;
  std::string data;
  // Records each (received, expected) pair in call order. collect appends the data and returns 1
  // to accept it.
  static void progress(void* user, int64_t received, int64_t expected) {
    static_cast<progress_log*>(user)->calls.emplace_back(received, expected);
  }
  static int collect(void* user, const char* data, int length) {
    static_cast<progress_log*>(user)->data.append(data, static_cast<size_t>(length));
    return 1;
  }
};

class HttpDownloader : public ::testing::Test {
 protected:
  bool exists(const std::string& path) {
    vexa_file_info info;
    return vexa_filename_get_file_info(path.c_str(), &info) == 1;
  }
  // The third set_connection argument is 0 here and 1 in the TLS test. Joining the peer after
  // download ensures server.request has been written before the test reads it.
  int fetch(scripted_server& server, const std::string& destination) {
    downloader.set_connection("127.0.0.1", server.peer.port(), 0);
    const int ok = downloader.download("sounds.example", "/pack/door.ogg", destination.c_str());
    server.release = true;
    server.peer.join();
    return ok;
  }
  // The capture is a member, so it lasts for the whole test. Tests with several cases clear it
  // between cases.
  log_capture log{2};
  temp_dir dir;
  const std::string file = dir.file("door.ogg");
  vexa_http_downloader downloader;
  progress_log seen;
};

TEST_F(HttpDownloader, ReadsToTheEndOfTheMessageWithoutWaitingForTheClose) {
  scripted_server server;
  server.serve("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: keep-alive\r\n\r\nhello", true);
  // Waiting for the keep-alive server to close would hit this limit.
  downloader.set_stall_limit_ms(1500);
  downloader.set_progress_callback(progress_log::progress);
  downloader.set_user(&seen);
  ASSERT_EQ(fetch(server, file), 1) << log.text();
  EXPECT_EQ(read_file(file), "hello");
  // Progress is reported twice: 0 of 5 once the headers give the length, then 5 of 5 at the end.
  EXPECT_EQ(seen.calls, (std::vector<std::pair<long long, long long>>{{0, 5}, {5, 5}}));
  // The downloader asks for Connection: close, yet it stops at Content-Length without waiting for
  // the server to close.
  EXPECT_EQ(server.request,
            "GET /pack/door.ogg HTTP/1.1\r\nHost: sounds.example\r\nContent-Length: 0\r\nAccept-Encoding: identity\r\n"
            "Connection: close\r\n\r\n");
}

// The chunked body must end at the zero chunk while the server stays open. The HTTP/1.0 body has
// no length and ends only at the close, hence keep_open false. Its 100000 bytes span many reads.
TEST_F(HttpDownloader, ChunkedAndCloseDelimitedBodiesArriveWhole) {
  const std::string big(100000, 'q');
  const struct {
    std::string response;
    bool keep_open;
    std::string body;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", true, "hello"},
      {"HTTP/1.0 200 OK\r\n\r\n" + big, false, big},
  };
  for (const auto& c : cases) {
    scripted_server server;
    server.serve(c.response, c.keep_open);
    downloader.set_stall_limit_ms(1500);
    ASSERT_EQ(fetch(server, file), 1) << log.text();
    EXPECT_EQ(read_file(file), c.body);
  }
}

// A 404, a cut during the body, a stall after some of the body, and an unreadable status line each
// fail with their own report, and in every case no file is left at the destination.
TEST_F(HttpDownloader, FailedDownloadsLeaveNoFile) {
  const struct {
    std::string response;
    bool keep_open;
    std::string report;
  } cases[] = {
      {"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found", true,
       "Warning in vexa_http_downloader::callback_message_received(), download failed for file '" },
      // The connection is cut after half the body.
      {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf.", false,
       "connection closed before the end of the message."},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", false,
       "connection closed before the end of the message."},
      // Headers and a little, then silence.
      {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nsome", true, "no data from the server for too long."},
      {"HTTP/1.1 200\r\n\r\n", true, "http data fetch failed."},
  };
  for (const auto& c : cases) {
    log.clear();
    scripted_server server;
    server.serve(c.response, c.keep_open);
    // The 700 ms stall limit is far below the 20000 ms hold, so the silent case ends by stalling
    // rather than by the close.
    downloader.set_stall_limit_ms(700);
    EXPECT_EQ(fetch(server, file), 0) << c.response;
    EXPECT_TRUE(log.contains(c.report)) << c.response << "\n" << log.text();
    EXPECT_FALSE(exists(file)) << c.response;
  }
}

// With a body limit of 10, an announced 20 bytes is refused from the headers alone. A
// close-delimited body fails once more than 10 bytes arrive.
TEST_F(HttpDownloader, NoMoreBodyThanTheCallerAllows) {
  const struct {
    std::string response;
    std::string report;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n01234567890123456789",
       "the server announced 20 bytes where at most 10 were expected."},
      {"HTTP/1.0 200 OK\r\n\r\n01234567890123456789", "more data than expected.  Bailing."},
  };
  for (const auto& c : cases) {
    log.clear();
    scripted_server server;
    server.serve(c.response, false);
    downloader.set_body_limit(10);
    EXPECT_EQ(fetch(server, file), 0);
    EXPECT_TRUE(log.contains(c.report)) << log.text();
    EXPECT_FALSE(exists(file));
  }
}

// A trickle that never stalls long enough for the stall limit still ends
// at the request's deadline: its floor while the headers trickle in, then
// what the body's size allows (here 1000 bytes a second, a floor of 0.8 s).
TEST_F(HttpDownloader, ATrickleEndsAtTheRequestsDeadline) {
  const struct {
    const char* what;
    std::string response;
    int64_t body_limit;
  } cases[] = {
      {"headers without end", "HTTP/1.1 200 OK\r\nX-Slow: " + std::string(200, 's') + "\r\n\r\n", -1},
      {"a body of known length", "HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n" + std::string(40, 'b'), -1},
      {"a body until the close, within its limit", "HTTP/1.0 200 OK\r\n\r\n" + std::string(80, 'b'), 100},
  };
  for (const auto& c : cases) {
    log.clear();
    trickling_server server(c.response, 40);
    vexa_http_downloader slow;
    // Worked through at 40 ms a byte: the endless headers alone take over 9 s. The 40-byte body
    // allows 40 ms at 1000 bytes a second, below the 0.8 s floor, while its roughly 80 bytes in
    // all take about 3 s. So each case must hit the 0.8 s deadline.
    slow.set_time_limit(800, 1000);
    // In the close-delimited case, the limit of 100 sizes the deadline: 100 bytes at 1000 a second
    // is 0.1 s, so the 0.8 s floor applies.
    slow.set_body_limit(c.body_limit);
    slow.set_connection("127.0.0.1", server.peer.port(), 0);
    EXPECT_EQ(slow.download("sounds.example", "/pack/door.ogg", file.c_str()), 0) << c.what;
    EXPECT_TRUE(log.contains("Error in vexa_http_downloader::download(), the server took longer than the 0.8 seconds the "
                             "request may take."))
        << c.what << "\n" << log.text();
    EXPECT_FALSE(exists(file)) << c.what;
  }
}

// By default 64 MiB maps to 2048000 ms, which is 32768 bytes a second. The int64 maximum must
// still give a huge limit rather than an overflowed small or negative one.
TEST(HttpDownloaderTimeLimit, GrowsWithTheBodyAboveAFloor) {
  vexa_http_downloader downloader;
  EXPECT_EQ(downloader.time_limit_ms(-1), vexa_http_downloader::kTimeLimitFloorMs);
  EXPECT_EQ(downloader.time_limit_ms(1000), vexa_http_downloader::kTimeLimitFloorMs);
  // The largest sound file at the slowest rate: 2048 seconds.
  EXPECT_EQ(downloader.time_limit_ms(int64_t{64} << 20), 2048000);
  EXPECT_GT(downloader.time_limit_ms(std::numeric_limits<int64_t>::max()), int64_t{1} << 40) << "no overflow";
}

// The working directory is restored before the checks, so a failing EXPECT leaves later tests in
// their own directory. The body goes to the data callback with no destination file, its chunks
// joined in order.
TEST_F(HttpDownloader, CallbackModeOverTls) {
  ASSERT_EQ(init_ssl(), 1);
  temp_dir home;
  char here[4096];
  ASSERT_EQ(current_dir(here, sizeof here), 1);
  ASSERT_EQ(change_dir(home.path().c_str()), 1);  // where the certificate is pinned
  scripted_server server(loopback_peer::mode::tls);
  server.serve("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n", true);
  downloader.set_data_callback(progress_log::collect);
  downloader.set_user(&seen);
  downloader.set_connection("127.0.0.1", server.peer.port(), 1);
  const int ok = downloader.download("127.0.0.1", "/list.gz", nullptr);
  server.release = true;
  server.peer.join();
  change_dir(here);
  EXPECT_EQ(ok, 1) << log.text();
  EXPECT_EQ(seen.data, "abcde");
  // rfind at position 0 checks that the request begins with this line.
  EXPECT_TRUE(server.request.rfind("GET /list.gz HTTP/1.1\r\n", 0) == 0) << server.request;
}

// Each misuse returns 0 with its own report. Once a data callback is set, a download to a file
// name is refused.
TEST_F(HttpDownloader, MisuseAndUnreachableServers) {
  EXPECT_EQ(downloader.set_connection(nullptr, 80, 0), 0);
  EXPECT_EQ(downloader.download(nullptr, "/", "f"), 0);
  EXPECT_EQ(downloader.download("h", nullptr, "f"), 0);
  EXPECT_EQ(downloader.download("h", "/", nullptr), 0);
  downloader.set_data_callback(progress_log::collect);
  EXPECT_EQ(downloader.download("h", "/", "f"), 0);
  for (const char* report :
       {"Error in vexa_http_downloader::set_connection(), NULL host name.",
        "Error in vexa_http_downloader::download(), NULL host.", "Error in vexa_http_downloader::download(), NULL path.",
        "Error in vexa_http_downloader::download(), NULL destination file name and NULL download data callback.",
        "Error in vexa_http_downloader::download(), attempt to do file based download after setting data callback."}) {
    EXPECT_TRUE(log.contains(report)) << report;
  }
  downloader.set_data_callback(nullptr);
  // A free port has no listener, so connect fails and no file is created.
  downloader.set_connection("127.0.0.1", free_loopback_port(), 0);
  EXPECT_EQ(downloader.download("h", "/", file.c_str()), 0);
  EXPECT_TRUE(log.contains("Error in vexa_http_downloader::download(), connect failed."));
  EXPECT_FALSE(exists(file));
}

}  // namespace
