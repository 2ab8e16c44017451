// Paths and files: recursive directory creation, the writeable-directory
// check, file information, and the working directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class vexa_string_buffer_base;

// The directories a path asks for, in the order they must be created. Each
// directory of the path ends in a separator ("/" or "\"); a last part without
// one is a file name and is not listed. Handles network paths ("//server/..."
// or "\\server\..."), a leading separator and a drive ("X:"). Returns 0 for a
// network path that ends after its server name, with that prefix appended to
// err (when not null); otherwise 1.
int vexa_mkdir_steps(const char* path, std::vector<std::string>& steps, vexa_string_buffer_base* err);

// Creates every directory of the path (mode 0700; `mode` is accepted and
// unused). 1 on success; 0 on failure with the path reached so far appended
// to err. Directories that exist already are not an error.
int vexa_recursive_mkdir(const char* path, int mode, vexa_string_buffer_base* err);

// 1 when the directory exists (created if needed) and a file can be created
// in it; an empty path checks the current directory. 0 on failure with the
// failing path appended to err.
int vexa_create_and_check_writeable_directory(const char* path, int mode, vexa_string_buffer_base* err);

struct vexa_file_info {
  int is_dir = 0;
  int is_file = 0;
  int64_t size = 0;
  int64_t mtime = 0;  // seconds since the Unix epoch
};

// 1 and `out` filled, or 0 when the file cannot be examined.
int vexa_filename_get_file_info(const char* name, vexa_file_info* out);

// 1 on success, 0 on failure; errno is left as the failing call set it so
// that callers can word the cause.
int change_dir(const char* path);
int current_dir(char* buf, int size);
// The path as the current directory sees it now, so that it keeps meaning
// the same place after a change of directory. Empty when the current
// directory cannot be read.
std::string vexa_absolute_path(const char* path);
// The directory of the running program, "" when the system does not say:
// the programs find what is installed beside them from there.
std::string vexa_program_directory();
int remove_file(const char* path);
// 1 when the directory was empty and is gone; 0 otherwise (it stays).
int remove_empty_directory(const char* path);
