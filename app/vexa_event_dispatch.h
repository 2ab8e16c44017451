// The main window's vocabulary for the server's inline tags and key/value
// events: one row per name, each saying what that name changes. Rows whose
// panes are not built yet only note the event in the debug log.
#pragma once

class vexa_mw_interface;

// Tag names are compared exactly; "bf<n>" and "b<n>" with n above 0 are the
// function-key and hint buttons.
void dispatch_tagged_data(vexa_mw_interface& window, const char* tag, const char* data, int length);
// value is null when the server sent none.
void dispatch_kv_pair(vexa_mw_interface& window, const char* key, const char* value, int number);
