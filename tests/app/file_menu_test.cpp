#include "app/file_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class recording_file_target : public file_menu_target {
 public:
  bool is_connected = false;
  std::vector<std::string> calls;
  bool connected() override { return is_connected; }
  void show_message(const char* text) override { calls.push_back(std::string("message ") + text); }
  void begin_notice() override { calls.push_back("notice"); }
  void main_display_write(const char* text) override { calls.push_back(std::string("write ") + text); }
  void main_display_refresh() override { calls.push_back("refresh"); }
  void run_menu_command(const char* text) override { calls.push_back(std::string("command ") + text); }
  void save_logfile() override { calls.push_back("save logfile"); }
  void clear_scrollback() override { calls.push_back("clear"); }
};

TEST(FileMenu, EachEntryDoesItsPart) {
  struct choice_case {
    int id;
    bool connected;
    std::vector<std::string> expected;
  };
  const choice_case cases[] = {
      {1, false, {"command connect", "refresh"}},
      {1, true, {"notice", "write \nYou are already connected to the server.\n", "refresh"}},
      {3, true, {"save logfile"}},
      {6, false, {"clear", "message Scrollback cleared."}},
  };
  for (const choice_case& c : cases) {
    recording_file_target target;
    target.is_connected = c.connected;
    EXPECT_TRUE(file_menu_choice(target, c.id));
    EXPECT_EQ(target.calls, c.expected) << c.id;
  }
  recording_file_target target;
  for (int id : {2, 4, 5, 7, 95}) EXPECT_FALSE(file_menu_choice(target, id)) << id;
}

}  // namespace
