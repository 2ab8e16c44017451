// The File menu and the dialogs of quitting and disconnecting: which dialog
// comes up in which state, and what each button sends.
#include "app/file_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A menu target that records each call as a string; the test sets connected() and login_state()
// through the two public fields.
class recording_file_target : public file_menu_target {
 public:
  bool is_connected = false;
  int state = 0;
  std::vector<std::string> calls;
  bool connected() override { return is_connected; }
  int login_state() override { return state; }
  void show_logoff_dialog(logoff_dialog dialog) override {
    // The names are indexed by the dialog's enum value, so their order must match logoff_dialog.
    static const char* const kNames[kLogoffDialogs] = {"newbie quit", "save and quit", "program exit",
                                                       "newbie disconnect", "disconnect"};
    calls.push_back(std::string("dialog ") + kNames[static_cast<int>(dialog)]);
  }
  void run_player_command(const char* text, int echo) override {
    // The prefix shows whether a command was sent echoed or quietly.
    calls.push_back(std::string(echo ? "echoed " : "command ") + text);
  }
  void system_shutdown_handler() override { calls.push_back("shutdown"); }
  void show_message(const char* text) override { calls.push_back(std::string("message ") + text); }
  void begin_notice() override { calls.push_back("notice"); }
  void main_display_write(const char* text) override { calls.push_back(std::string("write ") + text); }
  void main_display_refresh() override { calls.push_back("refresh"); }
  void save_logfile() override { calls.push_back("save logfile"); }
  void start_session_log() override { calls.push_back("start session log"); }
  void stop_session_log() override { calls.push_back("stop session log"); }
  void clear_scrollback() override { calls.push_back("clear"); }
  void open_find() override { calls.push_back("find"); }
};

using calls = std::vector<std::string>;

TEST(FileMenu, EachEntryDoesItsPartInEachState) {
  struct choice_case {
    int id;
    bool connected;
    int login_state;
    calls expected;
  };
  // Login states 1 and 3 are the ones the newcreate and logoff events set and 2 the one login
  // sets; ids 4 and 5 shut down at once whenever no character is in play (not connected, state 0
  // or state 3).
  const choice_case cases[] = {
      {1, false, 0, {"command connect", "refresh"}},
      {1, true, 2, {"notice", "write \nYou are already connected to the server.\n", "refresh"}},
      {2, false, 0, {"notice", "write \nYou are not connected to the server.\n", "refresh"}},
      {2, true, 0, {"command //disconnect", "refresh"}},
      {2, true, 1, {"dialog newbie disconnect", "refresh"}},
      {2, true, 2, {"dialog disconnect", "refresh"}},
      {2, true, 3, {"command //disconnect", "refresh"}},
      {3, true, 2, {"save logfile"}},
      // At the login prompt there is nothing to save: out at once.
      {4, true, 0, {"shutdown"}},
      {4, false, 2, {"shutdown"}},
      {4, true, 1, {"dialog newbie quit"}},
      {4, true, 2, {"dialog save and quit"}},
      {4, true, 3, {"shutdown"}},
      {5, false, 0, {"shutdown"}},
      {5, true, 1, {"dialog newbie quit"}},
      // The game says what quitting now would cost while the player reads.
      {5, true, 2, {"command quit -check", "dialog program exit"}},
      {5, true, 3, {"shutdown"}},
      {6, false, 0, {"clear", "message Scrollback cleared."}},
      {120, true, 2, {"start session log"}},
      {121, false, 0, {"stop session log"}},
      {119, true, 2, {"find"}},
  };
  for (const choice_case& c : cases) {
    recording_file_target target;
    target.is_connected = c.connected;
    target.state = c.login_state;
    // A true result means the id belongs to this menu.
    EXPECT_TRUE(file_menu_choice(target, c.id));
    EXPECT_EQ(target.calls, c.expected) << c.id << " connected " << c.connected << " state " << c.login_state;
  }
  recording_file_target target;
  // Ids next to the handled ones and outside the range return false and record no call.
  for (int id : {0, 7, 95, 113, 118, 122}) EXPECT_FALSE(file_menu_choice(target, id)) << id;
}

TEST(LogoffDialogs, ButtonsLogOffDisconnectOrQuit) {
  // The quiet logoff sends an empty line, then recall and quit -f twice; the echoed form sends the
  // same steps with a plain quit.
  const calls quiet_logoff = {"command ", "command recall", "command quit -f", "command recall", "command quit -f"};
  const calls echoed_logoff = {"echoed ", "echoed recall", "echoed quit", "echoed recall", "echoed quit"};
  struct button_case {
    logoff_dialog dialog;
    logoff_dialog_button button;
    calls expected;
  };
  using D = logoff_dialog;
  using B = logoff_dialog_button;
  const button_case cases[] = {
      {D::vexa_newbie_quit_dialog, B::affirmative, {"shutdown"}},
      {D::vexa_save_quit_dialog, B::affirmative, quiet_logoff},
      {D::vexa_pgm_exit_dialog, B::affirmative, quiet_logoff},
      {D::vexa_pgm_exit_dialog, B::negative, {"shutdown"}},
      {D::vexa_newbie_disconnect_dialog, B::affirmative, {"command //disconnect"}},
      {D::vexa_disconnect_dialog, B::affirmative, echoed_logoff},
      {D::vexa_disconnect_dialog, B::negative, {"command //disconnect"}},
  };
  for (const button_case& c : cases) {
    recording_file_target target;
    target.is_connected = true;
    // Every button case runs while connected and logged in (state 2).
    target.state = 2;
    logoff_dialog_choice(target, c.dialog, c.button);
    EXPECT_EQ(target.calls, c.expected) << logoff_dialog_words(c.dialog).title;
  }
  // A new, disconnected target for each dialog; Cancel must send nothing.
  for (int d = 0; d < kLogoffDialogs; ++d) {
    recording_file_target target;
    logoff_dialog_choice(target, static_cast<logoff_dialog>(d), logoff_dialog_button::cancel);
    EXPECT_TRUE(target.calls.empty()) << "Cancel only hides " << d;
  }
}

TEST(LogoffDialogs, WordsAndButtonsOfEachDialog) {
  struct words_case {
    logoff_dialog dialog;
    const char* title;
    const char* affirmative;
    const char* negative;
  };
  // A null negative means that dialog has no second button.
  const words_case cases[] = {
      {logoff_dialog::vexa_newbie_quit_dialog, "Quit Quorvane?", "&Quit", nullptr},
      {logoff_dialog::vexa_save_quit_dialog, "Save and Leave Quorvane?", "&Save and Quit", nullptr},
      {logoff_dialog::vexa_pgm_exit_dialog, "Logoff Warning", "&Logoff", "&Exit Program"},
      {logoff_dialog::vexa_newbie_disconnect_dialog, "Disconnect Warning", "&Disconnect", nullptr},
      {logoff_dialog::vexa_disconnect_dialog, "Disconnect Warning", "&Logoff", "&Disconnect"},
  };
  for (const words_case& c : cases) {
    const logoff_dialog_text& words = logoff_dialog_words(c.dialog);
    EXPECT_STREQ(words.title, c.title);
    EXPECT_STREQ(words.affirmative, c.affirmative);
    EXPECT_STREQ(words.negative, c.negative) << c.title;
  }
  EXPECT_STREQ(logoff_dialog_words(logoff_dialog::vexa_pgm_exit_dialog).message,
               "You are currently connected to the game.\n\nLog off and save your character?");
}

}  // namespace
