/*
 * Checks vexa_place_main_display_overlays one case at a time. Each case starts from the same
 * default input, changes one or a few fields through a lambda, and compares the described automap
 * and group display lines with an expected text. The default numbers give an automap at 1000 - 180
 * - 18 = 802, 18 pixels down. The group then sits at 18 + 160 + 10 = 188 below it.
 */
#include "app/vexa_main_display_overlays.h"

#include <gtest/gtest.h>

#include "tests/app/layout_test_support.h"

namespace {

// A 1000 pixel wide main display holding both overlays, logged in, with the
// sample panes (the automap cells of 9 pixels give a margin of 18).
vexa_overlay_input default_input() {
  vexa_overlay_input in;
  in.display_width = 1000;
  in.automap_registered = 1;
  in.automap_on_display = 1;
  in.group_registered = 1;
  in.group_on_display = 1;
  in.settings.automap_display = 1;
  in.settings.group_status_display = 1;
  // Login state 2 is the one under which the automap shows; the cases for 0, 1 and 3 all expect it
  // hidden.
  in.login_state = 2;
  in.panes = sample_pane_reports();
  return in;
}

TEST(MainDisplayOverlays, Placement) {
  // Each change is a captureless lambda, which converts to the plain function pointer held in
  // change.
  struct {
    const char* name;
    void (*change)(vexa_overlay_input&);
    const char* expected;
  } cases[] = {
      {"the group stands 10 pixels under the shown automap", [](vexa_overlay_input&) {},
       "automap shown 802,18 180x160\ngroup_display - 802,188 180x100\n"},
      {"automap switched off: hidden, the group moves up to the margin",
       [](vexa_overlay_input& in) { in.settings.automap_display = 0; },
       "automap hidden 802,18 180x160\ngroup_display - 802,18 180x100\n"},
      {"not logged in: automap hidden", [](vexa_overlay_input& in) { in.login_state = 0; },
       "automap hidden 802,18 180x160\ngroup_display - 802,18 180x100\n"},
      {"creating a character: automap hidden", [](vexa_overlay_input& in) { in.login_state = 1; },
       "automap hidden 802,18 180x160\ngroup_display - 802,18 180x100\n"},
      {"logging off: automap hidden", [](vexa_overlay_input& in) { in.login_state = 3; },
       "automap hidden 802,18 180x160\ngroup_display - 802,18 180x100\n"},
      {"no automap: the group is a fifth of the display wide, 10 pixels in",
       [](vexa_overlay_input& in) { in.automap_registered = 0; },
       "automap -\ngroup_display - 790,10 200x100\n"},
      {"automap undocked since: not placed, the group keeps its width and margin",
       [](vexa_overlay_input& in) { in.automap_on_display = 0; },
       "automap -\ngroup_display - 802,18 180x100\n"},
      {"group display off: hidden but placed", [](vexa_overlay_input& in) { in.settings.group_status_display = 0; },
       "automap shown 802,18 180x160\ngroup_display hidden 802,188 180x100\n"},
      {"no group members: hidden but placed", [](vexa_overlay_input& in) { in.panes.group_has_members = 0; },
       "automap shown 802,18 180x160\ngroup_display hidden 802,188 180x100\n"},
      {"group display docked elsewhere: left alone", [](vexa_overlay_input& in) { in.group_on_display = 0; },
       "automap shown 802,18 180x160\ngroup_display -\n"},
      {"no group overlay: left alone", [](vexa_overlay_input& in) { in.group_registered = 0; },
       "automap shown 802,18 180x160\ngroup_display -\n"},
      {"narrow display, empty group: at least a pixel",
       [](vexa_overlay_input& in) {
         // With no automap the group width is 3 / 5 = 0, shown raised to 1. The expected x of -7
         // matches 3 - 0 - 10, which means the width is raised only after x is taken.
         in.display_width = 3;
         in.automap_registered = 0;
         in.panes.group_preferred_height = 0;
       },
       "automap -\ngroup_display - -7,10 1x1\n"},
      {"empty automap of no cells: at least a pixel",
       [](vexa_overlay_input& in) {
         // With no cells the margin is 0, so the automap sits at 1000,0. The group goes 0 + 0 + 10
         // = 10 down, and both of its zero sizes show as 1.
         in.panes.automap = {0, 0};
         in.panes.automap_cell_size = 0;
       },
       "automap shown 1000,0 1x1\ngroup_display - 1000,10 1x100\n"},
  };
  for (const auto& c : cases) {
    // Starting every case from a fresh default keeps one case's change from leaking into the next.
    vexa_overlay_input in = default_input();
    c.change(in);
    // The whole described text is compared, so a failure shows every pane line that differs,
    // tagged with the case name.
    EXPECT_EQ(describe(vexa_place_main_display_overlays(in)), c.expected) << c.name;
  }
}

}  // namespace
