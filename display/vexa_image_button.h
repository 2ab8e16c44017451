// The base of every custom-drawn button: a place inside its pane and five
// images, one shown according to the state and the pointer. Toolkit-free:
// the pane hands it pointer events and draws it with render().
#pragma once

#include <string>

#include "automap/vexa_bitmap.h"

class vexa_button_view;

class vexa_image_button {
 public:
  enum button_state { kUp = 0, kDown = 1, kDisabled = 2 };
  enum image_slot { kUpImage, kUpHoverImage, kDownImage, kDownHoverImage, kDisabledImage, kImageSlots };

  vexa_image_button();  // 20 x 20 at (0, 0), up, shown
  virtual ~vexa_image_button() = default;
  vexa_image_button(const vexa_image_button&) = delete;
  vexa_image_button& operator=(const vexa_image_button&) = delete;

  // The pane that shows the button; null until placed in one.
  void set_view(vexa_button_view* view) { view_ = view; }

  // Null hover images mean there are none: the plain image shows instead.
  void set_images(const vexa_bitmap& up, const vexa_bitmap* up_hover, const vexa_bitmap& down,
                  const vexa_bitmap* down_hover, const vexa_bitmap& disabled);
  void set_state(int state);
  int state() const { return state_; }
  // State 0 or 2; either way the pointer is no longer over it.
  void set_enabled(bool on);
  void set_toggle(bool toggle);
  int toggle() const { return toggle_; }
  int hover() const { return hover_; }

  // Place in pane coordinates; a new size rebuilds the images.
  void place(int x, int y, int width, int height);
  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int px, int py) const;
  // Hiding clears hover.
  void set_shown(bool shown);
  bool shown() const { return shown_; }

  const std::string& tooltip() const { return tooltip_; }
  void set_tooltip(const std::string& text) { tooltip_ = text; }

  // The pointer, as the pane hit-tests it. All ignored while disabled.
  void pointer_enter();
  void pointer_leave();
  void press(bool left);  // any mouse button going down
  void left_release();

  // The image for the state and pointer, built first when stale.
  const vexa_bitmap& current_image();
  // Draws the button at its place.
  void render(vexa_bitmap& target);

  // The theme or the font changed.
  void images_stale();

 protected:
  virtual void clicked() {}
  // Draws one image, blank at the button's size, when it is first shown
  // after a change; only buttons that make their own images override it.
  virtual void build_image(image_slot) {}
  // The image as shown: subclasses draw over it (a flash frame).
  virtual const vexa_bitmap& shown_image() { return current_image(); }
  void request_repaint();
  vexa_bitmap& image(image_slot slot) { return images_[slot]; }
  void set_has_hover_images(bool up, bool down);

 private:
  static constexpr int kAllSlots = (1 << kImageSlots) - 1;
  image_slot shown_slot() const;

  vexa_button_view* view_ = nullptr;
  vexa_bitmap images_[kImageSlots];
  int has_up_hover_ = 0;
  int has_down_hover_ = 0;
  int state_ = kUp;
  int hover_ = 0;
  int toggle_ = 0;
  int x_ = 0, y_ = 0, width_ = 20, height_ = 20;
  bool shown_ = true;
  int stale_slots_ = kAllSlots;  // a bit for each image to draw again
  bool supplied_ = false;  // set_images: kept as given, never rebuilt
  std::string tooltip_;
};
