// An edit control and a client that only keep and record what the input
// line's keys do to them, and a keyboard that presses keys on both.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "display/tolvik_command_line_actions.h"
#include "display/tolvik_command_line_editor.h"
#include "display/vexa_command_line_keys.h"
#include "display/vexa_key_event.h"
#include "display/vexa_line_editor.h"

// Keeps the text plus a caret and an anchor, with no real control behind it. Every edit goes
// through set_caret, which collapses the selection onto the caret.
class fake_line_editor : public vexa_line_editor {
 public:
  std::wstring value;
  long caret_at = 0;
  long anchor = 0;  // the selection runs from anchor to caret_at
  // Stays -1 until apply_colors is called, then holds 0 or 1.
  int hidden_colors = -1;

  std::wstring text() const override { return value; }
  long caret() const override { return caret_at; }
  // Clamped to the text, so on "abc" a call of set_caret(99) puts both ends at 3.
  void set_caret(long position) override { caret_at = anchor = std::clamp(position, 0L, length()); }
  bool has_selection() const override { return anchor != caret_at; }
  // Orders the two ends, since the anchor may lie after the caret.
  void selection(long& from, long& to) const override {
    from = std::min(anchor, caret_at);
    to = std::max(anchor, caret_at);
  }
  // On empty text both ends are 0, so there is no selection.
  void select_all() override {
    anchor = 0;
    caret_at = length();
  }
  void remove_selection_keep_caret() override { anchor = caret_at; }
  // With no selection this inserts at the caret. For example, on "abc" with the caret at 1, typing
  // "X" gives "aXbc" with the caret at 2.
  void replace_selection(const std::wstring& text) override {
    long from = 0;
    long to = 0;
    selection(from, to);
    value.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), text);
    set_caret(from + static_cast<long>(text.size()));
  }
  // Leaves the caret at the end with nothing selected.
  void set_text(const std::wstring& text) override {
    value = text;
    set_caret(length());
  }
  void clear() override { set_text(L""); }
  void apply_colors(bool hidden) override { hidden_colors = hidden; }

  long length() const { return static_cast<long>(value.size()); }
  // False on empty text, even though select_all was called.
  bool all_selected() const {
    return length() > 0 && std::min(anchor, caret_at) == 0 && std::max(anchor, caret_at) == length();
  }
};

// Records each action the input line takes as one string in calls. The public fields are the
// answers to the queries and are changed by the lock, unlock and clear calls.
class recording_actions : public tolvik_command_line_actions {
 public:
  std::vector<std::string> calls;
  bool main_locked = false;
  bool main_selection = false;
  bool channel_following = true;
  bool is_logged_in = false;
  bool locking_scrollback = false;
  std::wstring clipboard;
  bool clipboard_has_text = true;

  void clear_calls() { calls.clear(); }

  bool main_display_locked() override { return main_locked; }
  void lock_main_display() override {
    main_locked = true;
    calls.push_back("lock");
  }
  void unlock_main_display() override {
    main_locked = false;
    calls.push_back("unlock");
  }
  void scroll_main_display_up(int lines) override { calls.push_back("scroll_up " + std::to_string(lines)); }
  void scroll_main_display_down(int lines) override { calls.push_back("scroll_down " + std::to_string(lines)); }
  void page_main_display_up() override { calls.push_back("page_up"); }
  void page_main_display_down() override { calls.push_back("page_down"); }
  bool main_display_has_selection() override { return main_selection; }
  void clear_main_display_selection() override {
    main_selection = false;
    calls.push_back("clear_main_selection");
  }
  bool channel_display_following() override { return channel_following; }
  void unlock_channel_display() override {
    channel_following = true;
    calls.push_back("unlock_channel");
  }
  void clear_channel_display_selection() override { calls.push_back("clear_channel_selection"); }
  void process_command(const char* text, int echo) override {
    calls.push_back(std::string("process ") + text + (echo ? " (echo)" : ""));
  }
  // Records each byte as two hex digits, so "ab" becomes "send 61 62".
  void send_command(const char* text) override {
    std::string line = "send";
    for (const char* p = text; *p; ++p) {
      char hex[8];
      std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned char>(*p));
      line += hex;
    }
    calls.push_back(line);
  }
  bool logged_in() override { return is_logged_in; }
  // Only "locking_scrollback_enable" can read as on; every other name reads 0.
  int setting_enabled(const char* name) override {
    return std::string(name) == "locking_scrollback_enable" && locking_scrollback;
  }
  void toggle_setting(const char* name) override { calls.push_back(std::string("toggle ") + name); }
  // INT_MIN and INT_MAX mark a missing bound and are left out of the record.
  void change_setting(const char* name, int delta, int minimum, int maximum) override {
    std::string line = std::string("change ") + name + " " + std::to_string(delta);
    if (minimum != INT_MIN) line += " min " + std::to_string(minimum);
    if (maximum != INT_MAX) line += " max " + std::to_string(maximum);
    calls.push_back(line);
  }
  void step_shared_font_size(int step, int minimum) override {
    calls.push_back("font " + std::to_string(step) + " min " + std::to_string(minimum));
  }
  void toggle_popup_window(int number) override { calls.push_back("popup " + std::to_string(number)); }
  void step_automap_zoom(int step) override { calls.push_back("zoom " + std::to_string(step)); }
  // The name is picked by the enum's integer value, so the order of this list decides the recorded
  // text.
  void reading_key(tolvik_reading_key which) override {
    static const char* const names[] = {"silence", "previous line", "next line", "newest line",
                                        "vitals",  "enemy",         "area",      "lag"};
    calls.push_back(std::string("read ") + names[static_cast<int>(which)]);
  }
  void step_channel_tab(int step) override { calls.push_back("channel tab " + std::to_string(step)); }
  void open_find() override { calls.push_back("find"); }
  void set_clipboard(const std::wstring& text) override {
    clipboard = text;
    // Each wide character is narrowed to a char for the record.
    calls.push_back("clipboard " + std::string(text.begin(), text.end()));
  }
  // Reports no text and leaves out unchanged when clipboard_has_text is false.
  int get_clipboard(std::wstring& out) override {
    if (!clipboard_has_text) return 0;
    out = clipboard;
    return 1;
  }
};

// Modifier sets for key() and character().
constexpr int kCtrl = 1;
// These are bits, so kCtrl | kShift gives 3.
constexpr int kShift = 2;
constexpr int kAlt = 4;

inline vexa_key_event key(vexa_key k, int mods = 0) {
  vexa_key_event e;
  e.key = k;
  e.control = mods & kCtrl;
  e.shift = mods & kShift;
  e.alt = mods & kAlt;
  return e;
}

inline vexa_key_event character(int c, int mods = 0) {
  vexa_key_event e = key(vexa_key::character, mods);
  e.code = c;
  return e;
}

// Presses keys on the key handling and, where it leaves a printable key to
// the control, types the character as the control would.
class keyboard {
 public:
  // Holds references, so the key handling and the line must outlive the keyboard.
  keyboard(vexa_command_line_keys& keys, fake_line_editor& line) : keys_(keys), line_(line) {}

  // Down and up; returns whether the key was consumed.
  int press(const vexa_key_event& e) {
    const int consumed = down(e);
    keys_.key_up(e);
    return consumed;
  }
  // An unconsumed printable key without Control is typed over the selection, as a real control
  // would. Alt alone does not stop it.
  int down(const vexa_key_event& e) {
    const int consumed = keys_.key_down(e);
    if (!consumed && e.key == vexa_key::character && !e.control) {
      line_.replace_selection(std::wstring(1, static_cast<wchar_t>(e.code)));
    }
    return consumed;
  }
  void up(const vexa_key_event& e) { keys_.key_up(e); }
  void type(const std::wstring& text) {
    for (wchar_t c : text) press(character(c));
  }
  // Clears the line first, so only this text is entered.
  void enter(const std::wstring& text) {
    line_.clear();
    type(text);
    press(key(vexa_key::enter));
  }

 private:
  vexa_command_line_keys& keys_;
  fake_line_editor& line_;
};

// The client's input line on the fakes.
struct input_line_rig {
  // Declared before editor and keys, so both are built first and the references passed to them are
  // already valid.
  fake_line_editor line;
  recording_actions client;
  tolvik_command_line_editor editor{line, client};
  keyboard keys{editor, line};
};
