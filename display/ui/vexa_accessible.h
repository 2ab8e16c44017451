// What a screen reader is told of a window. The custom-drawn panes tell the
// desktop's accessibility layer nothing by themselves, so each gets a name;
// the input line says when it holds a password, so that a screen reader
// does not echo what is typed there.
#pragma once

#include <string>

class wxWindow;

void set_accessible_name(wxWindow& window, const std::string& name);
void set_accessible_password(wxWindow& window, bool password);

// As the accessibility layer holds them: the name ("" for none) and the
// role's name ("text", "password text", "panel", "frame", ...).
std::string accessible_name(wxWindow& window);
std::string accessible_role(wxWindow& window);
