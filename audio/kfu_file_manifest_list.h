// The local manifest: what the soundpack directory holds, in file order
// (newest first), with a lookup by name. Loaded from and saved to
// "update_manifest.lst"; saved whole or not at all.
#pragma once

#include <list>
#include <string>

#include "audio/kfu_file_manifest.h"
#include "core/vexa_void_pointer_map.h"

class kfu_file_manifest_list {
 public:
  kfu_file_manifest_list() = default;
  kfu_file_manifest_list(const kfu_file_manifest_list&) = delete;
  kfu_file_manifest_list& operator=(const kfu_file_manifest_list&) = delete;

  // 1 loaded; 0 when the file is missing, unreadable or has a bad line (the
  // list is then empty).
  int load_file(const char* path);
  // 1 when the whole file was written and replaced the old one.
  int save_file(const char* path) const;
  // Drops every entry whose file under directory (ending in "/") is not a
  // regular file of exactly the recorded size; the number dropped.
  int check_files(const std::string& directory);

  // A line of the server's list or the file; 0 when the name is taken.
  int append(kfu_file_manifest entry);
  // Replaces the entry of that name, else adds it at the front.
  void put(const kfu_file_manifest& entry);
  const kfu_file_manifest* find(const std::string& name) const;
  void clear();

  const std::list<kfu_file_manifest>& entries() const { return entries_; }
  int count() const { return static_cast<int>(entries_.size()); }

 private:
  std::list<kfu_file_manifest> entries_;
  vexa_void_pointer_map by_name_;
};
