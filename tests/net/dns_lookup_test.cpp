#include "net/dns_lookup.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "tests/support/log_capture.h"

namespace {

TEST(IsIpText, DottedQuadRules) {
  const struct {
    const char* text;
    bool expected;
  } cases[] = {
      {"10.0.0.1", true},        {"255.255.255.255", true}, {"0.0.0.0", true},     {"256.1.1.1", false},
      {"1.2.3", false},          {"1.2.3.4.5", false},      {"1..2.3", false},     {"1.2.3.", false},
      {"a.b.c.d", false},        {"1.2.3.4 ", false},       {"", false},           {"0001.2.3.4", true},
      {"127.000.000.001", true}, {"game.example", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_ip_text(c.text), c.expected) << c.text;
  EXPECT_FALSE(is_ip_text(nullptr));
}

// A resolver that counts its calls, notes the thread, and can be held or
// made to fail.
std::atomic<int> calls{0};
std::atomic<bool> hold{false};
std::atomic<bool> fail{false};
std::atomic<int> last_octet{1};
// Written by the refresh threads, read by the test: atomic, and noted before
// the call is counted, so that a test that has seen the count sees the thread.
std::atomic<std::thread::id> resolving_thread;

int test_resolver(const char*, in_addr* address) {
  resolving_thread = std::this_thread::get_id();
  ++calls;
  for (int i = 0; hold && i < 500; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  if (fail) return 1;
  address->s_addr = htonl(0x0A000000u | static_cast<uint32_t>(last_octet.load()));
  return 0;
}

std::string text(in_addr a) {
  char buffer[20];
  inet_ntop(AF_INET, &a, buffer, sizeof(buffer));
  return buffer;
}

// Waits (boundedly) until the resolver has been called n times in all.
bool wait_calls(int n) {
  for (int i = 0; calls < n && i < 1000; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return calls >= n;
}

class DnsLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    calls = 0;
    hold = false;
    fail = false;
    last_octet = 1;
    dns_set_resolver(test_resolver);
  }
  void TearDown() override {
    hold = false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let a refresh finish
    dns_set_resolver(nullptr);
  }
};

TEST_F(DnsLookup, DottedQuadIsNeverLookedUp) {
  in_addr a{};
  EXPECT_EQ(dns_lookup("192.168.7.9", &a), kDnsOk);
  EXPECT_EQ(text(a), "192.168.7.9");
  EXPECT_EQ(dns_lookup("127.000.000.010", &a), kDnsOk);
  EXPECT_EQ(text(a), "127.0.0.10") << "numbers are decimal, leading zeros and all";
  EXPECT_EQ(dns_lookup("192.168.7.9", &a), kDnsOk);
  EXPECT_EQ(calls, 0);
}

TEST_F(DnsLookup, NewNameOnCallingThreadThenCachedWhileRefreshing) {
  in_addr a{};
  ASSERT_EQ(dns_lookup("fresh.example", &a), kDnsOk);
  EXPECT_EQ(text(a), "10.0.0.1");
  EXPECT_EQ(resolving_thread.load(), std::this_thread::get_id());

  // Known now: answered at once from the cache while a worker refreshes it.
  hold = true;
  last_octet = 2;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(dns_lookup("fresh.example", &a), kDnsOk);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  EXPECT_EQ(text(a), "10.0.0.1");
  ASSERT_TRUE(wait_calls(2));
  EXPECT_NE(resolving_thread.load(), std::this_thread::get_id());
  hold = false;
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  ASSERT_EQ(dns_lookup("fresh.example", &a), kDnsOk);
  EXPECT_EQ(text(a), "10.0.0.2") << "the refresh stored the new address";
}

TEST_F(DnsLookup, FailedRefreshKeepsTheOlderAddress) {
  in_addr a{};
  ASSERT_EQ(dns_lookup("flaky.example", &a), kDnsOk);
  fail = true;
  ASSERT_EQ(dns_lookup("flaky.example", &a), kDnsOk);  // starts a refresh that fails
  ASSERT_TRUE(wait_calls(2));
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  log_capture log(2);
  a = in_addr{};
  EXPECT_EQ(dns_lookup("flaky.example", &a), kDnsOk);
  EXPECT_EQ(text(a), "10.0.0.1");
  EXPECT_TRUE(log.contains("Warning in vexa_thread_create(), using cached DNS entry."));
}

TEST_F(DnsLookup, UnknownNameThatFailsIsAFailure) {
  fail = true;
  in_addr a{};
  EXPECT_EQ(dns_lookup("nowhere.example", &a), kDnsFailed);
  EXPECT_EQ(dns_lookup(std::string(200, 'x').c_str(), &a), kDnsFailed) << "longer than a cache entry holds";
}

TEST(DnsLookupSystem, LocalhostResolvesWithoutTheNetwork) {
  in_addr a{};
  ASSERT_EQ(dns_lookup("localhost", &a), kDnsOk);
  EXPECT_EQ(text(a), "127.0.0.1");
}

}  // namespace
