/*
 * Locates the demo sounds shipped beside the program and copies their .ogg files into the data
 * directory's soundpack/demo folder. find_demo_soundpack tests two fixed paths relative to the
 * program's folder and takes the first that is a directory. install_demo_soundpack reads each
 * source file whole, compares it with the bytes already at the target and writes it only when they
 * differ, so running it again copies nothing new.
 */
#include "audio/vexa_demo_soundpack.h"

#include <cstdio>
#include <filesystem>

#include "audio/vexa_regular_file.h"
#include "core/vexa_atomic_file.h"
#include "core/vexa_files.h"
#include "core/vexa_log.h"
#include "core/vexa_string_buffer.h"

namespace {

// The file's bytes; "" when it is missing or no regular file.
std::string whole_file(const std::string& path) {
  std::string bytes;
  FILE* file = open_regular_file(path.c_str());
  if (!file) return bytes;
  char buffer[8192];
  size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  fclose(file);
  return bytes;
}

// 1 only when the output stream opened, every byte was written and commit succeeded; 0 otherwise.
int copy_file(const std::string& bytes, const std::string& to) {
  vexa_atomic_file out(to.c_str());
  return out.stream() && fwrite(bytes.data(), 1, bytes.size(), out.stream()) == bytes.size() && out.commit();
}

}  // namespace

std::string find_demo_soundpack(const std::string& exe_dir) {
  // An empty exe_dir would otherwise make the candidates paths under the filesystem root.
  if (exe_dir.empty()) return "";
  for (const char* beside : {"/../audio/demo_soundpack", "/../share/tolvik/demo_soundpack"}) {
    const std::string candidate = exe_dir + beside;
    vexa_file_info info;
    if (vexa_filename_get_file_info(candidate.c_str(), &info) && info.is_dir) return candidate;
  }
  return "";
}

int install_demo_soundpack(const std::string& source_dir, const std::string& data_dir) {
  const std::string target = data_dir + "/soundpack/demo/";
  vexa_string_buffer failure;
  if (!vexa_recursive_mkdir(target.c_str(), 0700, &failure)) {
    if (log_level > 0) log_printf("Error in install_demo_soundpack(), cannot create '%s'.\n", failure.text());
    return -1;
  }
  int copied = 0;
  std::error_code error;
  // The error_code form does not throw when source_dir cannot be opened; the loop then runs no
  // times and error is checked after it.
  for (const auto& entry : std::filesystem::directory_iterator(source_dir, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".ogg") continue;
    const std::string bytes = whole_file(entry.path().string());
    const std::string to = target + entry.path().filename().string();
    if (whole_file(to) == bytes) continue;
    // Files copied before a failed write stay in place.
    if (!copy_file(bytes, to)) {
      if (log_level > 0) log_printf("Error in install_demo_soundpack(), cannot write '%s'.\n", to.c_str());
      return -1;
    }
    ++copied;
  }
  if (error) {
    if (log_level > 0) log_printf("Error in install_demo_soundpack(), cannot read '%s'.\n", source_dir.c_str());
    return -1;
  }
  return copied;
}
