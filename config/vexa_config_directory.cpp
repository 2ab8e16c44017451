/*
 * Chooses, creates and remembers the data directory in two file-level strings: chosen_directory
 * holds an explicit choice, and data_directory holds the directory that passed the check.
 * set_up_config_directory picks a path with choose_directory, creates and checks it, and only then
 * stores it; vexa_client_config_directory reads it back. The cd variant sets up first and then
 * changes into the stored path, adding readable reasons to an error buffer.
 */
#include "config/vexa_config_directory.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "config/config_notify.h"
#include "config/vexa_environment.h"
#include "core/library_code_notify.h"
#include "core/vexa_files.h"
#include "core/vexa_string_buffer.h"

namespace {

// Empty until a set-up succeeds; the getter returns null while it is empty.
std::string data_directory;
std::string chosen_directory;

// An empty variable counts as unset, so APPDATA set to "" falls through to USERPROFILE.
const char* set_variable(const char* name) {
  const char* value = vexa_getenv(name);
  return value && *value ? value : nullptr;
}

// Where the directory goes: where it was named explicitly; else APPDATA,
// then USERPROFILE; on a desktop that has neither, the XDG data home. Empty
// when there is nowhere to put it.
std::string choose_directory(const char* base_name) {
  if (!chosen_directory.empty()) return chosen_directory;
  // Absolute, so that it still names the directory once boot changes into it.
  if (const char* named = set_variable(kDataDirectoryVariable)) return vexa_absolute_path(named);
  if (const char* appdata = set_variable("APPDATA")) return std::string(appdata) + "/" + base_name;
  // Reached on every system without APPDATA, including those that then use the XDG path.
  config_notify(VEXA_NOTIFY_SANITY,
                {"Warning in vexa_client_set_up_config_directory(), no %APPDATA% environment variable, attempting "
                 "to use %USERPROFILE% instead."});
  if (const char* profile = set_variable("USERPROFILE")) {
    return std::string(profile) + "/AppData/Roaming/" + base_name;
  }
  // The XDG rules ignore a relative data home.
  const char* data_home = set_variable("XDG_DATA_HOME");
  if (data_home && data_home[0] == '/') return std::string(data_home) + "/" + base_name;
  // E.g. HOME=/home/p and base name x give /home/p/.local/share/x.
  if (const char* home = set_variable("HOME")) return std::string(home) + "/.local/share/" + base_name;
  return std::string();
}

}  // namespace

void vexa_client_choose_config_directory(const char* path) {
  chosen_directory = path && *path ? vexa_absolute_path(path) : std::string();
}

const char* vexa_client_config_directory() { return data_directory.empty() ? nullptr : data_directory.c_str(); }

int check_config_directory(const char* path) {
  const int ok = vexa_create_and_check_writeable_directory(path, 0700, nullptr);
  const int error = errno;  // the caller may name the reason
  config_notify(VEXA_NOTIFY_INFO, {"Checking config directory: ", path, ok ? "" : " [FAIL]"});
  // config_notify runs between the check and the return, so errno is saved around it.
  errno = error;
  return ok;
}

namespace {

// What failed, for the player: the folder and the system's reason.
void describe_failure(vexa_string_buffer_base* error_text, const std::string& path, int error) {
  // Appends the folder in quotes, then ': ' and strerror's text; a path of "" adds no folder, and
  // an error of 0 adds no reason.
  if (!error_text) return;
  if (!path.empty()) error_text->append(" '").append(path.c_str()).append("'");
  if (error) error_text->append(": ").append(strerror(error));
}

int set_up_config_directory(const char* base_name, vexa_string_buffer_base* error_text) {
  if (!base_name || !*base_name) return 0;
  // A second set-up is only reported; it still goes ahead and may replace the directory.
  if (!data_directory.empty()) {
    config_notify(VEXA_NOTIFY_SANITY, {"Error in vexa_client_set_up_config_directory(), attempt to change config "
                                       "directory path after initial configuration."});
    config_notify(VEXA_NOTIFY_INFO, {"Old path '", data_directory.c_str(), "', new base name '", base_name, "'"});
  }
  const std::string path = choose_directory(base_name);
  if (path.empty()) {
    config_notify(VEXA_NOTIFY_SANITY, {"Error in vexa_client_set_up_config_directory(), no %APPDATA% or "
                                       "%USERPROFILE% environment variables, cannot continue."});
    return 0;
  }
  // Cleared so that a check failing without setting errno gives no stale reason.
  errno = 0;
  if (!check_config_directory(path.c_str())) {
    const int error = errno;
    config_notify(VEXA_NOTIFY_FERR,
                  {"Warning in vexa_client_set_up_config_directory(), unable to create '", base_name, "' directory?"});
    describe_failure(error_text, path, error);
    return 0;
  }
  // Stored only after the check passes, so a failed attempt keeps any earlier directory.
  data_directory = path;
  config_notify(VEXA_NOTIFY_INFO,
                {"vexa_client_set_up_config_directory() - got final config directory '", path.c_str(), "'"});
  return 1;
}

}  // namespace

// Without error text, failures show only in the notices.
int vexa_client_set_up_config_directory(const char* base_name) { return set_up_config_directory(base_name, nullptr); }

int vexa_client_cd_to_config_directory(const char* base_name, vexa_string_buffer_base* error_text) {
  vexa_string_buffer why;
  // The reason collected by describe_failure follows the fixed message.
  if (!set_up_config_directory(base_name, &why)) {
    if (error_text) error_text->append("unable to get at system config directory").append(why.text());
    return 0;
  }
  if (change_dir(data_directory.c_str())) return 1;
  // Only these three reasons get a notice of their own; every failure ends with the same error
  // text.
  switch (errno) {
    case EACCES:
      config_notify(VEXA_NOTIFY_SANITY,
                    {"Error in vexa_client_cd_to_config_directory(), failed due to access permissions."});
      break;
    case ENOTDIR:
      config_notify(VEXA_NOTIFY_SANITY,
                    {"Error in vexa_client_cd_to_config_directory(), target path is not a directory."});
      break;
    case ENOENT:
      config_notify(VEXA_NOTIFY_SANITY, {"Error in vexa_client_cd_to_config_directory(), target path does not exist."});
      break;
    default:
      break;
  }
  if (error_text) error_text->append("unable to access / cd to config working directory");
  return 0;
}
