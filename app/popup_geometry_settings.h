// Popup windows keep their places with the active character's settings.
#pragma once

#include "config/tolvik_config.h"
#include "display/vexa_popup_geometry.h"

class popup_geometry_settings : public vexa_popup_geometry_store {
 public:
  popup_geometry lookup_popup(const char* name) override { return TolvikConfig::instance().lookup_popup(name); }
  void store_popup(const popup_geometry& record) override { TolvikConfig::instance().store_popup(record); }
};
