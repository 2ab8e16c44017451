// The automap: the player's surroundings as 11 x 11 rooms from the server's
// "map" blocks. The model keeps the last block's map bitmap, the slide or
// bump under way, the zoom effect and the blocks that wait for the animation;
// render() paints the pane from it. It never draws on screen: setters ask
// the view for a repaint, and the animation runs on a 20 ms tick timer.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "automap/vexa_automap_arrows.h"
#include "automap/vexa_automap_grid.h"
#include "automap/vexa_automap_view.h"
#include "automap/vexa_bitmap.h"

class vexa_font;
class vexa_tick_timer;

class vexa_automap_renderer {
 public:
  // Cell sizes are odd and within these; anything else is brought inside.
  static constexpr int kMinCellSize = 5;
  static constexpr int kMaxCellSize = 41;
  static constexpr int kDefaultCellSize = 9;
  static constexpr size_t kMaxBlockBytes = 4079;
  // More waiting blocks than this drop the oldest.
  static constexpr size_t kMaxQueuedBlocks = 32;
  static constexpr int kTickMs = 20;

  // The view outlives the renderer.
  vexa_automap_renderer(vexa_automap_view& view, int cell_size);
  ~vexa_automap_renderer();
  vexa_automap_renderer(const vexa_automap_renderer&) = delete;
  vexa_automap_renderer& operator=(const vexa_automap_renderer&) = delete;

  static int clamp_cell_size(int value);
  static int pane_size_for(int cell_size) { return 18 * cell_size + 3; }

  // A "map" block: shown at once, or queued while an animation runs.
  void queue_socket_data(const char* data, size_t len);
  // Parses the block and rebuilds the map; the move starts a slide.
  void display_socket_data(const char* data, size_t len);
  // "walkfail": direction 0-7 (north, east, south, west, northeast,
  // southeast, southwest, northwest); others are ignored.
  void wall_bump(int direction);
  void zoom_in() { set_cell_size(cell_size_ + 2); }
  void zoom_out() { set_cell_size(cell_size_ - 2); }
  void set_size(int value) { set_cell_size(value | 1); }
  // On disconnect: no map, nothing waiting, no animation.
  void clear();
  void set_logged_in(bool logged_in);
  // The exits mask of "dirs": north 0x1 ... northwest 0x80, up 0x100, down 0x200.
  void set_exits(int mask);

  // One 20 ms step of the animation; false once it has stopped.
  bool animate();

  // Pointer over the P x P pane, in its own coordinates.
  void mouse_enter();
  void mouse_leave();
  void mouse_move(int x, int y);
  // A left click: the hovered arrow's command goes out.
  void mouse_click(int x, int y);

  void render(vexa_bitmap& bitmap, const vexa_font& font) const;

  int cell_size() const { return cell_size_; }
  int pane_size() const { return pane_size_for(cell_size_); }
  const vexa_bitmap& map() const { return map_; }
  const vexa_automap_grid& grid() const { return grid_; }
  int slide_x() const { return slide_x_; }
  int slide_y() const { return slide_y_; }
  int zoom_counter() const { return zoom_counter_; }
  int speed() const { return speed_; }
  bool animating() const { return animating_; }
  bool logged_in() const { return logged_in_; }
  size_t queued() const { return queue_.size(); }
  // The bytes the waiting blocks hold together.
  size_t queued_bytes() const;
  int exits() const { return exits_; }
  bool hovering() const { return hover_; }
  vexa_automap_sector hovered() const { return sector_; }

 private:
  enum class zoom_mode { none, growing, shrinking };

  bool effect_running() const { return slide_x_ != 0 || slide_y_ != 0 || zoom_counter_ != 0; }
  void set_cell_size(int value);
  void rebuild_map();
  void start_animation();
  void stop_animation();
  void paint_zoom_effect(vexa_bitmap& bitmap) const;
  void paint_marker(vexa_bitmap& bitmap) const;
  void paint_arrows(vexa_bitmap& bitmap, const vexa_font& font) const;
  static void on_tick(void* user, vexa_tick_timer* timer);

  vexa_automap_view& view_;
  int cell_size_;
  vexa_automap_grid grid_;
  vexa_bitmap map_;
  int slide_x_ = 0;
  int slide_y_ = 0;
  bool animating_ = false;
  int speed_ = 0;
  zoom_mode zoom_mode_ = zoom_mode::none;
  int zoom_counter_ = 0;
  std::deque<std::string> queue_;
  int exits_ = 0;
  bool logged_in_ = false;
  bool hover_ = false;
  vexa_automap_sector sector_ = vexa_automap_sector::none;
  vexa_tick_timer* timer_ = nullptr;
};
