/*
 * Maps server tags and key/value events onto calls on the main window interface through two fixed
 * tables scanned in order, where the first exact name match handles the event. Tag handlers get
 * the raw data and length; most copy it into a bounded string buffer first so the window sees
 * terminated text. Tags not in the table may still be button definitions, "bf<n>" for function
 * keys and "b<n>" for hint buttons; anything left over is only logged when log_level is above 1.
 * Key handlers get the value, which may be null, and a number whose meaning depends on the key.
 */
#include "app/vexa_event_dispatch.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "config/tolvik_config.h"
#include "config/vexa_client_system_config.h"
#include "core/vexa_log.h"
#include "core/vexa_string_buffer.h"
#include "core/vexa_word_helpers.h"
#include "net/vexa_mw_interface.h"
#include "net/vexa_login_state.h"

namespace {

struct tag_row {
  const char* tag;
  void (*handle)(vexa_mw_interface& window, const char* tag, const char* data, int length);
};

// The tag's data as a terminated text; the tail past the buffer is dropped.
void copy_data(vexa_string_buffer_base& text, const char* data, int length) {
  text.set_quiet(1);
  // Stops at the first of a null data pointer, length bytes copied, or a full buffer, so null data
  // or a length of 0 or less gives empty text.
  for (int i = 0; data && i < length && !text.overflowed(); ++i) text.append_char(data[i]);
}

void queue_automap_block(vexa_mw_interface& window, const char*, const char* data, int length) {
  // Null data becomes an empty string with length 0, so the window never gets a null pointer with
  // a non-zero length.
  window.queue_automap_block(data ? data : "", data ? length : 0);
}

void update_group(vexa_mw_interface& window, const char*, const char* data, int length) {
  window.update_group(data ? data : "", data ? length : 0);
}

// The gauges read up to eight numbers from the text.
void set_exp(vexa_mw_interface& window, const char*, const char* data, int length) {
  vexa_string_buffer text;
  copy_data(text, data, length);
  window.set_exp(text.text());
}

// The popup's name is the tag's data, compared exactly.
void append_output(vexa_mw_interface& window, const char*, const char* data, int length) {
  vexa_string_buffer name;
  copy_data(name, data, length);
  window.append_output(name.text());
}
void divert_output(vexa_mw_interface& window, const char*, const char* data, int length) {
  vexa_string_buffer name;
  copy_data(name, data, length);
  window.divert_output(name.text());
}
void unappend_output(vexa_mw_interface& window, const char*, const char*, int) { window.unappend_output(); }
void undivert_output(vexa_mw_interface& window, const char*, const char*, int) { window.undivert_output(); }

// Scanned front to back with strcmp; these names are tried before the "bf" and "b" button checks
// in dispatch_tagged_data.
const tag_row kTagRows[] = {
    {"map", queue_automap_block},          {"group", update_group},   {"xpp", set_exp},
    {"append", append_output},      {"unappend", unappend_output},
    {"divert", divert_output},      {"undivert", undivert_output},
};

// The button number after a tag's prefix: above 0 and in range, else 0.
int button_number(const char* digits) {
  errno = 0;
  char* end = nullptr;
  const long n = strtol(digits, &end, 10);
  // A parse failure, an overflow of long or a value above INT_MAX gives 0, as do zero and
  // negatives; e.g. "12" gives 12, while "0" and "-3" give 0.
  if (end == digits || errno == ERANGE || n > INT_MAX) return 0;
  return n > 0 ? static_cast<int>(n) : 0;
}

// The panes of a character in the game, each as its setting says.
void show_character_panes(vexa_mw_interface& window) {
  const TolvikConfig& config = TolvikConfig::instance();
  window.apply_automap_display();
  window.enable_fkey_buttons();
  window.show_status_bar(config.get(tolvik_setting::status_bar));
  window.show_sky_display(config.get(tolvik_setting::sky_bar));
  const int enemy = config.get(tolvik_setting::enemy_hpbar_enable);
  const int exp = config.get(tolvik_setting::exp_display);
  const int hp = config.get(tolvik_setting::hpbar_enable);
  // Shown when any of the three gauges is on; e.g. enemy 0, exp 1, hp 0 shows it, with flags 0, 1,
  // 0.
  window.show_status_display(enemy || exp || hp);
  window.set_status_display_flags(enemy, exp, hp);
}

// The first word of the value, as the character's name.
void log_in(vexa_mw_interface& window, const char* value, int) {
  // A null or empty value skips the title and the character switch, but the rest still marks the
  // session logged in and lays out the panes.
  if (value && *value) {
    vexa_string_buffer name;
    name.append_word(value);
    vexa_string_buffer title;
    title.append("Quorvane - Player ").append(name.text());
    window.set_title(title.text());
    // The character switch runs before show_character_panes, which reads its settings from the
    // same config instance afterwards.
    TolvikConfig::instance().switch_to_character(name.text());
    vexa_client_system_config::instance().set_session_name(name.text());
  }
  window.set_login_state(kLoggedIn);
  window.use_history("logged_in");
  show_character_panes(window);
  window.clear_hidden_input();
  window.request_layout();
}

// Nothing after the word means nothing to flash.
void colorflash_event(vexa_mw_interface& window, const char* value) {
  if (!TolvikConfig::instance().get(tolvik_setting::colorflash_enable)) return;
  const char* arguments = next_arg(value);
  if (arguments && *arguments) window.colorflash(arguments);
}

void run_event(vexa_mw_interface& window, const char* value, int) {
  // colorflash is matched only as the first word, since its arguments follow it, while newcreate
  // and logoff must be the whole value.
  if (value && word_equals(value, "colorflash")) {
    colorflash_event(window, value);
  } else if (value && strcmp(value, "newcreate") == 0) {
    window.set_login_state(kNewCharacter);
  } else if (value && strcmp(value, "logoff") == 0) {
    window.set_login_state(kLoggingOff);
  } else if (log_level > 1) {
    log_printf("Warning in vexa_mw::process_tagged_data(), got unhandled event '%s'.\n", value ? value : "(null)");
  }
}

// No value: the number is the room's exits.
void dirs(vexa_mw_interface& window, const char* value, int number) {
  // With no value, the number is the room's exit set, and it also turns the buttons on.
  if (!value) {
    window.set_direction_buttons_enabled(1);
    window.set_exits(number);
  } else if (word_equals(value, "on")) {
    window.set_direction_buttons_enabled(1);
  } else if (word_equals(value, "off")) {
    window.set_direction_buttons_enabled(0);
  } else if (log_level > 1) {
    log_printf("Warning in vexa_mw::process_tagged_data(), bad dirs string '%s'.\n", value);
  }
}

void store_uuid(vexa_mw_interface&, const char* value, int) {
  vexa_client_system_config::instance().set_uuid(value ? value : "");
}

void set_area_name(vexa_mw_interface& window, const char* value, int) { window.set_automap_area(value); }
void wall_bump(vexa_mw_interface& window, const char*, int number) { window.automap_wall_bump(number); }
void start_combat(vexa_mw_interface& window, const char*, int) { window.set_automap_combat(1); }
// Out of the fight the enemy gauge empties too.
void end_combat(vexa_mw_interface& window, const char*, int) {
  window.set_automap_combat(0);
  window.set_enemy(nullptr, -1);
}

void reset_hint_buttons(vexa_mw_interface& window, const char*, int) { window.reset_hint_buttons(); }

void run_config_command(vexa_mw_interface& window, const char* value, int) { window.config_cmd_process(value); }

struct key_row {
  const char* key;
  void (*handle)(vexa_mw_interface& window, const char* value, int number);
};

// The same exact-match scan as kTagRows; keys are never matched by prefix.
const key_row kKeyRows[] = {
    {"login", log_in},        {"dirs", dirs},           {"event", run_event},
    {"uuid", store_uuid},     {"areaname", set_area_name}, {"walkfail", wall_bump},
    {"combat", start_combat}, {"ncombat", end_combat},  {"bclear", reset_hint_buttons},
    {"config", run_config_command},
};

}  // namespace

void dispatch_tagged_data(vexa_mw_interface& window, const char* tag, const char* data, int length) {
  if (!tag) return;
  for (const tag_row& row : kTagRows) {
    if (strcmp(tag, row.tag) == 0) {
      row.handle(window, tag, data, length);
      return;
    }
  }
  // "bf" is tested first; e.g. "bf3" sets up a function-key button and "b7" a hint button, while
  // "b0" and "bx" are only logged.
  if (strncmp(tag, "bf", 2) == 0 && button_number(tag + 2) > 0) {
    vexa_string_buffer text;
    copy_data(text, data, length);
    // The whole tag, prefix included, goes to the window along with the copied text.
    window.setup_fkey_button(tag, text.text());
  } else if (tag[0] == 'b' && button_number(tag + 1) > 0) {
    vexa_string_buffer text;
    copy_data(text, data, length);
    window.setup_hint_button(tag, text.text());
  } else if (log_level > 1) {
    log_printf("Warning in vexa_mw::process_tagged_data(), no handler for tag '%s'.\n", tag);
  }
}

void dispatch_kv_pair(vexa_mw_interface& window, const char* key, const char* value, int number) {
  if (!key) return;
  for (const key_row& row : kKeyRows) {
    if (strcmp(key, row.key) == 0) {
      row.handle(window, value, number);
      return;
    }
  }
  if (log_level > 1) {
    log_printf("Warning in vexa_mw::process_rx_kv_pair(), no handler for key '%s', value '%s'.\n", key,
               value ? value : "(null)");
  }
}
