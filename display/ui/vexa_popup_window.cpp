#include "display/ui/vexa_popup_window.h"

#include <wx/display.h>

#include "core/vexa_log.h"
#include "display/ui/vexa_accessible.h"
#include "display/tolvik_ansi_window.h"
#include "display/ui/vexa_textctrl_window.h"
#include "display/vexa_popup_button.h"
#include "display/vexa_popup_geometry.h"

namespace {

constexpr long kPopupStyle = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxRESIZE_BORDER |
                             wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT;

}  // namespace

vexa_popup_window::vexa_popup_window(wxWindow* parent, const char* title, vexa_popup_button& controller,
                                     tolvik_ansi_window_owner& display_owner)
    : wxFrame(parent, wxID_ANY, wxString(title), wxDefaultPosition, wxDefaultSize, kPopupStyle),
      controller_(&controller) {
  const wxString name = "popup window " + wxString(title);
  SetName(name);
  // The only child of the frame: it fills the client area.
  text_window_ = new vexa_textctrl_window(this, name + " display", wxSize(1, kPopupMinClientHeight));
  display_ = &text_window_->make_control<tolvik_ansi_window>(display_owner);
  set_accessible_name(*text_window_, title);
  SetMinClientSize(wxSize(1, kPopupMinClientHeight));
  Bind(wxEVT_CLOSE_WINDOW, &vexa_popup_window::on_close, this);
  Bind(wxEVT_SIZE, &vexa_popup_window::on_size, this);
}

// The display fills the client area through its own sizing, so that its
// text and scroll bar follow the frame.
void vexa_popup_window::on_size(wxSizeEvent&) {
  const wxSize client = GetClientSize();
  text_window_->set_position_and_size(0, 0, client.GetWidth(), client.GetHeight());
}

// Deleted by the toolkit with the main window: the button must not
// destroy it again.
vexa_popup_window::~vexa_popup_window() {
  if (controller_) controller_->window_gone();
}

void vexa_popup_window::destroy() {
  controller_ = nullptr;
  Hide();
  Destroy();
}

void vexa_popup_window::flush_view(int max_wait_ms) { text_window_->flush_view(max_wait_ms); }

void vexa_popup_window::show() {
  if (IsIconized()) Iconize(false);
  Show();
}

void vexa_popup_window::frame_rect(int* x, int* y, int* width, int* height) const {
  const wxRect rect = GetRect();
  *x = rect.x;
  *y = rect.y;
  *width = rect.width;
  *height = rect.height;
}

void vexa_popup_window::client_size(int* width, int* height) const { GetClientSize(width, height); }

void vexa_popup_window::display_size(int* width, int* height) const {
  const int index = wxDisplay::GetFromWindow(this);
  const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
  *width = area.GetWidth() > 0 ? area.GetWidth() : 640;
  *height = area.GetHeight() > 0 ? area.GetHeight() : 480;
}

// The close box hides the window; only the toolkit's own shutdown may
// delete it.
void vexa_popup_window::on_close(wxCloseEvent& event) {
  if (!event.CanVeto()) {
    event.Skip();
    return;
  }
  event.Veto();
  if (controller_) {
    controller_->window_closed();
    return;
  }
  if (log_level > 1) log_printf("Error in vexa_popup_window::close_handler(), no controller?\n");
  Hide();
}
