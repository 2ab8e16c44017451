// The window of the group display: it hands the "group" tag, the placement
// and the UI font to the model, resizes itself to the model's wanted height
// and asks the main window for a new layout, shows the tooltip of the member
// under the pointer and paints the model through the renderer.
#pragma once

#include <string>

#include "display/ui/vexa_embedded_window.h"
#include "display/vexa_group_display.h"
#include "display/vexa_group_display_owner.h"
#include "display/vexa_group_display_view.h"

class wxMouseEvent;

class vexa_group_display_window : public vexa_embedded_window, public vexa_group_display_view {
 public:
  // Hidden until an update lists members. The owner outlives the window.
  vexa_group_display_window(wxWindow* parent, const wxString& name, vexa_group_display_owner& owner);

  // The "group" tag text; 1 when the pane's height changed.
  int update(const char* text);
  // Hides the pane and forgets the members.
  void clear();
  void set_placement(int placement) { model_.set_placement(placement); }

  // For the layout.
  int preferred_height() const { return model_.preferred_height(); }
  int has_members() const { return model_.members().empty() ? 0 : 1; }

  // vexa_embedded_window
  void render(vexa_bitmap& bitmap) override;
  void ui_font_changed() override;
  void theme_changed() override { refresh(); }

  // vexa_group_display_view
  void request_repaint() override;
  void preferred_height_changed() override;

 private:
  void on_motion(wxMouseEvent& event);

  vexa_group_display_owner& owner_;
  vexa_group_display model_;
  std::string tooltip_;
  bool repaint_pending_ = false;
};
