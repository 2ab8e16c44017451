// The function-key row's window: eight keys in one pane. Their text is a
// copy of the UI font at three quarters of its size.
#pragma once

#include <memory>

#include "display/ui/vexa_button_pane_window.h"
#include "display/vexa_fkey_manager.h"

class vexa_font;

class vexa_fkey_manager_window : public vexa_button_pane_window {
 public:
  vexa_fkey_manager_window(wxWindow* parent, vexa_button_actions& actions);
  ~vexa_fkey_manager_window() override;

  vexa_fkey_manager& keys() { return keys_; }

  void ui_font_changed() override;

 private:
  vexa_fkey_manager keys_;
  std::unique_ptr<vexa_font> small_font_;
};
