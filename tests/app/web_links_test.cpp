/*
 * Tests the web link table: find_web_link looks up a page by menu id, and web_link_address joins
 * the chosen server to that page's path. choose_web_site and choose_web_service accept only a bare
 * scheme, host and optional port, returning 1, and a refused address returns 0 and leaves the
 * earlier choice in place. The fixture resets the links after each test, so a server chosen in one
 * test does not reach the next.
 */
#include "app/web_links.h"

#include <gtest/gtest.h>

namespace {

class WebLinks : public ::testing::Test {
 protected:
  void TearDown() override { reset_web_links(); }
};

TEST_F(WebLinks, EachPageIsOnItsServer) {
  struct link_case {
    int id;
    const char* address;
  };
  const link_case cases[] = {
      {80, "http://www.quorvane.invalid/?tv"},
      {84, "http://www.quorvane.invalid/maps?tv"},
      {83, "http://www.quorvane.invalid:8080/help"},
      {93, "http://www.quorvane.invalid:8080/changes"},
  };
  for (const link_case& c : cases) {
    const web_link* link = find_web_link(c.id);
    ASSERT_NE(link, nullptr) << c.id;
    EXPECT_EQ(web_link_address(*link), c.address);
  }
  // Ids 79 and 94, just outside the tested ones, have no page.
  EXPECT_EQ(find_web_link(79), nullptr);
  EXPECT_EQ(find_web_link(94), nullptr);
  // Every menu entry opens a page.
  for (const vexa_menu_entry& entry : online_info_menu_entries()) {
    // Only normal entries must have a page; entries of other kinds are skipped.
    if (entry.kind == vexa_menu_entry::normal) {
      EXPECT_NE(find_web_link(entry.id), nullptr) << entry.id;
    }
  }
}

TEST_F(WebLinks, OnlyAPlainWebAddressIsTakenAsAServer) {
  EXPECT_EQ(choose_web_site("https://quorvane.example:8443"), 1);
  EXPECT_EQ(web_link_address(*find_web_link(81)), "https://quorvane.example:8443/forum");
  // The host is kept without scheme or port.
  EXPECT_EQ(web_site_host(), "quorvane.example");
  // The service server is separate: page 85 takes this address while page 81 keeps the site
  // server.
  EXPECT_EQ(choose_web_service("http://10.0.0.7"), 1);
  EXPECT_EQ(web_link_address(*find_web_link(85)), "http://10.0.0.7/shops");
  // Refused: empty, no scheme, another scheme, no host, port 0 or 65536, a port with a letter or
  // no digits, a path, and a space in the host.
  for (const char* refused : {"", "quorvane.example", "ftp://host", "http://", "http://host:0", "http://host:65536",
                              "http://host:80x", "http://host/path", "http://ho st", "http://host:", "javascript:x"}) {
    EXPECT_EQ(choose_web_site(refused), 0) << refused;
  }
  EXPECT_EQ(web_link_address(*find_web_link(81)), "https://quorvane.example:8443/forum") << "a refusal changes nothing";
}

}  // namespace
