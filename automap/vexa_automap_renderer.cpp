/*
 * Drives the automap model: each incoming map block is shown at once, or queued while a slide,
 * bump or zoom effect is still running. A 20 ms tick timer steps those effects and takes the next
 * queued block once the current effect ends. display_socket_data parses a block into the grid,
 * redraws the map bitmap through the layer drawers, then sets the slide offsets and zoom counter
 * that animate() walks back to zero. No state change paints anything; each one asks the view for a
 * repaint. The timer is created when an animation starts and deleted when it stops.
 */
#include "automap/vexa_automap_renderer.h"

#include <algorithm>

#include "automap/vexa_automap_block_parser.h"
#include "automap/vexa_automap_layers.h"
#include "core/vexa_log.h"
#include "core/vexa_random.h"
#include "core/vexa_tick_timer.h"

namespace {

// With a cell size of 9 the map bitmap is 208 pixels square, larger than the 165-pixel pane.
int map_side(int cell_size) { return 23 * cell_size + 1; }

// Moves v towards 0 by step, stopping at 0.
int towards_zero(int v, int step) { return v > 0 ? std::max(0, v - step) : std::min(0, v + step); }

}  // namespace

// map_ is sized from cell_size_, the clamped value. This relies on cell_size_ being declared
// before map_ in the class.
vexa_automap_renderer::vexa_automap_renderer(vexa_automap_view& view, int cell_size)
    : view_(view), cell_size_(clamp_cell_size(cell_size)), map_(map_side(cell_size_), map_side(cell_size_)) {}

vexa_automap_renderer::~vexa_automap_renderer() {
  // timer_ is null if no animation ever started or the last one has stopped.
  if (timer_) timer_->delete_timer();
}

// OR-ing in 1 rounds even sizes up to odd ones, and the odd bounds keep the result odd: 8 gives 9,
// 4 gives 5, 50 gives 51 and then 41, and -4 gives -3 and then 5.
int vexa_automap_renderer::clamp_cell_size(int value) { return std::clamp(value | 1, kMinCellSize, kMaxCellSize); }

void vexa_automap_renderer::queue_socket_data(const char* data, size_t len) {
  // With no effect running, the block is shown immediately and no length cap applies.
  if (!effect_running()) {
    display_socket_data(data, len);
    return;
  }
  if (len > kMaxBlockBytes) {
    if (log_level > 1) log_printf("queue_socket_data() - automap too big, got len %d.\n", static_cast<int>(len));
    len = kMaxBlockBytes;
  }
  // A flood of blocks keeps only the newest: the oldest are out of date.
  if (queue_.size() >= kMaxQueuedBlocks) queue_.pop_front();
  // The block is copied into the queue, so the caller's buffer need not outlive the call.
  queue_.emplace_back(data, len);
}

size_t vexa_automap_renderer::queued_bytes() const {
  size_t bytes = 0;
  for (const std::string& block : queue_) bytes += block.size();
  return bytes;
}

void vexa_automap_renderer::display_socket_data(const char* data, size_t len) {
  vexa_automap_block block;
  parse_automap_block(data, len, block);
  grid_ = block.grid;
  // The offsets are zeroed first so that effect_running() sees only the new block's zoom until the
  // slide is set below.
  slide_x_ = slide_y_ = 0;
  // Last 'A' starts the zoom counter at 1 and it counts up; 'B' starts it at 9 and it counts down.
  // Any nonzero counter counts as an effect in progress.
  if (block.last == 'A') {
    zoom_mode_ = zoom_mode::growing;
    zoom_counter_ = 1;
  } else if (block.last == 'B') {
    zoom_mode_ = zoom_mode::shrinking;
    zoom_counter_ = 9;
  } else {
    zoom_mode_ = zoom_mode::none;
    zoom_counter_ = 0;
  }
  rebuild_map();
  // The new map starts where the old one stood and slides into place.
  const int d = 2 * cell_size_;
  // Moves A to D offset one axis and E to H offset both; any other letter leaves the map unslid.
  switch (block.move) {
    case 'A':
      slide_y_ = d;
      break;
    case 'B':
      slide_x_ = -d;
      break;
    case 'C':
      slide_y_ = -d;
      break;
    case 'D':
      slide_x_ = d;
      break;
    case 'E':
      slide_x_ = -d;
      slide_y_ = d;
      break;
    case 'F':
      slide_x_ = -d;
      slide_y_ = -d;
      break;
    case 'G':
      slide_x_ = d;
      slide_y_ = -d;
      break;
    case 'H':
      slide_x_ = d;
      slide_y_ = d;
      break;
    default:
      break;
  }
  start_animation();
}

void vexa_automap_renderer::wall_bump(int direction) {
  // A bump is ignored while any effect runs, so bumps never stack on a slide or zoom.
  if (direction < 0 || direction > 7 || effect_running()) return;
  // As if the player had stepped part of the way, then back.
  static constexpr int kStep[8][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
  // At cell size 9, b is 6 pixels, a third of a full 18-pixel step.
  const int b = 2 * cell_size_ / 3;
  slide_x_ = kStep[direction][0] * b;
  slide_y_ = kStep[direction][1] * b;
  start_animation();
  view_.play_wall_bump();
}

void vexa_automap_renderer::clear() {
  grid_ = vexa_automap_grid{};
  queue_.clear();
  slide_x_ = slide_y_ = 0;
  zoom_mode_ = zoom_mode::none;
  zoom_counter_ = 0;
  // rebuild_map starts the timer again, so stop_animation has to follow it for the renderer to end
  // up idle.
  rebuild_map();
  speed_ = 0;
  stop_animation();
}

void vexa_automap_renderer::set_logged_in(bool logged_in) {
  if (logged_in == logged_in_) return;
  logged_in_ = logged_in;
  rebuild_map();
}

void vexa_automap_renderer::set_exits(int mask) {
  if (mask == exits_) return;
  exits_ = mask;
  // A repaint is asked for only while the pointer hovers.
  if (hover_) view_.request_repaint();
}

void vexa_automap_renderer::set_cell_size(int value) {
  const int s = clamp_cell_size(value);
  // The clamped value is compared, so zoom_in at 41 clamps 43 back to 41 and does nothing.
  if (s == cell_size_) return;
  cell_size_ = s;
  // The bitmap is reallocated at the new side before rebuild_map draws into it.
  map_ = vexa_bitmap(map_side(s), map_side(s));
  rebuild_map();
  view_.cell_size_changed(s);
}

void vexa_automap_renderer::rebuild_map() {
  map_.Clear(kAutomapBlack);
  if (logged_in_) draw_automap_layers(map_, grid_, cell_size_);
  // Every rebuild restarts the tick path, so the new bitmap is repainted.
  start_animation();
}

void vexa_automap_renderer::start_animation() {
  animating_ = true;
  if (!timer_) timer_ = vexa_tick_timer::create(&vexa_automap_renderer::on_tick, this);
  // The timer is started only when it is idle, so repeated calls do not restart it.
  if (timer_->current_state() == vexa_tick_timer::state::idle) timer_->start_unlimited(kTickMs);
  view_.request_repaint();
}

void vexa_automap_renderer::stop_animation() {
  animating_ = false;
  // Deleting is safe from the timer's own callback; the next start makes a new one.
  if (timer_) timer_->delete_timer();
  timer_ = nullptr;
}

void vexa_automap_renderer::on_tick(void* user, vexa_tick_timer*) {
  // user is the renderer that was registered when the timer was created.
  static_cast<vexa_automap_renderer*>(user)->animate();
}

bool vexa_automap_renderer::animate() {
  // A tick that arrives after the animation stopped does nothing.
  if (!animating_) return false;
  // At cell size 9 and speed 0 the step is about 3 pixels, so an 18-pixel slide takes about six
  // ticks.
  const int step = std::max(1, (cell_size_ + random_range(3) - 1) / 3 + speed_);
  slide_x_ = towards_zero(slide_x_, step);
  slide_y_ = towards_zero(slide_y_, step);
  const int zoom_step = std::max(1, speed_);
  // At speed 0, growing goes 1, 2, … 9, 10 and then wraps to 0, so it ends after nine ticks.
  // Shrinking goes from 9 down to 0.
  if (zoom_mode_ == zoom_mode::growing && zoom_counter_ > 0) {
    zoom_counter_ += zoom_step;
    if (zoom_counter_ > 9) zoom_counter_ = 0;
  } else if (zoom_mode_ == zoom_mode::shrinking && zoom_counter_ > 0) {
    zoom_counter_ = std::max(0, zoom_counter_ - zoom_step);
  }
  view_.request_repaint();
  if (effect_running()) return true;
  // Once at rest with nothing queued, speed_ decays by one and the timer is deleted.
  if (queue_.empty()) {
    if (speed_ > 0) --speed_;
    stop_animation();
    return false;
  }
  // The block is moved out before it is popped; display_socket_data then starts that block's own
  // effect.
  const std::string block = std::move(queue_.front());
  queue_.pop_front();
  display_socket_data(block.data(), block.size());
  // Blocks that pile up are shown faster, until the queue empties.
  if (queue_.size() >= 2) {
    ++speed_;
  } else if (speed_ > 1) {
    --speed_;
  }
  return true;
}

void vexa_automap_renderer::mouse_enter() {
  hover_ = true;
  sector_ = vexa_automap_sector::none;
  view_.request_repaint();
}

void vexa_automap_renderer::mouse_leave() {
  hover_ = false;
  sector_ = vexa_automap_sector::none;
  view_.request_repaint();
}

void vexa_automap_renderer::mouse_move(int x, int y) {
  if (!hover_) mouse_enter();
  const vexa_automap_sector sector = automap_sector_at(x, y, pane_size(), cell_size_);
  // The view is repainted only when the hovered sector changes.
  if (sector == sector_) return;
  sector_ = sector;
  view_.request_repaint();
}

void vexa_automap_renderer::mouse_click(int x, int y) {
  const char* command = automap_sector_command(automap_sector_at(x, y, pane_size(), cell_size_));
  // A null command means no arrow is under the pointer.
  if (command) view_.send_command(command);
}
