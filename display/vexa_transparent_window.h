// A rectangle in a parent window that places a group of child panes. It is
// no window itself: it draws nothing, and moving or showing it only moves or
// shows its children.
#pragma once

class vexa_transparent_window {
 public:
  virtual ~vexa_transparent_window() = default;

  // Children follow `on`; shown() is not changed.
  virtual void show(int on) = 0;
  // Places the children in the rectangle.
  virtual void layout() = 0;

  void set_region(int x, int y, int w, int h) {
    x_ = x;
    y_ = y;
    w_ = w;
    h_ = h;
    layout();
  }
  void set_shown(int on) {
    shown_ = on;
    show(on);
  }

  int x() const { return x_; }
  int y() const { return y_; }
  int w() const { return w_; }
  int h() const { return h_; }
  int shown() const { return shown_; }

 private:
  int x_ = 0, y_ = 0, w_ = 10, h_ = 10;
  int shown_ = 1;
};
