// Which radio entry of the theme menus stands for a theme value.
#pragma once

class tolvik_config_effects;

// Checks the radio entries of a button theme, background theme and style;
// a value without an entry checks nothing.
void check_button_theme_entry(tolvik_config_effects& effects, int color_theme);
void check_background_theme_entry(tolvik_config_effects& effects, int color_theme);
void check_background_style_entry(tolvik_config_effects& effects, int style);

// The value the n-th entry (from 0) of a colour menu, or of the style menu,
// stands for; -1 past the last.
int theme_value_of_entry(int position);
int style_value_of_entry(int position);
