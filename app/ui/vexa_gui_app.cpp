#include "app/ui/vexa_gui_app.h"

#include <wx/menu.h>

#include "app/ui/vexa_boot_images.h"
#include "app/ui/vexa_mw.h"
#include "config/tolvik_config.h"
#include "core/vexa_log.h"
#include "display/vexa_background_theme.h"

bool vexa_gui_app::OnInit() {
  // The 20 ms tick wakes the toolkit fifty times a second; idle and
  // update-UI events go only to windows that ask for them.
  wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
  wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
  SetAppName("tolvik");
  SetAppDisplayName("Quorvane");
  decode_boot_images();
  const TolvikConfig& config = TolvikConfig::instance();
  set_background_theme_color(config.get(tolvik_setting::current_background_theme));
  set_background_pattern(config.get(tolvik_setting::theme_bg_setting));
  // Sized once shown: a frame sized whole before it shows is mapped late by
  // the toolkit, which squeezes its menu bar to nothing on the way.
  auto* window = new vexa_mw("Quorvane", wxDefaultPosition, wxDefaultSize);
  window->SetClientSize(wxSize(984, 728));
  window->Show(true);
  window->SetSize(wxSize(984, 728));
  SetTopWindow(window);
  return true;
}

int vexa_gui_app::OnExit() {
  if (log_level > 1) log_printf("--------------------------- PROGRAM EXIT --------------------------\n");
  return wxApp::OnExit();
}
