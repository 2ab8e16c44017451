// Where windows may go: the client area of the display that shows a window,
// and dialogs centred on the main window.
#pragma once

class wxWindow;

// Width and height of the client area of the display showing the window
// (the first display for none). A size the toolkit reports as 0 or less
// becomes 640 x 480 and the result is false.
bool get_display_size(const wxWindow* window, int* width, int* height);

// Moves the window so that its centre lies on the main window's centre,
// hides it first if it is shown, then shows it.
void centre_and_show(wxWindow* window);
