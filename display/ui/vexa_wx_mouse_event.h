// A toolkit mouse event as the panes take it.
#pragma once

#include <wx/event.h>

#include "display/vexa_mouse_event.h"

vexa_mouse_event to_vexa_mouse_event(const wxMouseEvent& event);
