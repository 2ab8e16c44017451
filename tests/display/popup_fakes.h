// Stand-ins for what the popups talk to: windows that record what is done
// to them in a journal shared with the actions, the saved records, and the
// "&Popups" menu.
#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client_interface/tolvik_rpc_messages.pb.h"
#include "display/tolvik_ansi_window.h"
#include "display/vexa_popup_frame.h"
#include "display/vexa_popup_geometry.h"
#include "display/vexa_popup_manager.h"
#include "display/vexa_popup_menu.h"
#include "tests/display/button_fakes.h"
#include "tests/support/fake_glyph_source.h"
#include "tests/support/recording_textctrl_view.h"

using popup_journal = std::vector<std::string>;

class null_display_owner : public tolvik_ansi_window_owner {
 public:
  void open_url(const char*) override {}
  void paste_into_input_line() override {}
  void refresh_status_bar() override {}
};

// All the text a display shows, one line after another.
inline std::string shown_text(vexa_textctrl& display) {
  // Brings the layout up to date first, so the line queries below see text fed since the last
  // layout.
  display.layout_if_stale();
  std::string out;
  // last_line() is an index, not a count, hence <=. A '\n' is added only where line_ended says the
  // line ended, so text still open at the end comes back without one.
  for (int i = 0; i <= display.last_line(); ++i) {
    out += display.line_text(i);
    if (display.line_ended(i)) out += '\n';
  }
  return out;
}

inline void feed(vexa_ansi_display& display, const std::string& text) {
  // Hands over the bytes with their count rather than as a C string, so the display takes exactly
  // the string's contents.
  display.xdisplay_ansi_text(text.data(), static_cast<int>(text.size()));
}

// A window whose display is a real tolvik_ansi_window drawing into a recording view. show, hide,
// move and destroy are journaled with the title; set_client_size is not, so sizing never shows in
// the journal.
class fake_popup_frame : public vexa_popup_frame {
 public:
  fake_popup_frame(std::string window_title, popup_journal& journal, std::vector<fake_popup_frame*>& alive)
      : title_(std::move(window_title)), journal_(journal), alive_(alive) {
    // Gives the display a font and a pixel area before any text arrives, so cell_size and layout
    // have something to work from.
    display_.set_font(fake_font(), 0);
    display_.on_resize(2000, 400);
    // Paired with the erase in the destructor.
    alive_.push_back(this);
  }

  void destroy() override {
    // The entry is written before delete, because title_ goes away with the object.
    journal_.push_back("destroy " + title_);
    delete this;
  }
  tolvik_ansi_window& display() override { return display_; }
  bool is_shown() const override { return shown_; }
  void show() override {
    journal_.push_back("show " + title_);
    shown_ = true;
  }
  void hide() override {
    journal_.push_back("hide " + title_);
    shown_ = false;
  }
  // The border is counted on both sides but the title bar only on top. Example: a client of 280 x
  // 126 gives a frame of 284 x 148.
  void frame_rect(int* x, int* y, int* width, int* height) const override {
    *x = x_;
    *y = y_;
    *width = client_width_ + 2 * kBorder;
    *height = client_height_ + kTitleBar + kBorder;
  }
  void client_size(int* width, int* height) const override {
    *width = client_width_;
    *height = client_height_;
  }
  void move(int x, int y) override {
    journal_.push_back("move " + title_ + " " + std::to_string(x) + "," + std::to_string(y));
    x_ = x;
    y_ = y;
  }
  void set_client_size(int width, int height) override {
    client_width_ = width;
    client_height_ = height;
  }
  // A fixed display size that the geometry tests check clamping and placement against.
  void display_size(int* width, int* height) const override {
    *width = kDisplayWidth;
    *height = kDisplayHeight;
  }

  static constexpr int kDisplayWidth = 1280;
  static constexpr int kDisplayHeight = 1000;
  static constexpr int kBorder = 2;
  static constexpr int kTitleBar = 20;

  std::string title() const override { return title_; }
  int x() const { return x_; }
  int y() const { return y_; }
  int client_width() const { return client_width_; }
  int client_height() const { return client_height_; }
  recording_textctrl_view& view() { return view_; }

 protected:
  // Protected, so outside code can only end a frame through destroy(). The constructor pushed this
  // pointer, which is why find locates it here.
  ~fake_popup_frame() override { alive_.erase(std::find(alive_.begin(), alive_.end(), this)); }

 private:
  std::string title_;
  popup_journal& journal_;
  std::vector<fake_popup_frame*>& alive_;
  recording_textctrl_view view_;
  null_display_owner owner_;
  // Declared after view_ and owner_ because members are built in declaration order, and the
  // display needs both to exist when it is built.
  tolvik_ansi_window display_{view_, owner_};
  bool shown_ = false;
  int x_ = 0, y_ = 0, client_width_ = 0, client_height_ = 0;
};

class fake_popup_frames : public vexa_popup_frame_factory {
 public:
  explicit fake_popup_frames(popup_journal& journal) : journal_(journal) {}
  // The button is not used. The title becomes the frame's title, which is what the journal lines
  // and titled() match on.
  vexa_popup_frame_ptr create_popup_frame(const char* title, vexa_popup_button&) override {
    return vexa_popup_frame_ptr(new fake_popup_frame(title, journal_, alive));
  }
  // Returns the first live frame with that title in creation order, or null if there is none.
  fake_popup_frame* titled(const std::string& title) const {
    for (fake_popup_frame* frame : alive) {
      if (frame->title() == title) return frame;
    }
    return nullptr;
  }
  std::vector<fake_popup_frame*> alive;

 private:
  popup_journal& journal_;
};

class fake_geometry_store : public vexa_popup_geometry_store {
 public:
  // Reading never inserts: an unknown name gets a fresh record with only its name set. Records are
  // added only by store_popup and put.
  popup_geometry lookup_popup(const char* name) override {
    auto it = records.find(name);
    if (it != records.end()) return it->second;
    popup_geometry fresh;
    safe_copy(fresh, name);
    return fresh;
  }
  void store_popup(const popup_geometry& record) override { records[record.name] = record; }
  void put(const char* name, int x, int y, int width, int height) {
    popup_geometry record;
    safe_copy(record, name);
    record.x = x;
    record.y = y;
    record.width = width;
    record.height = height;
    records[name] = record;
  }
  std::map<std::string, popup_geometry> records;

 private:
  static void safe_copy(popup_geometry& record, const char* name) {
    // snprintf cuts a long name to fit the field and always ends it with a null.
    std::snprintf(record.name, sizeof record.name, "%s", name);
  }
};

class recording_menu_view : public vexa_popup_menu_view {
 public:
  void popup_menu_changed() override { ++rebuilds; }
  // Keeps only the latest state for each id, so a test sees where each check mark ended up.
  void set_popup_menu_check(int id, bool checked) override { checks[id] = checked; }
  int rebuilds = 0;
  std::map<int, bool> checks;
};

// Commands go into the journal too, so that their order against the window
// work shows; a hook may act on a command as the main window would.
class journaling_actions : public recording_button_actions {
 public:
  explicit journaling_actions(popup_journal& journal) : journal_(journal) {}
  // The journal line comes first, then the base class's record, then the hook. A hook that clears
  // the manager therefore runs after the command is logged, and its "destroy" lines follow it.
  void process_command(const char* command, bool echo, button_command_source source) override {
    journal_.push_back(std::string("command ") + command);
    recording_button_actions::process_command(command, echo, source);
    if (on_command) on_command(command);
  }
  void return_focus() override {
    journal_.push_back("focus");
    recording_button_actions::return_focus();
  }
  std::function<void(const std::string&)> on_command;

 private:
  popup_journal& journal_;
};

// Builds a server definition. With an empty title and a non-empty name, the title becomes "Title "
// plus the name; for example, popup_message("who") gives "Title who", 40 columns and 10 rows. An
// empty name leaves the title empty unless one is given.
inline tolvik_rpc::popup_window popup_message(const std::string& name, const std::string& title = "",
                                              int columns = 40, int rows = 10, const std::string& command = "",
                                              const std::string& options = "") {
  tolvik_rpc::popup_window message;
  message.set_name(name);
  message.set_display_name(title.empty() && !name.empty() ? "Title " + name : title);
  message.set_columns(columns);
  message.set_rows(rows);
  message.set_command(command);
  message.set_options(options);
  return message;
}

// A manager with recording neighbours.
struct popups_under_test {
  popup_journal journal;
  recording_button_view bar_view;
  journaling_actions actions{journal};
  fake_popup_frames frames{journal};
  fake_geometry_store geometry;
  recording_menu_view menu_view;
  // Declared last because it takes references to every member above. It is therefore built after
  // them and destroyed before them.
  vexa_popup_manager manager{bar_view, actions, frames, geometry, menu_view};

  // The cast holds because every frame here comes from fake_popup_frames. The name must belong to
  // an existing popup.
  fake_popup_frame& window(const std::string& name) { return *static_cast<fake_popup_frame*>(manager.find(name.c_str())); }
  // Names in the manager's own bar order; the tests show this as newest first.
  std::vector<std::string> bar_names() const {
    std::vector<std::string> names;
    for (const auto& button : manager.bar_buttons()) names.push_back(button->name());
    return names;
  }
  std::vector<std::string> menu_only_names() const {
    std::vector<std::string> names;
    for (const auto& button : manager.menu_only_buttons()) names.push_back(button->name());
    return names;
  }
};
