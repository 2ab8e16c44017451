/*
 * Copies a wx mouse event into vexa_mouse_event. The event type picks the kind, and any unlisted
 * type becomes other. The position, the three button states and the wheel values are copied as the
 * toolkit reports them.
 */
#include "display/ui/vexa_wx_mouse_event.h"

namespace {

vexa_mouse_event::kind_t kind_of(const wxMouseEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_LEFT_DOWN) return vexa_mouse_event::left_down;
  if (type == wxEVT_LEFT_UP) return vexa_mouse_event::left_up;
  if (type == wxEVT_LEFT_DCLICK) return vexa_mouse_event::left_dclick;
  if (type == wxEVT_MIDDLE_DOWN) return vexa_mouse_event::middle_down;
  if (type == wxEVT_MIDDLE_DCLICK) return vexa_mouse_event::middle_dclick;
  if (type == wxEVT_RIGHT_DOWN) return vexa_mouse_event::right_down;
  if (type == wxEVT_RIGHT_UP) return vexa_mouse_event::right_up;
  if (type == wxEVT_MOTION) return vexa_mouse_event::motion;
  if (type == wxEVT_MOUSEWHEEL) return vexa_mouse_event::wheel;
  return vexa_mouse_event::other;
}

}  // namespace

vexa_mouse_event to_vexa_mouse_event(const wxMouseEvent& event) {
  // Value-initialised, so any field not set below is zero.
  vexa_mouse_event mouse{};
  mouse.kind = kind_of(event);
  mouse.x = event.GetX();
  mouse.y = event.GetY();
  mouse.left_held = event.LeftIsDown();
  mouse.middle_held = event.MiddleIsDown();
  mouse.right_held = event.RightIsDown();
  // Rotation comes in multiples of the delta: for example, 240 with delta 120 is two wheel steps.
  mouse.wheel_rotation = event.GetWheelRotation();
  mouse.wheel_delta = event.GetWheelDelta();
  return mouse;
}
