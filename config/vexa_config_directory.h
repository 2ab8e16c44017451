// The per-user data directory: chosen and created once at boot, then the
// working directory for everything the client writes.
#pragma once

class vexa_string_buffer_base;

// Environment variable naming the data directory itself.
constexpr char kDataDirectoryVariable[] = "TOLVIK_DATA_DIR";

// Names the data directory itself (the command line's choice), ahead of the
// environment; a relative path counts from the current directory. Null or
// "" forgets the choice.
void vexa_client_choose_config_directory(const char* path);

// Chooses the directory: the one named by vexa_client_choose_config_directory
// or TOLVIK_DATA_DIR as it is, else base_name under APPDATA, then under
// USERPROFILE, then under the XDG data home. Creates it (mode 0700) and
// checks that it is writeable. 1 when it is; it is then the data directory.
int vexa_client_set_up_config_directory(const char* base_name);

// Sets the directory up and changes into it. 1 on success; on failure the
// reason is appended to error_text (when not null).
int vexa_client_cd_to_config_directory(const char* base_name, vexa_string_buffer_base* error_text);

// The data directory, or null before it has been set up.
const char* vexa_client_config_directory();

// 1 when the directory exists or was created and is writeable.
int check_config_directory(const char* path);
