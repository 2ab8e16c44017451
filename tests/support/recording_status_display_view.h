// A window and a host for the status panes that record what the panes ask
// of them. Header only: only the display's tests link the panes.
#pragma once

#include <vector>

#include "display/vexa_status_display_host.h"
#include "display/vexa_status_display_view.h"

class recording_status_display_view : public vexa_status_display_view {
 public:
  int repaints = 0;
  void request_repaint() override { ++repaints; }
};

class recording_status_display_host : public vexa_status_display_host {
 public:
  int hpbar = 1;
  int enemy_hpbar = 1;
  int exp = 1;
  std::vector<int> shown;  // each show_status_display call

  int hpbar_enable() const override { return hpbar; }
  int enemy_hpbar_enable() const override { return enemy_hpbar; }
  int exp_display() const override { return exp; }
  void enable_hpbar() override { hpbar = 1; }
  void show_status_display(int on) override { shown.push_back(on); }
};
