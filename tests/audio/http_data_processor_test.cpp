/*
 * These tests drive vexa_http_data_processor_oline through a recording sink. start_http_GET queues
 * a request, which request_text drains. feed then passes in response bytes, and the sink logs its
 * callbacks as "received;", "finished;" and "close;" and collects the body. feed_both_ways runs
 * each response in one piece and then byte by byte, and checks that both runs agree, so parsing
 * cannot depend on where the input is split. Failure and warning reports are caught by log_capture
 * and matched as substrings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/vexa_http_data_processor_oline.h"
#include "core/vexa_string_buffer.h"
#include "tests/support/log_capture.h"

namespace {

// Records each sink callback in order into events, so a test can compare the whole sequence as one
// string. accept_message and accept_data are returned to the processor, so setting one to 0 makes
// the sink refuse.
class recording_sink : public vexa_http_message_sink {
 public:
  int message_received() override {
    events += "received;";
    return accept_message;
  }
  // Appends exactly length bytes, since the data is not terminated. body_calls may differ between
  // whole and byte-wise feeding, and feed_both_ways does not compare it.
  int body_data(const char* data, int length) override {
    body.append(data, static_cast<size_t>(length));
    ++body_calls;
    return accept_data;
  }
  void message_finished() override { events += "finished;"; }
  void close_connection() override { events += "close;"; }

  int accept_message = 1;
  int accept_data = 1;
  std::string events;
  std::string body;
  int body_calls = 0;
};

// Sizes the string from outgoing_bytes and takes all of it, so the result is exactly the queued
// request text.
std::string request_text(vexa_http_data_processor_oline& processor) {
  std::string out(static_cast<size_t>(processor.outgoing_bytes()), '\0');
  processor.take_outgoing(out.data(), static_cast<int>(out.size()));
  return out;
}

// Feeds the whole response in one piece, then again one byte at a time: a
// split anywhere must give the same result.
struct fed {
  std::string events;
  std::string body;
  bool failed;
  bool complete;
  int status;
  long long length;
};

// Each run gets a fresh sink and processor. Only events, body and failed are compared between the
// runs; complete, status and length are returned from the one-piece run.
fed feed_both_ways(const std::string& response, bool end_of_stream = false) {
  fed results[2];
  for (int split = 0; split < 2; ++split) {
    recording_sink sink;
    vexa_http_data_processor_oline processor(&sink);
    processor.start_http_GET("h", "/x");
    if (split == 0) {
      processor.feed(response.data(), static_cast<int>(response.size()));
    } else {
      // Feeding from a one-char local means each call sees a single byte, so every parser state
      // meets a split.
      for (char c : response) processor.feed(&c, 1);
    }
    // end_of_stream stands for an orderly close by the peer, which is what ends a body that has no
    // length.
    if (end_of_stream) processor.end_of_stream();
    results[split] = {sink.events, sink.body, processor.failed(), processor.message_complete(), processor.status(),
                      static_cast<long long>(processor.content_length())};
  }
  EXPECT_EQ(results[0].events, results[1].events) << response;
  EXPECT_EQ(results[0].body, results[1].body) << response;
  EXPECT_EQ(results[0].failed, results[1].failed) << response;
  return results[0];
}

TEST(HttpRequest, GetRequestIsWrittenExactly) {
  recording_sink sink;
  vexa_http_data_processor_oline processor(&sink);
  // The space goes out as %20. All three requests here carry Content-Length: 0 and
  // Accept-Encoding: identity.
  ASSERT_EQ(processor.start_http_GET("www.example.org", "/soundpack/door one.ogg"), 1);
  EXPECT_EQ(request_text(processor),
            "GET /soundpack/door%20one.ogg HTTP/1.1\r\nHost: www.example.org\r\nContent-Length: 0\r\n"
            "Accept-Encoding: identity\r\n\r\n");

  // reset lets the same processor build another request. Settings made after it apply to the next
  // start_http_GET.
  processor.reset();
  processor.set_close_after_message(true);
  processor.set_credentials("bob", "secret");
  // An empty path is sent as "/". The credentials add an Authorization line before
  // Accept-Encoding, and close_after_message adds Connection: close as the last header.
  ASSERT_EQ(processor.start_http_GET("h", ""), 1);
  EXPECT_EQ(request_text(processor),
            "GET / HTTP/1.1\r\nHost: h\r\nContent-Length: 0\r\nAuthorization: Basic Ym9iOnNlY3JldA==\r\n"
            "Accept-Encoding: identity\r\nConnection: close\r\n\r\n");

  processor.reset();
  processor.set_close_after_message(false);
  processor.set_credentials(nullptr, nullptr);
  // With HTTP/1.0 forced, Connection: close is still sent, even though close_after_message was
  // turned off.
  processor.set_force_http10(true);
  ASSERT_EQ(processor.start_http_GET("h", "/a"), 1);
  EXPECT_EQ(request_text(processor),
            "GET /a HTTP/1.0\r\nHost: h\r\nContent-Length: 0\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n");
}

// Each byte outside the kept set becomes '%' plus two lowercase hex digits of its unsigned value,
// so bytes above 0x7f are not sign-extended. '%', '?', '#', tab and 0x7f are escaped, while '!'
// and '~' pass through.
TEST(HttpRequest, PathBytesArePercentEncodedAsUnsignedBytes) {
  const struct {
    const char* path;
    const char* encoded;
  } cases[] = {
      {"/a b", "/a%20b"},
      {"/caf\xc3\xa9.ogg", "/caf%c3%a9.ogg"},
      {"/100%.ogg", "/100%25.ogg"},
      {"/what?.ogg", "/what%3f.ogg"},
      {"/no#1.ogg", "/no%231.ogg"},
      {"/tab\there\x7f", "/tab%09here%7f"},
      {"/!~", "/!~"},
  };
  for (const auto& c : cases) {
    vexa_string_buffer out;
    http_percent_encode(out, c.path);
    EXPECT_STREQ(out.text(), c.encoded) << c.path;
  }
}

TEST(HttpRequest, SecondGetWhileAMessageIsInProgressIsRefused) {
  log_capture log(1);
  recording_sink sink;
  vexa_http_data_processor_oline processor(&sink);
  ASSERT_EQ(processor.start_http_GET("h", "/a"), 1);
  // A second start before the first response has ended returns 0 and logs the error below.
  EXPECT_EQ(processor.start_http_GET("h", "/b"), 0);
  EXPECT_TRUE(log.contains(
      "Error in vexa_http_data_processor_oline, attempt to 'start_http_GET' without completing previous message."));
  // A 204 response has no body, so its header block alone finishes the message and a new GET is
  // then accepted.
  const std::string done = "HTTP/1.1 204 No Content\r\n\r\n";
  processor.feed(done.data(), static_cast<int>(done.size()));
  EXPECT_EQ(processor.start_http_GET("h", "/b"), 1);
}

// Chunk extensions after ';' are ignored, and "gzip, chunked" still frames by chunks, with the
// body passed on as received. Bare "\n" and "\n\r" line ends are accepted, and empty lines before
// the status line are skipped. 204 and 304 end after their headers even with a Content-Length.
// Connection: close adds "close;" after "finished;", and bytes past Content-Length never reach the
// sink.
TEST(HttpResponse, BodiesEndWhereTheMessageEnds) {
  const struct {
    std::string response;
    std::string body;
    std::string events;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", "hello", "received;finished;"},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", "hello", "received;finished;"},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n3;ext=1\r\nabc\r\nA\r\n0123456789\r\n0\r\n\r\n",
       "abc0123456789", "received;finished;"},
      // Line ends of other servers: bare "\n", and "\n\r" pairs.
      {"HTTP/1.1 200 OK\nContent-Length: 2\n\nhi", "hi", "received;finished;"},
      {"HTTP/1.1 200 OK\n\rContent-Length: 2\n\r\n\rhi", "hi", "received;finished;"},
      {"\r\n\r\nHTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\nx", "x", "received;finished;"},
      {"HTTP/1.1 204 No Content\r\n\r\n", "", "received;finished;"},
      {"HTTP/1.1 304 Not Modified\r\nContent-Length: 10\r\n\r\n", "", "received;finished;"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", "", "received;finished;close;"},
      {"HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nokEXTRA", "ok", "received;finished;close;"},
  };
  for (const auto& c : cases) {
    const fed f = feed_both_ways(c.response);
    EXPECT_FALSE(f.failed) << c.response;
    EXPECT_TRUE(f.complete) << c.response;
    EXPECT_EQ(f.body, c.body) << c.response;
    EXPECT_EQ(f.events, c.events) << c.response;
  }
}

TEST(HttpResponse, BodyWithoutLengthEndsOnlyAtAnOrderlyClose) {
  // With neither a length nor chunks, body bytes pass on as they come, trailing CRLF included, but
  // the message completes only at end_of_stream.
  const std::string response = "HTTP/1.0 200 OK\r\nContent-Type: audio/ogg\r\n\r\nall of it\r\n";
  fed open = feed_both_ways(response);
  EXPECT_FALSE(open.complete);
  EXPECT_EQ(open.body, "all of it\r\n");
  fed closed = feed_both_ways(response, true);
  EXPECT_TRUE(closed.complete);
  EXPECT_FALSE(closed.failed);
  EXPECT_EQ(closed.events, "received;finished;");

  // A close in the middle of a message with a length or in chunks fails it.
  EXPECT_TRUE(feed_both_ways("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nshort", true).failed);
  EXPECT_TRUE(feed_both_ways("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\nshort", true).failed);
  // A close in the middle of the header block fails the message as well.
  EXPECT_TRUE(feed_both_ways("HTTP/1.1 200 OK\r\nContent-", true).failed);
}

// The reason is every word after the code. A lowercase "http/" is still read. Header names match
// in any case, spaces after the colon are skipped, unknown headers are ignored, and keep-alive
// leaves close_after_message false.
TEST(HttpResponse, StatusAndHeaderFieldsAreRead) {
  recording_sink sink;
  vexa_http_data_processor_oline processor(&sink);
  processor.start_http_GET("h", "/");
  const std::string response =
      "http/1.1 404 Not Found Here\r\ncontent-type: text/html; charset=utf-8\r\nCONTENT-LENGTH:   3\r\n"
      "Connection: keep-alive\r\nX-Other: ignored\r\n\r\nabc";
  processor.feed(response.data(), static_cast<int>(response.size()));
  // The version is reported as major times ten plus minor: 1.1 gives 11, and "HTTP/2" gives 20 in
  // the next test.
  EXPECT_EQ(processor.http_version(), 11);
  EXPECT_EQ(processor.status(), 404);
  EXPECT_STREQ(processor.reason(), "Not Found Here");
  EXPECT_STREQ(processor.content_type(), "text/html; charset=utf-8");
  EXPECT_EQ(processor.content_type_code(), kContentTypeTextHtml);
  EXPECT_EQ(processor.content_length(), 3);
  EXPECT_FALSE(processor.close_after_message());
  EXPECT_TRUE(processor.message_complete());
}

// A response line fails without a reason, with a non-numeric or zero status, or with a protocol
// other than HTTP. Content-Length fails when negative, followed by junk, or too large. An empty
// Transfer-Encoding, an empty, non-hex or oversized chunk size, and chunk data not ended by a line
// end all fail too. Reports given without their line are matched as prefixes.
TEST(HttpResponse, BadMessagesFailWithTheirReport) {
  const struct {
    std::string response;
    std::string report;
  } cases[] = {
      {"HTTP/1.1 200\r\n\r\n", "failed to parse response line 'HTTP/1.1 200'."},
      {"HTTP/1.1 OK fine\r\n\r\n", "failed to parse response line 'HTTP/1.1 OK fine'."},
      {"HTTP/1.1 0 Zero\r\n\r\n", "failed to parse response line"},
      {"SMTP 220 hello\r\n\r\n", "failed to parse response line 'SMTP 220 hello'."},
      {"HTTP/1.1 200 OK\r\nContent-Length: -3\r\n\r\n", "got bad content length, line: Content-Length: -3"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 12abc\r\n\r\n", "got bad content length"},
      // Numbers from the server are never believed past what a file can be.
      {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n", "got bad content length"},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding:\r\n\r\n", "got bad transfer encoding line: Transfer-Encoding:"},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", "bad chunk size line 'zz'."},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n\r\n", "bad chunk size line ''."},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFFFF\r\n", "bad chunk size line"},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabX\r\n", "chunk not followed by a line end."},
  };
  for (const auto& c : cases) {
    // A fresh capture per case keeps one case's report from satisfying the next case.
    log_capture log(2);
    const fed f = feed_both_ways(c.response);
    EXPECT_TRUE(f.failed) << c.response;
    EXPECT_TRUE(log.contains(c.report)) << c.response << "\n" << log.text();
  }
}

// These messages still complete. "HTTP/2" passes silently, an unreadable version is logged and
// read as 20, and an odd Connection value and an empty Content-Type are only logged.
TEST(HttpResponse, OddButUsableHeadersOnlyWarn) {
  const struct {
    std::string response;
    std::string report;
    int version;
  } cases[] = {
      {"HTTP/2 200 OK\r\nContent-Length: 0\r\n\r\n", "", 20},
      {"HTTP/x.y 200 OK\r\nContent-Length: 0\r\n\r\n", "got bad http version 'x.y'.", 20},
      {"HTTP/1.0 200 OK\r\nConnection: upgrade\r\nContent-Length: 0\r\n\r\n",
       "got questionable 'Connection' line: Connection: upgrade", 10},
      {"HTTP/1.1 200 OK\r\nContent-Type:\r\nContent-Length: 0\r\n\r\n", "got bad content type line: Content-Type:", 11},
  };
  for (const auto& c : cases) {
    log_capture log(2);
    recording_sink sink;
    vexa_http_data_processor_oline processor(&sink);
    processor.start_http_GET("h", "/");
    processor.feed(c.response.data(), static_cast<int>(c.response.size()));
    EXPECT_TRUE(processor.message_complete()) << c.response;
    EXPECT_EQ(processor.http_version(), c.version) << c.response;
    // An empty report means the case is checked only for completion and version.
    if (!c.report.empty()) {
      EXPECT_TRUE(log.contains(c.report)) << log.text();
    }
  }
}

// When body_data returns 0, feed returns 0 and the processor fails, so "finished;" never follows
// "received;".
TEST(HttpResponse, ARefusingSinkFailsTheMessage) {
  recording_sink sink;
  sink.accept_data = 0;
  vexa_http_data_processor_oline processor(&sink);
  processor.start_http_GET("h", "/");
  const std::string response = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nabcd";
  EXPECT_EQ(processor.feed(response.data(), static_cast<int>(response.size())), 0);
  EXPECT_TRUE(processor.failed());
  EXPECT_EQ(sink.events, "received;");
}

// A server that sends header lines without end is cut off at a bound on
// the status line and headers together; a large but sane block passes.
TEST(HttpResponse, TheHeaderBlockIsBoundedInBytesAndLines) {
  // The expected log text names 65536 bytes and 128 lines, so these constants must stay equal to
  // those numbers for the test to pass.
  const int lines = vexa_http_data_processor_oline::kMaxHeaderLines;
  const int bytes = vexa_http_data_processor_oline::kMaxHeaderBytes;
  std::string sane_lines, many_lines, many_empty;
  // Staying 8 lines under the bound leaves room for the status line, X-Big, Content-Length and the
  // blank line: 4 lines below the limit in all.
  for (int i = 0; i < lines - 8; ++i) sane_lines += "X-Header: " + std::to_string(i) + "\r\n";
  for (int i = 0; i < lines; ++i) many_lines += "X-Header: " + std::to_string(i) + "\r\n";
  for (int i = 0; i < lines; ++i) many_empty += "\r\n";
  const std::string status = "HTTP/1.1 200 OK\r\n";
  const std::string end = "Content-Length: 1\r\n\r\nz";
  const struct {
    const char* what;
    std::string response;
    bool fails;
  } cases[] = {
      {"status and headers just within the bounds",
       status + sane_lines + "X-Big: " + std::string(bytes - 4000, 'b') + "\r\n" + end,
       false},
      {"too many header lines", status + many_lines + end, true},
      {"too many empty lines before the status", many_empty + status + end, true},
      {"one header line too long", status + "X-Big: " + std::string(bytes, 'b') + "\r\n" + end, true},
      {"headers without end", status + std::string(bytes * 4, 'h'), true},
  };
  for (const auto& c : cases) {
    log_capture log(2);
    const fed f = feed_both_ways(c.response);
    EXPECT_EQ(f.failed, c.fails) << c.what;
    EXPECT_EQ(f.complete, !c.fails) << c.what;
    // The report must appear exactly in the cases that fail.
    EXPECT_EQ(log.contains("status line and headers longer than 65536 bytes or 128 lines."), c.fails)
        << c.what << "\n" << log.text();
  }
}

// A 20000-byte header line is within the block bound, so the Content-Length after it must still be
// read and the body delivered.
TEST(HttpResponse, LongHeaderLinesAreCutNotOverrun) {
  const std::string response =
      "HTTP/1.1 200 OK\r\nX-Long: " + std::string(20000, 'x') + "\r\nContent-Length: 1\r\n\r\nz";
  const fed f = feed_both_ways(response);
  EXPECT_TRUE(f.complete);
  EXPECT_EQ(f.body, "z");
}

}  // namespace
