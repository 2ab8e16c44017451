/*
 * Checks keyboard, wheel and paste handling of the command-line editor through input_line_rig. The
 * rig's fake line editor holds the text, caret and selection, and its recording client logs each
 * action as a string such as "process look (echo)". keys.press, keys.down and mouse_wheel return 1
 * when the editor consumes the event and 0 when it leaves it to the control. The cases cover
 * per-state histories, recall while editing, push-through, hidden input, multi-line editing,
 * keypad walking and scrolling of the main display.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/tolvik_command_line_editor.h"
#include "tests/display/input_line_fakes.h"
#include "tests/support/log_capture.h"

namespace {

using calls = std::vector<std::string>;

class CommandLineKeys : public ::testing::Test, protected input_line_rig {
 protected:
  // Up until the line stops changing; every line shown on the way.
  std::vector<std::wstring> browse_up(int steps) {
    std::vector<std::wstring> shown;
    for (int i = 0; i < steps; ++i) {
      keys.press(key(vexa_key::up));
      shown.push_back(line.value);
    }
    return shown;
  }
};

TEST_F(CommandLineKeys, UpOnANewClientRecallsConnect) {
  // A new rig's history already holds "connect"; recalling it puts the caret at its end, position
  // 7.
  EXPECT_EQ(keys.press(key(vexa_key::up)), 1);
  EXPECT_EQ(line.value, L"connect");
  EXPECT_EQ(line.caret_at, 7);
  // Nothing older: the line stays.
  EXPECT_EQ(keys.press(key(vexa_key::up)), 1);
  EXPECT_EQ(line.value, L"connect");
}

TEST_F(CommandLineKeys, EachConnectionStateKeepsItsOwnHistory) {
  keys.enter(L"connect");
  editor.use_history("connected");
  editor.use_history("logged_in");
  keys.enter(L"look");
  keys.enter(L"say hi");
  // The logged_in history holds only its own two commands, so the third Up finds nothing older and
  // repeats the oldest.
  EXPECT_EQ(browse_up(3), (std::vector<std::wstring>{L"say hi", L"look", L"look"}));

  editor.use_history("disconnected");
  line.clear();
  EXPECT_EQ(browse_up(2), (std::vector<std::wstring>{L"connect", L"connect"}));

  // Back in the game, the browsing goes on where it stood.
  editor.use_history("logged_in");
  // The three Ups left logged_in on its oldest entry, so one Down lands on the newer "say hi".
  keys.press(key(vexa_key::down));
  EXPECT_EQ(line.value, L"say hi");
}

TEST_F(CommandLineKeys, TheSameCommandTwiceIsStoredOnce) {
  // A repeat of the newest command is not added again, so the second Up goes straight to connect.
  keys.enter(L"look");
  keys.enter(L"look");
  EXPECT_EQ(browse_up(2), (std::vector<std::wstring>{L"look", L"connect"}));
}

TEST_F(CommandLineKeys, LinesTooLongForTheHistoryAreSentButNotStored) {
  // A line exactly kMaxHistoryLineBytes long is already too long to store. The whole line is still
  // sent as "process <line> (echo)", whose fixed part is measured from that string with the line
  // left empty.
  const std::wstring long_line(vexa_command_line_keys::kMaxHistoryLineBytes, L'x');
  line.set_text(long_line);
  keys.press(key(vexa_key::enter));
  ASSERT_EQ(client.calls.size(), 1u);
  EXPECT_EQ(client.calls[0].size(), std::string("process  (echo)").size() + long_line.size());
  EXPECT_EQ(browse_up(1), (std::vector<std::wstring>{L"connect"}));
}

TEST(CommandLineHiddenInput, EntryStoresNothingAndAlwaysClearsTheLine) {
  // Runs with push-through off and on. Either way the hidden entry is sent, wiped from the line
  // with no selection left, and kept out of the history. Only after clear_hidden_input does
  // push-through keep the sent line.
  for (int pushthrough : {0, 1}) {
    SCOPED_TRACE(pushthrough ? "with push-through" : "without push-through");
    input_line_rig rig;
    fake_line_editor& line = rig.line;
    recording_actions& client = rig.client;
    tolvik_command_line_editor& editor = rig.editor;
    keyboard& keys = rig.keys;
    editor.set_pushthrough(pushthrough);
    editor.set_hidden_input();
    EXPECT_EQ(line.hidden_colors, 1);
    keys.enter(L"secret");
    EXPECT_EQ(client.calls, calls{"process secret (echo)"});
    EXPECT_EQ(line.value, L"") << "a password must not stay in the line, selected or not";
    EXPECT_FALSE(line.has_selection());
    EXPECT_EQ(line.hidden_colors, 1);
    keys.press(key(vexa_key::up));
    EXPECT_EQ(line.value, L"connect") << "the newest entry is the one before the secret";

    editor.clear_hidden_input();
    EXPECT_EQ(line.hidden_colors, 0);
    keys.enter(L"look");
    EXPECT_EQ(line.value, pushthrough ? L"look" : L"");
    line.clear();
    keys.press(key(vexa_key::up));
    EXPECT_EQ(line.value, L"look");
  }
}

TEST_F(CommandLineKeys, UpThenDownBringsBackTheEditedLine) {
  // An unsent edited line is kept while browsing; Down brings it back with the caret at its end,
  // position 8.
  keys.type(L"kill orc");
  keys.press(key(vexa_key::up));
  EXPECT_EQ(line.value, L"connect");
  keys.press(key(vexa_key::down));
  EXPECT_EQ(line.value, L"kill orc");
  EXPECT_EQ(line.caret_at, 8);
  // Below the line being edited lies the empty slot.
  keys.press(key(vexa_key::down));
  EXPECT_EQ(line.value, L"");
}

TEST_F(CommandLineKeys, CtrlEnterBreaksTheLineAndUpDownMoveInsideItFirst) {
  keys.type(L"say one");
  // Ctrl+Enter inserts a newline instead of sending the line.
  EXPECT_EQ(keys.press(key(vexa_key::enter, kCtrl)), 1);
  keys.type(L"two");
  EXPECT_EQ(line.value, L"say one\ntwo");
  EXPECT_TRUE(client.calls.empty());

  // In "say one\ntwo" the newline is at 7 and the text ends at 11. From 5, Down goes to 8, the
  // start of "two"; Up goes to 7, the end of "say one"; Up again goes to 0; Down goes to 8; and
  // Down on the last line goes to 11.
  line.set_caret(5);
  struct step {
    vexa_key key;
    long caret;
  };
  for (const step s : {step{vexa_key::down, 8}, step{vexa_key::up, 7}, step{vexa_key::up, 0},
                       step{vexa_key::down, 8}, step{vexa_key::down, 11}}) {
    keys.press(key(s.key));
    EXPECT_EQ(line.caret_at, s.caret);
    EXPECT_EQ(line.value, L"say one\ntwo");
  }
  // At the end, Up reaches the history.
  keys.press(key(vexa_key::up));
  EXPECT_EQ(line.value, L"connect");
  keys.press(key(vexa_key::enter));
  EXPECT_EQ(client.calls, calls{"process connect (echo)"});
}

TEST_F(CommandLineKeys, PushThroughKeepsTheSentLineSelected) {
  // With push-through the sent line stays, fully selected, so the next keystroke replaces it.
  editor.set_pushthrough(1);
  keys.enter(L"look");
  EXPECT_EQ(line.value, L"look");
  EXPECT_TRUE(line.all_selected());
  // Typing replaces it.
  keys.type(L"s");
  EXPECT_EQ(line.value, L"s");
  line.clear();
  for (const wchar_t* command : {L"north", L"score"}) keys.enter(command);
  EXPECT_TRUE(line.all_selected());

  // Up shows the command before the one sent, and only that.
  EXPECT_EQ(keys.press(key(vexa_key::up)), 1);
  EXPECT_EQ(line.value, L"north");
  EXPECT_FALSE(line.has_selection());

  // Entering score again adds nothing. Plain Up would skip to north, but Shift+Up takes a single
  // step and shows score itself.
  keys.enter(L"score");
  EXPECT_EQ(keys.press(key(vexa_key::up, kShift)), 1);
  EXPECT_EQ(line.value, L"score") << "Shift+Up steps once";

  keys.enter(L"score");
  // Home on a selected push-through line is consumed: it drops the selection and puts the caret at
  // 0 without changing the text.
  EXPECT_EQ(keys.press(key(vexa_key::home)), 1);
  EXPECT_EQ(line.value, L"score");
  EXPECT_FALSE(line.has_selection());
  EXPECT_EQ(line.caret_at, 0);
}

TEST_F(CommandLineKeys, NavigationAtTheEdgesIsConsumed) {
  struct guard {
    const char* name;
    vexa_key key;
    long caret;
    bool select;
    int consumed;
  };
  line.set_text(L"abc");
  // In these cases a key is consumed only where it has nothing to do: at position 0 for Backspace,
  // Left and keypad Home, and at the end for End, Right and keypad End. A selection or an inner
  // caret lets the key through.
  const guard guards[] = {
      {"Backspace at 0", vexa_key::backspace, 0, false, 1},
      {"Backspace inside", vexa_key::backspace, 2, false, 0},
      {"Backspace at 0 with a selection", vexa_key::backspace, 0, true, 0},
      {"End at the end", vexa_key::end, 3, false, 1},
      {"Right at the end", vexa_key::right, 3, false, 1},
      {"keypad End at the end", vexa_key::keypad_end, 3, false, 1},
      {"Right at the end with a selection", vexa_key::right, 3, true, 0},
      {"Left at 0", vexa_key::left, 0, false, 1},
      {"keypad Home at 0", vexa_key::keypad_home, 0, false, 1},
      {"Home inside", vexa_key::home, 1, false, 0},
  };
  for (const guard& g : guards) {
    line.set_caret(g.caret);
    // A selection is made by moving the anchor off the caret: to 2 when the caret is at 0, to 1
    // otherwise.
    if (g.select) line.anchor = g.caret == 0 ? 2 : 1;
    EXPECT_EQ(keys.press(key(g.key)), g.consumed) << g.name;
  }
}

class KeypadWalking : public CommandLineKeys {
 protected:
  // Every KeypadWalking case starts with keypad walking switched on.
  void SetUp() override { editor.set_keypad_walking(1); }
};

TEST_F(KeypadWalking, EachKeypadKeySendsItsDirection) {
  struct walk {
    vexa_key key;
    const char* command;
  };
  // The keypad keys map to the eight compass directions, Clear to "scan -tv", minus to down and
  // plus to up, each sent with echo.
  const walk walks[] = {
      {vexa_key::keypad_home, "northwest"}, {vexa_key::keypad_up, "north"},
      {vexa_key::keypad_page_up, "northeast"}, {vexa_key::keypad_left, "west"},
      {vexa_key::keypad_right, "east"},      {vexa_key::keypad_end, "southwest"},
      {vexa_key::keypad_down, "south"},      {vexa_key::keypad_page_down, "southeast"},
      {vexa_key::keypad_clear, "scan -tv"},  {vexa_key::keypad_subtract, "down"},
      {vexa_key::keypad_add, "up"},
  };
  for (const walk& w : walks) {
    client.clear_calls();
    EXPECT_EQ(keys.press(key(w.key)), 1) << w.command;
    EXPECT_EQ(client.calls, calls{std::string("process ") + w.command + " (echo)"});
  }
}

TEST_F(KeypadWalking, HoldingAKeyWalksOnce) {
  const vexa_key_event eight = key(vexa_key::keypad_up);
  // Auto-repeat downs of a held key are all consumed but walk only once; after release, a new
  // press walks again.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(keys.down(eight), 1);
  keys.up(eight);
  EXPECT_EQ(client.calls, calls{"process north (echo)"});
  keys.press(eight);
  EXPECT_EQ(client.calls.size(), 2u);
}

TEST_F(KeypadWalking, RollingPressesOfDifferentKeysEachWalk) {
  const vexa_key_event eight = key(vexa_key::keypad_up);
  const vexa_key_event four = key(vexa_key::keypad_left);
  // Repeat is judged per key. 4 walks while 8 is held; 4's repeat after 8's release sends nothing;
  // and 8 pressed anew walks again, three commands in all.
  keys.down(eight);
  keys.down(four);  // 8 not yet released
  keys.up(eight);
  keys.down(four);  // 4's own repeat, after 8's release
  keys.up(four);
  keys.down(eight);
  EXPECT_EQ(client.calls, (calls{"process north (echo)", "process west (echo)", "process north (echo)"}));
}

TEST_F(KeypadWalking, ModifiersTypeTheKeyAndWalkingUnlocksTheDisplay) {
  // With Shift or Ctrl held, the keypad key is left to the control and nothing is sent.
  EXPECT_EQ(keys.press(key(vexa_key::keypad_up, kShift)), 0);
  EXPECT_EQ(keys.press(key(vexa_key::keypad_clear, kShift)), 0);
  EXPECT_TRUE(client.calls.empty());
  EXPECT_EQ(keys.press(key(vexa_key::keypad_up, kCtrl)), 0);

  // A locked main display is unlocked before the walk is sent.
  client.main_locked = true;
  client.clear_calls();
  keys.press(key(vexa_key::keypad_clear));
  EXPECT_EQ(client.calls, (calls{"unlock", "process scan -tv (echo)"}));

  // With walking off, plain keypad keys pass through to the control as well.
  editor.set_keypad_walking(0);
  client.clear_calls();
  EXPECT_EQ(keys.press(key(vexa_key::keypad_up)), 0);
  EXPECT_TRUE(client.calls.empty());
}

TEST_F(CommandLineKeys, WheelScrollsTheMainDisplayOnWholeNotches) {
  struct turn {
    int rotation;
    calls expected;
  };
  // A notch is a rotation equal to the delta, 120 here. Rotations of 120 and -120 each send lock
  // and then a scroll of 3. Two halves of -60 make one notch between them, the first sending
  // nothing though still consumed. 240 still yields a single lock and scroll_up 3.
  const turn turns[] = {
      {120, {"lock", "scroll_up 3"}}, {-120, {"lock", "scroll_down 3"}}, {-60, {}},
      {-60, {"lock", "scroll_down 3"}}, {240, {"lock", "scroll_up 3"}},
  };
  for (const turn& t : turns) {
    client.clear_calls();
    EXPECT_EQ(editor.mouse_wheel(t.rotation, 120), 1);
    EXPECT_EQ(client.calls, t.expected) << t.rotation;
  }
  // A zero delta counts as 1.
  client.clear_calls();
  editor.mouse_wheel(1, 0);
  EXPECT_EQ(client.calls, (calls{"lock", "scroll_up 3"}));
}

TEST(CommandLineKeysBase, LeavesUnhandledEventsToTheControl) {
  fake_line_editor line;
  // The base vexa_command_line_keys, built with a null third argument, consumes Up but leaves the
  // wheel and Ctrl+A to the control, and its manual paste leaves the line unchanged.
  vexa_command_line_keys keys(line, 10, nullptr);
  EXPECT_EQ(keys.mouse_wheel(120, 120), 0);
  EXPECT_EQ(keys.key_down(character('A', kCtrl)), 0);
  EXPECT_EQ(keys.key_down(key(vexa_key::up)), 1);
  line.set_text(L"x");
  keys.manual_clipboard_paste();
  EXPECT_EQ(line.value, L"x");
}

TEST_F(CommandLineKeys, PasteReplacesTheSelectionOrInsertsAtTheCaret) {
  log_capture log(2);
  client.clipboard = L"sword";
  line.set_text(L"get  now");
  // The caret at 4 sits between the two spaces of "get  now"; pasting "sword" moves it to 4 + 5 =
  // 9.
  line.set_caret(4);
  editor.paste_event();
  EXPECT_EQ(line.value, L"get sword now");
  EXPECT_EQ(line.caret_at, 9);
  EXPECT_TRUE(log.contains("vexa_command_line_input::pasteEvent()\n"));
  EXPECT_TRUE(log.contains("vexa_command_line_input::manual_clipboard_paste()\n"));

  line.anchor = 0;  // "get sword" selected
  // With the anchor at 0 and the caret at 9, Ctrl+V replaces the selection.
  EXPECT_EQ(keys.press(character('V', kCtrl)), 1);
  EXPECT_EQ(line.value, L"sword now");

  // With no text on the clipboard, Ctrl+V changes nothing.
  client.clipboard_has_text = false;
  keys.press(character('V', kCtrl));
  EXPECT_EQ(line.value, L"sword now");
}

}  // namespace
