/*
 * Decides which input-line events are consumed before the edit control sees them. key_down tries,
 * in order, the Alt hook, keypad walking, pushthrough, edge guards, Enter, the history arrows and
 * a Control-repeat filter, and leaves the rest to handle_key. Up and Down browse the history only
 * with the caret at the end; otherwise they move it between lines.
 */
#include "display/vexa_command_line_keys.h"

#include <algorithm>
#include <utility>

#include "core/utf8_wide.h"
#include "core/vexa_log.h"

namespace {

// Left and Right count as Home and End here, so navigation_guard and pushthrough_key treat them
// alike.
bool is_home(vexa_key k) { return k == vexa_key::home || k == vexa_key::left || k == vexa_key::keypad_home; }
bool is_end(vexa_key k) { return k == vexa_key::end || k == vexa_key::right || k == vexa_key::keypad_end; }

long text_length(const vexa_line_editor& editor) { return static_cast<long>(editor.text().size()); }

// Maps keypad keys to the walk_key direction numbers 1 to 11; any other key gives 0, which
// key_down takes as no walk.
int keypad_direction(vexa_key key) {
  static const std::pair<vexa_key, int> directions[] = {
      {vexa_key::keypad_home, 1}, {vexa_key::keypad_up, 2},         {vexa_key::keypad_page_up, 3},
      {vexa_key::keypad_left, 4}, {vexa_key::keypad_right, 5},      {vexa_key::keypad_end, 6},
      {vexa_key::keypad_down, 7}, {vexa_key::keypad_page_down, 8},  {vexa_key::keypad_clear, 9},
      {vexa_key::keypad_subtract, 10}, {vexa_key::keypad_add, 11},
  };
  for (const auto& d : directions) {
    if (d.first == key) return d.second;
  }
  return 0;
}

}  // namespace

vexa_command_line_keys::vexa_command_line_keys(vexa_line_editor& editor, int history_size,
                                               clipboard_reader read_clipboard)
    : editor_(editor), history_(history_size), read_clipboard_(std::move(read_clipboard)) {}

int vexa_command_line_keys::key_down(const vexa_key_event& key) {
  // Only the same key still held repeats: rolling presses of different keys
  // each count as new.
  const int repeat = key_is_down_ && last_key_.same_key(key);
  const int previous_ctrl = last_key_ctrl_;
  key_is_down_ = 1;
  last_key_ctrl_ = key.control;
  last_key_ = key;

  if (key.alt && !key.control && alt_key(key)) return 1;
  if (keypad_walking_ && !key.control && !key.shift) {
    const int direction = keypad_direction(key.key);
    if (direction && walk_key(direction, repeat)) return 1;
  }
  if (pushthrough_ && pushthrough_key(key)) return 1;
  if (navigation_guard(key)) return 1;

  if (key.key == vexa_key::enter || key.key == vexa_key::keypad_enter) {
    if (key.control) {
      editor_.replace_selection(L"\n");
    } else {
      enter_line();
    }
    return 1;
  }
  if (key.key == vexa_key::up && !key.control) {
    history_up();
    return 1;
  }
  if (key.key == vexa_key::down && !key.control) {
    history_down();
    return 1;
  }
  // Auto-repeat of a held Control chord is swallowed, except for Backspace, the arrows and the
  // page keys, which go on to handle_key.
  if (key.control && repeat && previous_ctrl) {
    switch (key.key) {
      case vexa_key::backspace:
      case vexa_key::up:
      case vexa_key::down:
      case vexa_key::page_up:
      case vexa_key::page_down:
        break;
      default:
        return 1;
    }
  }
  return handle_key(key);
}

void vexa_command_line_keys::key_up(const vexa_key_event& key) {
  // The release of a key let go earlier leaves the one still held down.
  if (last_key_.same_key(key)) key_is_down_ = 0;
}

bool vexa_command_line_keys::whole_text_selected() const {
  const long length = text_length(editor_);
  long from = 0;
  long to = 0;
  editor_.selection(from, to);
  return length > 0 && from == 0 && to == length;
}

// Acts only while the whole line is selected, as enter_line leaves it in pushthrough mode; Home or
// Left then puts the caret at the start.
int vexa_command_line_keys::pushthrough_key(const vexa_key_event& key) {
  if (!whole_text_selected()) return 0;
  if (is_home(key.key)) {
    editor_.set_caret(0);
    return 1;
  }
  if (key.key == vexa_key::up && !key.control) {
    // The line shown is the newest entry: the first step only reaches it.
    editor_.set_caret(text_length(editor_));
    history_up();
    // With Shift held, only the first step is taken and the newest entry stays shown; without
    // Shift, the next older entry appears.
    if (!key.shift) history_up();
    return 1;
  }
  return 0;
}

// Returns 1 to swallow a key at the edge of the text: Backspace at 0 and End or Right at the end,
// only when nothing is selected, and Home or Left at 0 whatever is selected.
int vexa_command_line_keys::navigation_guard(const vexa_key_event& key) const {
  const long caret = editor_.caret();
  const bool selected = editor_.has_selection();
  if (key.key == vexa_key::backspace) return caret == 0 && !selected;
  if (is_end(key.key)) return caret == text_length(editor_) && !selected;
  if (is_home(key.key)) return caret == 0;
  return 0;
}

void vexa_command_line_keys::enter_line() {
  const std::wstring wide = editor_.text();
  const std::string text = wide_to_utf8(wide, kMaxLineBytes);
  // A line is remembered only when it is non-empty, under 10000 bytes and not hidden input;
  // repeating the newest entry adds no duplicate, and browsing restarts at position 1 with slot 1
  // emptied.
  if (!text.empty() && static_cast<int>(text.size()) < kMaxHistoryLineBytes && !hidden_input_) {
    if (history_.slot(2) != wide) history_.insert(wide);
    history_.set_position(1);
    history_.set_slot(1, L"");
  }
  // A password never stays selected: on X11 a selection is readable by
  // every other program.
  if (pushthrough_ && !hidden_input_) {
    editor_.select_all();
  } else {
    editor_.clear();
  }
  // The hook runs after the editor is cleared or selected; the pointer it gets is valid only
  // during the call.
  line_entered(text.c_str());
  editor_.apply_colors(hidden_input_ != 0);
}

void vexa_command_line_keys::history_up() {
  const std::wstring text = editor_.text();
  const long caret = editor_.caret();
  // With the caret inside the text, Up moves it to the previous line break: for "ab\ncd" with the
  // caret at 4, the break at 2 is found; from 2, none is found and the caret goes to 0.
  if (caret != static_cast<long>(text.size())) {
    const size_t brk = caret > 0 ? text.rfind(L'\n', static_cast<size_t>(caret - 1)) : std::wstring::npos;
    editor_.set_caret(brk == std::wstring::npos ? 0 : static_cast<long>(brk));
    return;
  }
  // Only the slot to be shown must hold something: slot 1 is empty whenever
  // the player has not started browsing yet.
  const int pos = history_.position();
  // The bounds keep pos + 1 a valid slot; leaving position 1 saves the line being edited in slot
  // 1, so Down can bring it back.
  if (pos < 0 || pos >= history_.slot_count() - 1 || history_.slot(pos + 1).empty()) return;
  if (pos == 1) history_.set_slot(1, text);
  history_.set_position(pos + 1);
  editor_.set_text(history_.slot(pos + 1));
}

void vexa_command_line_keys::history_down() {
  const std::wstring text = editor_.text();
  const long caret = editor_.caret();
  if (caret != static_cast<long>(text.size())) {
    // With the caret inside the text, Down moves it just past the next line break, or to the end
    // when there is none.
    const size_t brk = text.find(L'\n', static_cast<size_t>(std::max(caret, 0L)));
    editor_.set_caret(brk == std::wstring::npos ? static_cast<long>(text.size()) : static_cast<long>(brk) + 1);
    return;
  }
  const int pos = history_.position();
  // Position 0 shows the empty slot 0, so Down there only clears the line.
  if (pos < 1) {
    editor_.clear();
    return;
  }
  // An empty slot at the current position stops Down, so at position 1 with nothing saved in slot
  // 1, Down does nothing.
  if (history_.slot(pos).empty()) return;
  if (pos == 1) history_.set_slot(1, text);
  history_.set_position(pos - 1);
  editor_.set_text(history_.slot(pos - 1));
}

void vexa_command_line_keys::set_hidden_input() {
  hidden_input_ = 1;
  editor_.apply_colors(true);
}

void vexa_command_line_keys::clear_hidden_input() {
  hidden_input_ = 0;
  editor_.apply_colors(false);
}

int vexa_command_line_keys::mouse_wheel(int rotation, int delta) {
  // Rotation is summed and cut into notches of delta each, with the sign reversed: with delta 120,
  // two rotations of 60 give 0 and then 0/120 - 120/120 = -1 notches.
  delta = std::max(delta, 1);
  const int old_value = wheel_accumulator_;
  wheel_accumulator_ += rotation;
  return wheel_scroll(old_value / delta - wheel_accumulator_ / delta);
}

void vexa_command_line_keys::paste_event() {
  if (log_level > 1) log_printf("vexa_command_line_input::pasteEvent()\n");
  manual_clipboard_paste();
}

void vexa_command_line_keys::manual_clipboard_paste() {
  if (log_level > 1) log_printf("vexa_command_line_input::manual_clipboard_paste()\n");
  std::wstring text;
  if (!read_clipboard_ || !read_clipboard_(text)) return;
  editor_.replace_selection(text);
}

void vexa_command_line_keys::line_entered(const char*) {}

int vexa_command_line_keys::handle_key(const vexa_key_event&) { return 0; }

int vexa_command_line_keys::alt_key(const vexa_key_event&) { return 0; }

int vexa_command_line_keys::walk_key(int, int) { return 0; }

int vexa_command_line_keys::wheel_scroll(int) { return 0; }
