#include "display/ui/vexa_accessible.h"

#include <atk/atk.h>
#include <wx/window.h>

namespace {

// The widget that takes the keyboard (the text view of a text control);
// a top-level window's own.
AtkObject* accessible_of(wxWindow& window) {
  GtkWidget* widget = window.IsTopLevel() ? window.GetHandle() : window.GetConnectWidget();
  if (!widget) return nullptr;
  AtkObject* accessible = atk_implementor_ref_accessible(ATK_IMPLEMENTOR(widget));
  // The widget holds it as long as it lives.
  if (accessible) g_object_unref(accessible);
  return accessible;
}

}  // namespace

void set_accessible_name(wxWindow& window, const std::string& name) {
  if (AtkObject* accessible = accessible_of(window)) atk_object_set_name(accessible, name.c_str());
}

void set_accessible_password(wxWindow& window, bool password) {
  if (AtkObject* accessible = accessible_of(window)) {
    atk_object_set_role(accessible, password ? ATK_ROLE_PASSWORD_TEXT : ATK_ROLE_TEXT);
  }
}

std::string accessible_name(wxWindow& window) {
  AtkObject* accessible = accessible_of(window);
  const char* name = accessible ? atk_object_get_name(accessible) : nullptr;
  return name ? name : "";
}

std::string accessible_role(wxWindow& window) {
  AtkObject* accessible = accessible_of(window);
  const char* role = accessible ? atk_role_get_name(atk_object_get_role(accessible)) : nullptr;
  return role ? role : "";
}
