// "update_exclude.lst": the player's list of soundpack files the updater
// must never write, one name per line (leading blanks skipped, empty and
// "#" lines ignored, names compared exactly).
#pragma once

#include <set>
#include <string>

class soundpack_exclude_list {
 public:
  // 1 read; 0 when there is no such file (nothing is excluded then).
  int load_file(const char* path);
  bool excludes(const std::string& name) const { return names_.count(name) != 0; }

 private:
  std::set<std::string> names_;
};
