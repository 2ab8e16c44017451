// A toolkit key press as the client's key handling sees it.
#pragma once

#include <wx/event.h>

#include "display/vexa_key_event.h"

vexa_key_event key_event_from(const wxKeyEvent& event);
