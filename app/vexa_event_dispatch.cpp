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

namespace {

constexpr int kNewCharacter = 1;
constexpr int kLoggedIn = 2;
constexpr int kLoggingOff = 3;

void pane_not_built(const char* kind, const char* name) {
  if (log_level > 2) log_printf("vexa_mw - %s '%s' arrived; its pane is not in this build yet.\n", kind, name);
}

struct tag_row {
  const char* tag;
  void (*handle)(vexa_mw_interface& window, const char* tag, const char* data, int length);
};

void tag_for_pane(vexa_mw_interface&, const char* tag, const char*, int) { pane_not_built("tag", tag); }

const tag_row kTagRows[] = {
    {"map", tag_for_pane},    {"group", tag_for_pane},     {"xpp", tag_for_pane},      {"append", tag_for_pane},
    {"unappend", tag_for_pane}, {"divert", tag_for_pane}, {"undivert", tag_for_pane},
};

// The button number after a tag's prefix: above 0 and in range, else 0.
int button_number(const char* digits) {
  errno = 0;
  char* end = nullptr;
  const long n = strtol(digits, &end, 10);
  if (end == digits || errno == ERANGE || n > INT_MAX) return 0;
  return n > 0 ? static_cast<int>(n) : 0;
}

// The first word of the value, as the character's name.
void log_in(vexa_mw_interface& window, const char* value, int) {
  if (value && *value) {
    vexa_string_buffer name;
    name.append_word(value);
    vexa_string_buffer title;
    title.append("Quorvane - Player ").append(name.text());
    window.set_title(title.text());
    TolvikConfig::instance().switch_to_character(name.text());
    vexa_client_system_config::instance().set_session_name(name.text());
  }
  window.set_login_state(kLoggedIn);
  window.use_history("logged_in");
  window.clear_hidden_input();
  window.request_layout();
}

void run_event(vexa_mw_interface& window, const char* value, int) {
  if (value && word_equals(value, "colorflash")) {
    pane_not_built("event", "colorflash");
  } else if (value && strcmp(value, "newcreate") == 0) {
    window.set_login_state(kNewCharacter);
  } else if (value && strcmp(value, "logoff") == 0) {
    window.set_login_state(kLoggingOff);
  } else if (log_level > 1) {
    log_printf("Warning in vexa_mw::process_tagged_data(), got unhandled event '%s'.\n", value ? value : "(null)");
  }
}

void dirs(vexa_mw_interface&, const char* value, int) {
  if (!value || word_equals(value, "on") || word_equals(value, "off")) {
    pane_not_built("key", "dirs");
  } else if (log_level > 1) {
    log_printf("Warning in vexa_mw::process_tagged_data(), bad dirs string '%s'.\n", value);
  }
}

void store_uuid(vexa_mw_interface&, const char* value, int) {
  vexa_client_system_config::instance().set_uuid(value ? value : "");
}

void key_for_pane(vexa_mw_interface&, const char*, int) {}

struct key_row {
  const char* key;
  void (*handle)(vexa_mw_interface& window, const char* value, int number);
  bool for_pane;  // its pane is not built yet
};

const key_row kKeyRows[] = {
    {"login", log_in, false},         {"dirs", dirs, false},           {"event", run_event, false},
    {"uuid", store_uuid, false},      {"areaname", key_for_pane, true}, {"walkfail", key_for_pane, true},
    {"combat", key_for_pane, true},   {"ncombat", key_for_pane, true},  {"bclear", key_for_pane, true},
    {"config", key_for_pane, true},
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
  if (strncmp(tag, "bf", 2) == 0 && button_number(tag + 2) > 0) {
    pane_not_built("function-key button tag", tag);
  } else if (tag[0] == 'b' && button_number(tag + 1) > 0) {
    pane_not_built("hint button tag", tag);
  } else if (log_level > 1) {
    log_printf("Warning in vexa_mw::process_tagged_data(), no handler for tag '%s'.\n", tag);
  }
}

void dispatch_kv_pair(vexa_mw_interface& window, const char* key, const char* value, int number) {
  if (!key) return;
  for (const key_row& row : kKeyRows) {
    if (strcmp(key, row.key) == 0) {
      if (row.for_pane) pane_not_built("key", key);
      row.handle(window, value, number);
      return;
    }
  }
  if (log_level > 1) {
    log_printf("Warning in vexa_mw::process_rx_kv_pair(), no handler for key '%s', value '%s'.\n", key,
               value ? value : "(null)");
  }
}
