// SIGUSR1 asks a client started with TOLVIK_MENU_LISTING for its listings
// on standard output: the menu bar and the window's state, as the window
// holds them. The window tests read the window back this way.
#pragma once

// Installs the handler only when the environment asks for listings.
void install_listing_signal_handler();
// True once per received request.
bool take_listing_request();
