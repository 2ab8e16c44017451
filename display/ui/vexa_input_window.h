// The pane under the main text that holds the input line, framed, with a
// frame that can flash.
#pragma once

#include <memory>

#include "display/tolvik_command_line_actions.h"
#include "display/tolvik_command_line_editor.h"
#include "display/ui/vexa_command_line_input.h"
#include "display/ui/vexa_embedded_window.h"
#include "display/vexa_input_frame.h"

class vexa_input_window : public vexa_embedded_window {
 public:
  vexa_input_window(wxWindow* parent, wxWindowID id, const wxString& name, tolvik_command_line_actions& actions);
  ~vexa_input_window() override;

  void flash() { frame_.flash(); }
  void on_resize(int size_changed) override;
  void render(vexa_bitmap& bitmap) override;
  void font_changed() override;

  vexa_command_line_input& text_control() { return *control_; }
  tolvik_command_line_editor& editor() { return *editor_; }

 private:
  vexa_command_line_input* control_;  // a child: the toolkit deletes it
  std::unique_ptr<tolvik_command_line_editor> editor_;
  vexa_input_frame frame_;
};
