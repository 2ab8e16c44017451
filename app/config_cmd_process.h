// The server's small language for the panes: "<pane> enable", "<pane>
// disable" or "<pane> flash". Settings change through TolvikConfig's setters,
// with their usual effects; flashes and the automap go through the target.
#pragma once

class TolvikConfig;

// What config_cmd_process needs of the main window.
class config_cmd_target {
 public:
  virtual ~config_cmd_target() = default;

  virtual int automap_shown() = 0;
  // Switches automap_display with its check mark, the automap's visibility
  // and its menu entries, and lays the window out again.
  virtual void show_automap(int shown) = 0;

  virtual void flash_automap() = 0;
  virtual void flash_hint_buttons() = 0;
  virtual void flash_status_display() = 0;
  virtual void flash_popup_buttons() = 0;
  virtual void flash_main_display_frame() = 0;
  virtual void flash_input_window() = 0;
};

void config_cmd_process(config_cmd_target& target, TolvikConfig& config, const char* text);
