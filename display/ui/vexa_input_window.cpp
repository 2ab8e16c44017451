/*
 * Frames the command-line input control inside an embedded pane. The control is a toolkit child,
 * the editor takes its keys, and the frame paints the border and asks for a refresh through its
 * callback when it flashes.
 */
#include "display/ui/vexa_input_window.h"

#include <algorithm>

#include "display/ui/vexa_shared_fonts.h"

vexa_input_window::vexa_input_window(wxWindow* parent, wxWindowID id, const wxString& name,
                                     tolvik_command_line_actions& actions)
    : vexa_embedded_window(parent, id, name, wxDefaultPosition, wxSize(20, 20)),
      control_(new vexa_command_line_input(this, wxID_ANY, name)),
      editor_(std::make_unique<tolvik_command_line_editor>(*control_, actions)),
      frame_([this] { refresh(); }) {
  control_->set_keys(editor_.get());
  set_tooltip((name + " input window").wc_str());
  font_changed();
  on_resize(1);
}

vexa_input_window::~vexa_input_window() {
  // The control outlives this object's members until the toolkit deletes it.
  control_->set_keys(nullptr);
}

void vexa_input_window::on_resize(int) {
  const wxSize size = GetClientSize();
  // Leaves 2 pixels left and right and 1 above and below for the frame, never under 1 pixel: a
  // 20x20 pane gives an 16x18 control.
  control_->SetSize(2, 1, std::max(size.GetWidth() - 4, 1), std::max(size.GetHeight() - 2, 1));
}

void vexa_input_window::render(vexa_bitmap& bitmap) { frame_.render(bitmap); }

void vexa_input_window::font_changed() { control_->set_font(shared_text_font().font()); }
