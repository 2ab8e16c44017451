// An automap view that ignores every request, for fuzzing and benchmarks.
#pragma once

#include "automap/vexa_automap_view.h"

class null_automap_view : public vexa_automap_view {
 public:
  void request_repaint() override {}
  void cell_size_changed(int) override {}
  void play_wall_bump() override {}
  void send_command(const char*) override {}
  void show_pane() override {}
};
