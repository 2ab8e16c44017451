// The client's clipboard access: the clipboard may be held by another
// program for a moment, so opening it is retried.
#pragma once

#include <string>

// 1 and the text when the clipboard holds text; 0 otherwise.
int get_clipboard_data(std::wstring& out);
// Puts the text on the clipboard as plain text.
void set_clipboard_data(const std::wstring& text);
