/*
 * Turns input-line keys into calls on the actions interface: walking, scrollback locking and
 * scrolling, function-key commands, readouts, setting toggles and clipboard copying. handle_key
 * gives Ctrl shortcuts the first try, then Escape, arrow and page keys, then function keys. Every
 * key it doesn't claim goes on to the editor, after a locked main display is released unless the
 * locking_scrollback_enable setting is on.
 */
#include "display/tolvik_command_line_editor.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdio>

namespace {

const char* const kWalkCommands[] = {"northwest", "north", "northeast", "west",     "east", "southwest",
                                     "south",     "southeast", "scan -tv", "down", "up"};

// Ctrl+Shift+1 ... 9: the panes they show or hide; 6 has none.
const char* const kShiftDigitSettings[] = {"automap_display", "group_status_display", "hpbar_enable",
                                           "enemy_hpbar_enable", "exp_display", nullptr,
                                           "fkey_button_display", "popup_display", "mw_scrollbar_enable"};

}  // namespace

// The clipboard reader captures actions by reference, so the actions object must outlive this
// editor.
tolvik_command_line_editor::tolvik_command_line_editor(vexa_line_editor& editor,
                                                       tolvik_command_line_actions& actions)
    : vexa_command_line_keys(editor, kHistorySize,
                             [&actions](std::wstring& out) { return actions.get_clipboard(out); }),
      actions_(actions) {
  // History starts under the "disconnected" name with connect already in it.
  use_history("disconnected");
  history().insert(L"connect");
}

void tolvik_command_line_editor::unlock_if_locked() {
  if (actions_.main_display_locked()) actions_.unlock_main_display();
}

void tolvik_command_line_editor::line_entered(const char* text) {
  unlock_if_locked();
  actions_.process_command(text, 1);
}

int tolvik_command_line_editor::walk_key(int direction, int repeat) {
  // Directions 1 to 11 index kWalkCommands from 1: 1 is northwest, 9 is "scan -tv" and 11 is up.
  if (direction < 1 || direction > 11) return 0;
  // Holding a key moves once.
  if (repeat) return 1;
  unlock_if_locked();
  actions_.process_command(kWalkCommands[direction - 1], 1);
  return 1;
}

int tolvik_command_line_editor::wheel_scroll(int notches) {
  // Only the sign counts, so any number of notches scrolls three lines. Zero notches does nothing
  // but is still claimed.
  if (notches < 0) {
    actions_.lock_main_display();
    actions_.scroll_main_display_up(3);
  } else if (notches > 0) {
    actions_.lock_main_display();
    actions_.scroll_main_display_down(3);
  }
  return 1;
}

int tolvik_command_line_editor::handle_key(const vexa_key_event& key) {
  // Not a key of its own: it must not release the scroll lock before the
  // key it goes with (Ctrl+Shift+Up, Alt+Up) is pressed.
  if (key.key == vexa_key::modifier) return 0;
  // A Ctrl key that control_key leaves unclaimed goes on to the switch below.
  if (key.control && control_key(key)) return 1;
  const bool ctrl_shift = key.control && key.shift;
  switch (key.key) {
    case vexa_key::escape:
      escape();
      return 1;
    case vexa_key::up:
    case vexa_key::down:
      if (!key.control) break;
      actions_.lock_main_display();
      if (key.key == vexa_key::up) {
        key.shift ? actions_.scroll_main_display_up(2) : actions_.page_main_display_up();
      } else {
        key.shift ? actions_.scroll_main_display_down(2) : actions_.page_main_display_down();
      }
      return 1;
    case vexa_key::page_up:
      actions_.lock_main_display();
      // Page Up locks first whatever the modifiers, and Ctrl+Shift moves two lines instead of a
      // page.
      ctrl_shift ? actions_.scroll_main_display_up(2) : actions_.page_main_display_up();
      return 1;
    case vexa_key::page_down:
      // Paging down to the end releases the lock by itself.
      if (ctrl_shift) {
        actions_.lock_main_display();
        actions_.scroll_main_display_down(2);
      } else {
        actions_.page_main_display_down();
      }
      return 1;
    default:
      if (function_key(key)) return 1;
      break;
  }
  if (actions_.main_display_locked() && !actions_.setting_enabled("locking_scrollback_enable")) {
    actions_.unlock_main_display();
  }
  return 0;
}

int tolvik_command_line_editor::function_key(const vexa_key_event& key) {
  const int number = key.function_key_number();
  // Keys without a function-key number, and all function keys while logged out, are left to
  // others.
  if (!number || !actions_.logged_in()) return 0;
  if (key.alt && !key.control && !key.shift) return 0;
  // Ctrl wins over Shift: Ctrl+F3 sends "cf03", Shift+F12 sends "sf12" and plain F1 sends "f01",
  // all without echo.
  const char* prefix = key.control ? "c" : key.shift ? "s" : "";
  char command[8];
  std::snprintf(command, sizeof command, "%sf%02d", prefix, number);
  actions_.process_command(command, 0);
  actions_.unlock_main_display();
  return 1;
}

void tolvik_command_line_editor::escape() {
  // Escape undoes one level per press. It first releases the main display lock. With the channel
  // display following, it clears the input text and both selections. Otherwise it unlocks the
  // channel display.
  if (actions_.main_display_locked()) {
    actions_.unlock_main_display();
  } else if (actions_.channel_display_following()) {
    editor().clear();
    actions_.clear_main_display_selection();
    actions_.clear_channel_display_selection();
  } else {
    actions_.unlock_channel_display();
  }
}

// Alt and an arrow, End or a digit: the review cursor and the readouts.
int tolvik_command_line_editor::alt_key(const vexa_key_event& key) {
  if (key.shift) return 0;
  switch (key.key) {
    case vexa_key::up:
      actions_.reading_key(tolvik_reading_key::previous_line);
      return 1;
    case vexa_key::down:
      actions_.reading_key(tolvik_reading_key::next_line);
      return 1;
    case vexa_key::end:
      actions_.reading_key(tolvik_reading_key::newest_line);
      return 1;
    default:
      break;
  }
  static const tolvik_reading_key kDigitReadouts[] = {tolvik_reading_key::vitals, tolvik_reading_key::enemy,
                                                      tolvik_reading_key::area, tolvik_reading_key::lag};
  if (key.key != vexa_key::character || key.code < '1' || key.code > '4') return 0;
  // Alt+1 to Alt+4 read vitals, enemy, area and lag, in that order.
  actions_.reading_key(kDigitReadouts[key.code - '1']);
  return 1;
}

int tolvik_command_line_editor::control_key(const vexa_key_event& key) {
  const bool shift = key.shift;
  if (key.key == vexa_key::tab) {
    actions_.step_channel_tab(shift ? -1 : 1);
    return 1;
  }
  if (shift && key.is_character(' ')) {
    actions_.reading_key(tolvik_reading_key::silence);
    return 1;
  }
  // Shifted, this grows the channel window by 5, up to 80. Unshifted, it enlarges the shared font
  // by a point.
  if (key.key == vexa_key::keypad_add || key.is_character('+') || key.is_character('=')) {
    if (shift) {
      actions_.change_setting("channel_window_height", 5, INT_MIN, 80);
    } else {
      actions_.step_shared_font_size(1, 3);
      actions_.unlock_main_display();
    }
    return 1;
  }
  // Shifted, this shrinks the channel window by 5, to no less than 10. Unshifted, it makes the
  // font a point smaller, keeping it at 3 or more.
  if (key.key == vexa_key::keypad_subtract || key.is_character('-') || key.is_character('_')) {
    if (shift) {
      actions_.change_setting("channel_window_height", -5, 10, INT_MAX);
    } else {
      actions_.step_shared_font_size(-1, 3);
      actions_.unlock_main_display();
    }
    return 1;
  }
  if (key.key != vexa_key::character) return 0;
  if (key.code >= '0' && key.code <= '9') return digit_key(key.code - '0', shift);
  switch (key.code) {
    case 'P':
      actions_.toggle_setting("hpbar_enable");
      return 1;
    case 'M':
      actions_.toggle_setting("automap_display");
      return 1;
    case 'F':
      actions_.open_find();
      return 1;
    case 'C':
      copy_or_break();
      return 1;
    case 'D':
      editor().clear();
      // Clears the line and sends the same break byte that Ctrl+C sends when nothing is selected.
      send_break("\x03");
      return 1;
    case 'K':
      editor().clear();
      return 1;
    case '\\':
      editor().clear();
      send_break("\x1A");
      return 1;
    case 'Q':
      // Releases the main display lock if it is set, and otherwise unlocks a channel display that
      // has stopped following.
      if (actions_.main_display_locked()) {
        actions_.unlock_main_display();
      } else if (!actions_.channel_display_following()) {
        actions_.unlock_channel_display();
      }
      return 1;
    case 'S':
    case 'Z':
      actions_.lock_main_display();
      return 1;
    case 'V':
      manual_clipboard_paste();
      return 1;
    case '[':
      if (shift) {
        // Shift+[ shrinks the input line by 12, to no less than 24. Shift+] grows it by 12 without
        // limit.
        actions_.change_setting("input_height", -12, 24, INT_MAX);
      } else {
        actions_.step_automap_zoom(-1);
      }
      return 1;
    case ']':
      if (shift) {
        actions_.change_setting("input_height", 12, INT_MIN, INT_MAX);
      } else {
        actions_.step_automap_zoom(1);
      }
      return 1;
    default:
      return 0;
  }
}

int tolvik_command_line_editor::digit_key(int digit, bool shift) {
  // Ctrl+1 to Ctrl+9 toggle popups 1 to 9 and Ctrl+0 toggles popup 10, only while logged in.
  if (!shift) {
    if (actions_.logged_in()) actions_.toggle_popup_window(digit == 0 ? 10 : digit);
  } else if (digit >= 1 && kShiftDigitSettings[digit - 1]) {
    actions_.toggle_setting(kShiftDigitSettings[digit - 1]);
  }
  return 1;
}

void tolvik_command_line_editor::copy_or_break() {
  vexa_line_editor& line = editor();
  if (line.has_selection()) {
    long from = 0;
    long to = 0;
    line.selection(from, to);
    const std::wstring text = line.text();
    // The selection ends may come in either order: from 7 and to 3 copy 4 characters starting at
    // index 3. The start is clamped into the text, and substr trims a length that runs past the
    // end.
    const size_t first = std::min(static_cast<size_t>(std::max(std::min(from, to), 0L)), text.size());
    actions_.set_clipboard(text.substr(first, static_cast<size_t>(std::abs(to - from))));
    // The copied text is removed from the line and the caret stays in place.
    line.remove_selection_keep_caret();
    return;
  }
  // Without an input selection the line is always cleared. The break byte goes out only when the
  // main display has no selection to clear.
  line.clear();
  if (actions_.main_display_has_selection()) {
    actions_.clear_main_display_selection();
  } else {
    send_break("\x03");
  }
}

void tolvik_command_line_editor::send_break(const char* byte) {
  actions_.send_command(byte);
  actions_.unlock_main_display();
}
