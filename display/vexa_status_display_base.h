// The part both status panes (the gauges and the status bar) share: the
// client size, which frame edges to draw, the black and white flash of the
// frame, and repaint requests folded into one per render. Toolkit-free: a
// pane derives from it, draws in render(), and its window forwards sizes
// and paints and implements the view.
#pragma once

#include "core/vexa_frame_blink.h"
#include "display/vexa_status_display_view.h"

class vexa_bitmap;

class vexa_status_display_base {
 public:
  // The flash: the frame's blink.
  static constexpr int kFlashTicks = vexa_frame_blink::kTicks;
  static constexpr int kFlashTickMs = vexa_frame_blink::kTickMs;
  enum flash_state_t {
    flash_none = vexa_frame_blink::none,
    flash_white = vexa_frame_blink::white,
    flash_black = vexa_frame_blink::black
  };

  // The view outlives the pane.
  explicit vexa_status_display_base(vexa_status_display_view& view);
  // Stops a running flash: its timer never calls a pane that is gone.
  virtual ~vexa_status_display_base();
  vexa_status_display_base(const vexa_status_display_base&) = delete;
  vexa_status_display_base& operator=(const vexa_status_display_base&) = delete;

  // The client size (the pane draws no border of its own); 20 x 20 at start.
  virtual void on_resize(int width, int height);
  // Draws the whole pane into a bitmap of the client size.
  virtual void render(vexa_bitmap& bitmap) = 0;

  // DrawBorderLines flags: 1 top, 2 right, 4 bottom, 8 left; 0 no frame.
  void set_edge_flags(int flags);
  int edge_flags() const { return edge_flags_; }

  // Starts the flash, or starts it again from its first tick.
  void start_flash();
  int flash_state() const { return blink_.current(); }

  int width() const { return width_; }
  int height() const { return height_; }
  // A repaint was asked for and no render has happened since.
  bool repaint_pending() const { return repaint_pending_; }

 protected:
  // Every change that shows goes through here.
  void request_repaint();
  // Call at the start of render(): the next change asks again.
  void mark_rendered() { repaint_pending_ = false; }
  // The frame by the edge flags; during a flash the top edge too, and every
  // edge white or black.
  void draw_frame(vexa_bitmap& bitmap) const;

 private:
  static void blink_changed(void* self);

  vexa_status_display_view& view_;
  int width_ = 20;
  int height_ = 20;
  int edge_flags_ = 0;
  bool repaint_pending_ = false;
  vexa_frame_blink blink_{&vexa_status_display_base::blink_changed, this};
};
