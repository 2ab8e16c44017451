// The common part of the button panes: one pane shows a set of buttons at
// fixed places, hands each the pointer by hit-testing and draws them all.
#pragma once

#include <string>
#include <vector>

#include "automap/vexa_bitmap.h"
#include "display/vexa_button_view.h"
#include "display/vexa_mouse_event.h"

class vexa_font;
class vexa_image_button;

class vexa_button_group {
 public:
  // The view outlives the group.
  explicit vexa_button_group(vexa_button_view& view) : view_(view) {}
  virtual ~vexa_button_group() = default;
  vexa_button_group(const vexa_button_group&) = delete;
  vexa_button_group& operator=(const vexa_button_group&) = delete;

  // The pane's client size; the group lays its buttons out in it.
  virtual void on_resize(int width, int height) = 0;
  // The font of the labels; it outlives its use here.
  virtual void set_font(const vexa_font* font) = 0;
  // The UI font or the theme changed: every image is rebuilt.
  virtual void ui_font_changed();
  void theme_changed();

  void mouse(const vexa_mouse_event& event);
  // The pointer left the pane.
  void pointer_left();
  // The shown button under (x, y), or null.
  vexa_image_button* button_at(int x, int y) const;
  // The tooltip of the button under the pointer; empty when none.
  std::string tooltip_at(int x, int y) const;

  // The pane's background, then every shown button.
  void render(vexa_bitmap& bitmap);

 protected:
  // Each button joins with this pane as its view.
  void add(vexa_image_button& button);
  // Forgets every button, before they are deleted.
  void remove_all();
  vexa_button_view& view() { return view_; }
  const std::vector<vexa_image_button*>& buttons() const { return buttons_; }

 private:
  void hover(vexa_image_button* button);

  vexa_button_view& view_;
  std::vector<vexa_image_button*> buttons_;
  vexa_image_button* hovered_ = nullptr;
};
