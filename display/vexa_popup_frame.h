// What the popup logic needs of a popup's own window: its text display, its
// place on the screen and showing or hiding it. The toolkit's frame
// implements it; tests use a recording one.
#pragma once

#include <memory>
#include <string>

class tolvik_ansi_window;
class vexa_popup_button;

class vexa_popup_frame {
 public:
  // Ends the window; the toolkit's frame goes once no event of its own is
  // running, so a popup may be cleared from inside its close box.
  virtual void destroy() = 0;

  virtual tolvik_ansi_window& display() = 0;
  // UTF-8, as the server named the window.
  virtual std::string title() const = 0;
  virtual bool is_shown() const = 0;
  // A minimised window is restored first.
  virtual void show() = 0;
  virtual void hide() = 0;
  // Screen position and outer size of the frame.
  virtual void frame_rect(int* x, int* y, int* width, int* height) const = 0;
  virtual void client_size(int* width, int* height) const = 0;
  virtual void move(int x, int y) = 0;
  virtual void set_client_size(int width, int height) = 0;
  // The usable area of the display that shows the window.
  virtual void display_size(int* width, int* height) const = 0;

 protected:
  virtual ~vexa_popup_frame() = default;
};

struct vexa_popup_frame_deleter {
  void operator()(vexa_popup_frame* frame) const { frame->destroy(); }
};
using vexa_popup_frame_ptr = std::unique_ptr<vexa_popup_frame, vexa_popup_frame_deleter>;

class vexa_popup_frame_factory {
 public:
  virtual ~vexa_popup_frame_factory() = default;
  // A hidden window titled title, its close box reporting to controller.
  virtual vexa_popup_frame_ptr create_popup_frame(const char* title, vexa_popup_button& controller) = 0;
};
