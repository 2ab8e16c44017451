/*
 * Tests a command history whose slots lie around its stored commands and which keeps one set of
 * commands and one position per history name.
 */
#include <gtest/gtest.h>

#include "display/vexa_command_history.h"

TEST(CommandHistory, SlotsAroundTheEnteredCommands) {
  // With room for 3 commands there are 5 slots: slots 0 and 1 stay empty, entries start at slot 2,
  // and indexes outside 0 to 4 read as empty and ignore writes.
  vexa_command_history history(3);
  EXPECT_EQ(history.current_name(), "default");
  EXPECT_EQ(history.slot_count(), 5);
  EXPECT_EQ(history.position(), 1);
  for (const wchar_t* command : {L"a", L"b", L"c", L"d"}) history.insert(command);
  // Newest first from slot 2; the oldest fell off the end.
  EXPECT_EQ(history.slot(0), L"");
  EXPECT_EQ(history.slot(1), L"");
  EXPECT_EQ(history.slot(2), L"d");
  EXPECT_EQ(history.slot(3), L"c");
  EXPECT_EQ(history.slot(4), L"b");
  EXPECT_EQ(history.slot(5), L"");
  EXPECT_EQ(history.slot(-1), L"");
  history.set_slot(5, L"lost");
  EXPECT_EQ(history.slot(5), L"");
}

TEST(CommandHistory, EachNamedHistoryKeepsItsCommandsAndPosition) {
  vexa_command_history history(100);
  EXPECT_EQ(history.slot_count(), 102);
  // Switching names keeps each history's commands and position. A new name starts empty at
  // position 1, and a null name selects "default".
  history.use_history("disconnected");
  history.insert(L"connect");
  history.set_position(2);
  history.use_history("logged_in");
  EXPECT_EQ(history.slot(2), L"");
  EXPECT_EQ(history.position(), 1);
  history.insert(L"look");
  history.use_history(nullptr);
  EXPECT_EQ(history.current_name(), "default");
  EXPECT_EQ(history.slot(2), L"");
  history.use_history("disconnected");
  EXPECT_EQ(history.slot(2), L"connect");
  EXPECT_EQ(history.position(), 2);
  history.use_history("logged_in");
  EXPECT_EQ(history.slot(2), L"look");
}
