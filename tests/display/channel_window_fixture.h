// A channel window over a host that keeps its displays in memory and records
// what the window asks of it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/vexa_channel_window.h"
#include "display/vexa_channel_window_host.h"
#include "tests/support/fake_glyph_source.h"
#include "tests/support/null_textctrl_view.h"

// The host keeps each display it makes in a pane that owns it, along with the name, tooltip,
// visibility, placement and update count that tests read back.
class recording_channel_host : public vexa_channel_window_host {
 public:
  struct pane {
    std::unique_ptr<vexa_channel_display> display;
    std::string name, tooltip;
    bool shown = false;
    int x = 0, y = 0, w = 0, h = 0;
    int updates = 0;
  };

  vexa_channel_display* create_display(const char* name, const char* tooltip) override {
    // With refuse_displays set, create_display returns null and records nothing.
    if (refuse_displays) return nullptr;
    auto made = std::make_unique<pane>();
    made->display = std::make_unique<vexa_channel_display>(view_);
    // Each display gets the font and a 600 x 200 size before the window sees it.
    made->display->set_font(fake_font(), 0);
    made->display->on_resize(600, 200);
    made->name = name;
    made->tooltip = tooltip;
    panes.push_back(std::move(made));
    // The returned pointer stays valid while the pane is held, because the vector owns panes
    // through unique_ptr and growing it moves only the pointers.
    return panes.back()->display.get();
  }
  void destroy_display(vexa_channel_display& display) override {
    for (auto it = panes.begin(); it != panes.end(); ++it) {
      if ((*it)->display.get() == &display) {
        panes.erase(it);
        ++destroyed;
        return;
      }
    }
    // Reached only when no pane holds the display. The display is then left alone and the test
    // fails.
    ADD_FAILURE() << "destroying a display the host never made";
  }
  void place_display(vexa_channel_display& display, int x, int y, int w, int h) override {
    pane& p = of(display);
    p.x = x;
    p.y = y;
    p.w = w;
    p.h = h;
  }
  void show_display(vexa_channel_display& display, bool shown) override { of(display).shown = shown; }
  void update_display(vexa_channel_display& display) override { ++of(display).updates; }
  void place_tab_strip(int x, int y, int w, int h) override { strip = {x, y, w, h}; }
  void show_tab_strip(bool shown) override { strip_shown = shown; }
  void request_repaint() override { ++repaints; }

  pane& of(const vexa_channel_display& display) {
    for (auto& p : panes) {
      if (p->display.get() == &display) return *p;
    }
    // For an unknown display, one shared static pane absorbs whatever the caller writes, after the
    // failure is recorded.
    static pane missing;
    ADD_FAILURE() << "a display the host does not hold";
    return missing;
  }
  // The displays shown now, by name.
  std::vector<std::string> shown_displays() const {
    std::vector<std::string> names;
    for (const auto& p : panes) {
      if (p->shown) names.push_back(p->name);
    }
    return names;
  }

  struct rect {
    int x, y, w, h;
  };
  std::vector<std::unique_ptr<pane>> panes;  // the placeholder first
  bool refuse_displays = false;
  int destroyed = 0;
  rect strip{0, 0, 0, 0};
  bool strip_shown = false;
  int repaints = 0;

 private:
  // One view serves every display this host makes.
  null_textctrl_view view_;
};

// All text of a display, its rows joined by line feeds.
inline std::string shown_text(vexa_channel_display& display) {
  // Layout runs first so that last_line and the line texts reflect everything added.
  display.layout_if_stale();
  std::string text;
  for (int line = 0; line <= display.last_line(); ++line) text += display.line_text(line) + "\n";
  return text;
}

class channel_window_test : public ::testing::Test {
 protected:
  channel_window_test() {
    // Font and region are set before any test runs, so the tabs already have a height and a width
    // to lay out in.
    channels.set_font(&fake_font());
    channels.set_region(0, 0, 600, 300);
  }

  void say(const char* channel, const std::string& text) {
    // The leading line feed makes each said text start a line of its own. The length is passed
    // explicitly.
    const std::string line = "\n" + text;
    channels.display_tilde_text(channel, line.data(), static_cast<int>(line.size()));
  }
  vexa_channel_entry& entry(const char* name) {
    vexa_channel_entry* found = channels.find_entry(name);
    if (!found) {
      ADD_FAILURE() << "no tab " << name;
      // A missing tab records a failure and returns one shared empty entry, so the test can go on.
      static vexa_channel_entry none;
      return none;
    }
    return *found;
  }
  std::vector<std::string> tab_names() const {
    std::vector<std::string> names;
    for (const auto& e : channels.entries()) names.push_back(e->name);
    return names;
  }
  // The tabs shown now, left to right.
  std::vector<std::string> shown_tabs() const {
    std::vector<std::string> names;
    for (const auto& e : channels.entries()) {
      if (e->button->shown()) names.push_back(e->name);
    }
    return names;
  }

  recording_channel_host host;
  // Members are constructed in declaration order, so host exists before the window that takes it,
  // and the window is destroyed first.
  vexa_channel_window channels{host};
};
