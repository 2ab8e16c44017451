/*
 * Tests how the command line editor maps keys to actions. A fake client records each action it is
 * asked to do as a string, so a test compares key_down's return value, the list of recorded calls
 * and the line's text. run_cases gives every key a fresh input_line_rig holding "look", with the
 * login and main-lock state set per case. The TolvikEditor fixture instead shares one rig and
 * drives it through keys.press, down, up and enter, which covers held keys, Ctrl C, Escape and
 * entered lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/tolvik_command_line_editor.h"
#include "tests/display/input_line_fakes.h"

namespace {

using calls = std::vector<std::string>;

// One key on a fresh editor holding "look", with the client as given.
struct key_case {
  const char* name;
  vexa_key_event key;
  // Sets client.is_logged_in. The popup, login-only reading and function-key cases depend on it.
  bool logged_in;
  // The calls the client must receive, in order; an empty list means the client was left alone.
  calls expected;
  // key_down's return value: 1 when the editor took the key, 0 when it let the key pass.
  int consumed;
  // True when the key must leave the line empty instead of still holding "look".
  bool line_cleared;
};

// main_locked applies to every case in the list. Each case gets its own rig, so no calls or text
// carry over from the case before.
void run_cases(const std::vector<key_case>& cases, bool main_locked = false) {
  for (const key_case& c : cases) {
    // Failures are labelled with the case name, because all cases share the same expectations.
    SCOPED_TRACE(c.name);
    input_line_rig rig;
    rig.client.is_logged_in = c.logged_in;
    rig.client.main_locked = main_locked;
    rig.line.set_text(L"look");
    EXPECT_EQ(rig.editor.key_down(c.key), c.consumed);
    EXPECT_EQ(rig.client.calls, c.expected);
    EXPECT_EQ(rig.line.value, c.line_cleared ? L"" : L"look");
  }
}

// Adds kCtrl to any other modifiers, so ctrl_char('=', kShift) means Ctrl Shift =.
vexa_key_event ctrl_char(int c, int mods = 0) { return character(c, kCtrl | mods); }

TEST(TolvikCommandLineEditor, ControlKeys) {
  // A font change is always followed by an unlock.
  const calls font_up{"font 1 min 3", "unlock"};
  const calls font_down{"font -1 min 3", "unlock"};
  run_cases({
      {"Ctrl +", ctrl_char('+'), false, font_up, 1, false},
      {"Ctrl =", ctrl_char('='), false, font_up, 1, false},
      {"Ctrl keypad +", key(vexa_key::keypad_add, kCtrl), false, font_up, 1, false},
      {"Ctrl Shift =", ctrl_char('=', kShift), false, {"change channel_window_height 5 max 80"}, 1, false},
      {"Ctrl -", ctrl_char('-'), false, font_down, 1, false},
      {"Ctrl _", ctrl_char('_'), false, font_down, 1, false},
      {"Ctrl keypad -", key(vexa_key::keypad_subtract, kCtrl), false, font_down, 1, false},
      {"Ctrl Shift -", ctrl_char('-', kShift), false, {"change channel_window_height -5 min 10"}, 1, false},
      {"Ctrl 0", ctrl_char('0'), true, {"popup 10"}, 1, false},
      {"Ctrl 3", ctrl_char('3'), true, {"popup 3"}, 1, false},
      {"Ctrl 3 logged out", ctrl_char('3'), false, {}, 1, false},
      {"Ctrl Shift 1", ctrl_char('1', kShift), true, {"toggle automap_display"}, 1, false},
      {"Ctrl Shift 2", ctrl_char('2', kShift), false, {"toggle group_status_display"}, 1, false},
      {"Ctrl Shift 5", ctrl_char('5', kShift), true, {"toggle exp_display"}, 1, false},
      {"Ctrl Shift 6", ctrl_char('6', kShift), true, {}, 1, false},
      {"Ctrl Shift 7", ctrl_char('7', kShift), true, {"toggle fkey_button_display"}, 1, false},
      {"Ctrl Shift 9", ctrl_char('9', kShift), true, {"toggle mw_scrollbar_enable"}, 1, false},
      {"Ctrl Shift 0", ctrl_char('0', kShift), true, {}, 1, false},
      {"Ctrl P", ctrl_char('P'), false, {"toggle hpbar_enable"}, 1, false},
      {"Ctrl Shift P", ctrl_char('P', kShift), false, {"toggle hpbar_enable"}, 1, false},
      {"Ctrl M", ctrl_char('M'), false, {"toggle automap_display"}, 1, false},
      {"Ctrl F", ctrl_char('F'), false, {"find"}, 1, false},
      {"Ctrl D", ctrl_char('D'), false, {"send 03", "unlock"}, 1, true},
      {"Ctrl K", ctrl_char('K'), false, {}, 1, true},
      {"Ctrl \\", ctrl_char('\\'), false, {"send 1A", "unlock"}, 1, true},
      {"Ctrl S", ctrl_char('S'), false, {"lock"}, 1, false},
      {"Ctrl Z", ctrl_char('Z'), false, {"lock"}, 1, false},
      {"Ctrl [", ctrl_char('['), false, {"zoom -1"}, 1, false},
      {"Ctrl Shift [", ctrl_char('[', kShift), false, {"change input_height -12 min 24"}, 1, false},
      {"Ctrl ]", ctrl_char(']'), false, {"zoom 1"}, 1, false},
      {"Ctrl Shift ]", ctrl_char(']', kShift), false, {"change input_height 12"}, 1, false},
      // Ctrl means Control: Alt (often reported as Meta) never breaks.
      {"Alt C", character('C', kAlt), true, {}, 0, false},
      {"Alt D", character('D', kAlt), true, {}, 0, false},
      {"Ctrl A", ctrl_char('A'), false, {}, 0, false},
  });
}

// Every key that moves up locks the display first, but Page Down on its own does not. Adding Shift
// to Ctrl turns a page move into a two-line step.
TEST(TolvikCommandLineEditor, ScrollingKeys) {
  run_cases({
      {"Page Up", key(vexa_key::page_up), false, {"lock", "page_up"}, 1, false},
      {"Ctrl Page Up", key(vexa_key::page_up, kCtrl), false, {"lock", "page_up"}, 1, false},
      {"Ctrl Shift Page Up", key(vexa_key::page_up, kCtrl | kShift), false, {"lock", "scroll_up 2"}, 1, false},
      {"Page Down", key(vexa_key::page_down), false, {"page_down"}, 1, false},
      {"Ctrl Shift Page Down", key(vexa_key::page_down, kCtrl | kShift), false, {"lock", "scroll_down 2"}, 1,
       false},
      {"Ctrl Up", key(vexa_key::up, kCtrl), false, {"lock", "page_up"}, 1, false},
      {"Ctrl Shift Up", key(vexa_key::up, kCtrl | kShift), false, {"lock", "scroll_up 2"}, 1, false},
      {"Ctrl Down", key(vexa_key::down, kCtrl), false, {"lock", "page_down"}, 1, false},
      {"Ctrl Shift Down", key(vexa_key::down, kCtrl | kShift), false, {"lock", "scroll_down 2"}, 1, false},
  });
}

// The reading keys speak and leave the line, its history and the focus be.
TEST(TolvikCommandLineEditor, ReadingKeys) {
  // Alt 5 and Ctrl Space are not taken. Ctrl Tab and Ctrl Shift Tab move between channel tabs in
  // opposite directions.
  run_cases({
      {"Alt Up", key(vexa_key::up, kAlt), false, {"read previous line"}, 1, false},
      {"Alt Down", key(vexa_key::down, kAlt), true, {"read next line"}, 1, false},
      {"Alt End", key(vexa_key::end, kAlt), false, {"read newest line"}, 1, false},
      {"Alt 1", character('1', kAlt), true, {"read vitals"}, 1, false},
      {"Alt 2", character('2', kAlt), true, {"read enemy"}, 1, false},
      {"Alt 3", character('3', kAlt), false, {"read area"}, 1, false},
      {"Alt 4", character('4', kAlt), false, {"read lag"}, 1, false},
      {"Alt 5", character('5', kAlt), false, {}, 0, false},
      {"Ctrl Shift Space", ctrl_char(' ', kShift), false, {"read silence"}, 1, false},
      {"Ctrl Space", ctrl_char(' '), false, {}, 0, false},
      {"Ctrl Tab", key(vexa_key::tab, kCtrl), true, {"channel tab 1"}, 1, false},
      {"Ctrl Shift Tab", key(vexa_key::tab, kCtrl | kShift), true, {"channel tab -1"}, 1, false},
  });
  // With Alt the arrows no longer walk the history.
  input_line_rig rig;
  // With "north" in the history, Alt Up leaves the line empty. A plain Up then recalls "north".
  rig.editor.history().insert(L"north");
  rig.editor.key_down(key(vexa_key::up, kAlt));
  EXPECT_EQ(rig.line.value, L"");
  rig.editor.key_down(key(vexa_key::up));
  EXPECT_EQ(rig.line.value, L"north");
}

// While logged in, function keys become named macros. Ctrl takes precedence over Shift (Ctrl Shift
// F5 gives cf05), and Alt Shift counts as Shift (sf02). Alt F4 is not taken, and neither is any
// function key while logged out.
TEST(TolvikCommandLineEditor, FunctionKeysWhileLoggedIn) {
  run_cases({
      {"F1", key(vexa_key::f1), true, {"process f01", "unlock"}, 1, false},
      {"Shift F3", key(vexa_key::f3, kShift), true, {"process sf03", "unlock"}, 1, false},
      {"Ctrl F12", key(vexa_key::f12, kCtrl), true, {"process cf12", "unlock"}, 1, false},
      {"Ctrl Shift F5", key(vexa_key::f5, kCtrl | kShift), true, {"process cf05", "unlock"}, 1, false},
      {"Alt Shift F2", key(vexa_key::f2, kAlt | kShift), true, {"process sf02", "unlock"}, 1, false},
      {"Alt F4", key(vexa_key::f4, kAlt), true, {}, 0, false},
      {"F3 logged out", key(vexa_key::f3), false, {}, 0, false},
      {"Shift F3 logged out", key(vexa_key::f3, kShift), false, {}, 0, false},
  });
}

// While the main display is locked, a key the editor does not take still unlocks it. A modifier
// pressed on its own does nothing.
TEST(TolvikCommandLineEditor, OtherKeysUnlockUnlessScrollbackLockingIsOn) {
  run_cases({{"a while locked", character('A'), false, {"unlock"}, 0, false},
             {"F3 logged out while locked", key(vexa_key::f3), false, {"unlock"}, 0, false},
             {"Control alone", key(vexa_key::modifier, kCtrl), false, {}, 0, false},
             {"Alt alone", key(vexa_key::modifier, kAlt), false, {}, 0, false}},
            true);

  // With scrollback locking on, even an ordinary letter leaves the lock in place and reaches the
  // client as no call at all.
  input_line_rig rig;
  rig.client.main_locked = true;
  rig.client.locking_scrollback = true;
  EXPECT_EQ(rig.editor.key_down(character('A')), 0);
  EXPECT_TRUE(rig.client.calls.empty());
  EXPECT_TRUE(rig.client.main_locked);
}

// Inheriting the rig lets these tests use line, client and keys directly. One rig lasts for the
// whole test.
class TolvikEditor : public ::testing::Test, protected input_line_rig {};

// The anchor at 4 and the caret at the end (9) select "sword". Ctrl C copies it, keeps the text,
// drops the selection and leaves the caret at 9.
TEST_F(TolvikEditor, CtrlCCopiesTheSelectionInTheLine) {
  line.set_text(L"get sword");
  line.anchor = 4;
  EXPECT_EQ(keys.press(ctrl_char('C')), 1);
  EXPECT_EQ(client.calls, calls{"clipboard sword"});
  EXPECT_EQ(line.value, L"get sword");
  EXPECT_FALSE(line.has_selection());
  EXPECT_EQ(line.caret_at, 9);
}

// With nothing selected in the line, the first Ctrl C clears the line and the display's selection.
// The second, now on an empty line, sends code 03 and unlocks.
TEST_F(TolvikEditor, CtrlCWithoutASelectionClearsTheLineThenBreaksOrClearsTheDisplaySelection) {
  line.set_text(L"get sword");
  client.main_selection = true;
  keys.press(ctrl_char('C'));
  EXPECT_EQ(line.value, L"");
  EXPECT_EQ(client.calls, calls{"clear_main_selection"});

  client.clear_calls();
  keys.press(ctrl_char('C'));
  EXPECT_EQ(client.calls, (calls{"send 03", "unlock"}));
}

// Three downs of Ctrl P followed by one up toggle only once. Every repeated down of Ctrl Page Up
// locks and pages again.
TEST_F(TolvikEditor, HeldControlKeysActOnceExceptScrolling) {
  for (int i = 0; i < 3; ++i) keys.down(ctrl_char('P'));
  keys.up(ctrl_char('P'));
  EXPECT_EQ(client.calls, calls{"toggle hpbar_enable"});

  client.clear_calls();
  for (int i = 0; i < 2; ++i) keys.down(key(vexa_key::page_up, kCtrl));
  EXPECT_EQ(client.calls, (calls{"lock", "page_up", "lock", "page_up"}));
}

TEST_F(TolvikEditor, EscapeAndCtrlQReleaseTheDisplays) {
  struct state_case {
    const char* name;
    vexa_key_event key;
    bool main_locked;
    bool channel_following;
    calls expected;
    bool line_cleared;
  };
  const state_case cases[] = {
      {"Escape, main locked", key(vexa_key::escape), true, false, {"unlock"}, false},
      {"Escape, all following", key(vexa_key::escape), false, true,
       {"clear_main_selection", "clear_channel_selection"}, true},
      {"Escape, channel locked", key(vexa_key::escape), false, false, {"unlock_channel"}, false},
      {"Ctrl Escape", key(vexa_key::escape, kCtrl), true, true, {"unlock"}, false},
      {"Ctrl Q, main locked", ctrl_char('Q'), true, false, {"unlock"}, false},
      {"Ctrl Q, channel locked", ctrl_char('Q'), false, false, {"unlock_channel"}, false},
      {"Ctrl Q, all following", ctrl_char('Q'), false, true, {}, false},
  };
  // The line, the recorded calls and both display states are reset for each case, because the
  // fixture's rig is shared.
  for (const state_case& c : cases) {
    line.set_text(L"look");
    client.clear_calls();
    client.main_locked = c.main_locked;
    client.channel_following = c.channel_following;
    EXPECT_EQ(keys.press(c.key), 1) << c.name;
    EXPECT_EQ(client.calls, c.expected) << c.name;
    EXPECT_EQ(line.value, c.line_cleared ? L"" : L"look") << c.name;
  }
}

// Entering a line unlocks the display once, before the first line is processed. Even an empty line
// is processed with echo.
TEST_F(TolvikEditor, EnteredLinesUnlockTheDisplayFirst) {
  client.main_locked = true;
  keys.enter(L"");
  keys.enter(L"look");
  EXPECT_EQ(client.calls, (calls{"unlock", "process  (echo)", "process look (echo)"}));
}

}  // namespace
