// What changing a setting does on screen: menu check marks, panes shown or
// hidden, layout and status due, fonts, themes, the input line and the audio
// output. The main window implements it; the settings code only calls it.
#pragma once

class vexa_string_buffer_base;

// Menu ids of the check marks and radio entries that settings drive.
enum tolvik_menu_id : int {
  kMenuLayoutEmbedded = 7,  // 8 "Left Top", 9 "Left Bottom"
  kMenuGroupOff = 19,
  kMenuGroupHorizontal = 20,
  kMenuGroupVertical = 21,
  kMenuEnableSounds = 35,
  kMenuBackgroundColorFirst = 37,  // 37..45 in theme menu order
  kMenuButtonColorFirst = 46,      // 46..54 in theme menu order
  kMenuBackgroundStyleFirst = 55,  // 55..60 in style menu order
};

class tolvik_config_effects {
 public:
  virtual ~tolvik_config_effects() = default;

  // While logged in, some panes follow their settings at once.
  virtual int logged_in() = 0;
  // The shared fonts as they are: the toolkit's description and point size.
  virtual void shared_main_font(vexa_string_buffer_base& description, int* point_size) = 0;
  virtual void shared_button_font(vexa_string_buffer_base& description, int* point_size) = 0;

  // Check marks and radio entries of the menus.
  virtual void set_check(int menu_id, int checked) = 0;
  virtual void set_layout_dirty() = 0;
  virtual void set_status_dirty() = 0;
  // Every check mark and pane from the active configuration (the window's
  // part of TolvikConfig::apply_active_config).
  virtual void apply_configuration() = 0;

  virtual void show_channel_window(int shown) = 0;
  virtual void show_status_display(int shown) = 0;
  virtual void set_status_display_flags(int enemy_bar, int exp_bar, int hp_bars) = 0;
  virtual void show_status_bar(int shown) = 0;
  virtual void show_sky_display(int shown) = 0;
  virtual void hide_group_display() = 0;
  // Docks the automap and the group display for the current layout: the
  // map in the main window or in its own frame, shown as automap_display
  // says, with the map menu's size entries answering only while it shows.
  virtual void redock() = 0;
  virtual void set_automap_cell_size(int cell_size) = 0;
  virtual void set_main_scrollbar(int shown) = 0;
  virtual void set_tooltips(int enabled) = 0;
  virtual void set_url_detection(int enabled) = 0;
  // The lines the main display keeps at most.
  virtual void set_scrollback_lines(int lines) = 0;

  // The input line's values (the command push-through already made
  // effective: 0 unless logged in).
  virtual void set_input_pushthrough(int enabled) = 0;
  virtual void set_input_keypad_walking(int enabled) = 0;

  virtual void apply_background_theme(int color_theme, int style) = 0;
  virtual void apply_button_theme(int color_theme) = 0;
  virtual void select_palette(int palette) = 0;

  // Makes the description the shared font at this size; a description the
  // toolkit cannot parse only changes the size of the current font.
  virtual void set_main_font(const char* description, int point_size) = 0;
  virtual void set_button_font(const char* description, int point_size) = 0;
  virtual void set_main_font_compact(int compact) = 0;

  // The character's settings could not be written to its file; failure
  // says why. They stay in effect while the client runs.
  virtual void settings_not_saved(const char* character, const char* failure) = 0;

  // Speech on or off (on tries the speech service again after a failure),
  // and its rate (kSpeechRateOfService: the service's own).
  virtual void set_speech(int on) = 0;
  virtual void set_speech_rate(int rate) = 0;

  // 1 when the audio output started.
  virtual int start_audio() = 0;
  virtual void stop_audio() = 0;
};
