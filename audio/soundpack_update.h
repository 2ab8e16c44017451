// One update of the soundpack: the local manifest checked against the disk,
// the server's list fetched and compared, and every new or changed file
// downloaded into the temporary file, checked against the list, and renamed
// over the old one. Runs on the updater's thread and blocks there.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "audio/kfu_file_manifest_list.h"

struct soundpack_source {
  std::string host;
  int port = 80;
  bool use_ssl = false;
  std::string root;       // starts with "/"
  std::string list_name;  // the compressed list, under root
};

class soundpack_update {
 public:
  static constexpr const char* kManifestFile = "update_manifest.lst";
  static constexpr const char* kExcludeFile = "update_exclude.lst";
  static constexpr const char* kLockFile = "download.lck";
  static constexpr const char* kTemporaryFile = "tmp/update.tmp";
  static constexpr int kSaveEveryMs = 10000;

  // local: the soundpack directory, ending in "/". stop, when set, ends the
  // update between reads and files.
  soundpack_update(const soundpack_source& source, const std::string& local, const std::atomic<bool>* stop);

  // 1 when the update ran to its end (files that failed alone are retried
  // next time); 0 when it failed and should be retried later. Either way
  // the temporary file and its folder are gone afterwards.
  int update_files();

  int files_updated() const { return updated_; }
  int files_tried() const { return tried_; }

 private:
  int run();
  void remove_temporary();
  int prepare_directories();
  void load_manifest();
  int update_one(const kfu_file_manifest& wanted);
  bool download_matches(const kfu_file_manifest& wanted);
  int save_manifest_if_due(bool now);
  void progress(int64_t received);
  static void progress_callback(void* user, int64_t received, int64_t expected);

  soundpack_source source_;
  std::string local_;
  std::string temporary_;
  const std::atomic<bool>* stop_;
  kfu_file_manifest_list manifest_;
  bool manifest_changed_ = false;
  uint64_t last_save_ms_ = 0;
  uint64_t last_progress_second_ = 0;
  int64_t total_bytes_ = 0;
  int64_t done_bytes_ = 0;
  int updated_ = 0;
  int tried_ = 0;
};

// Whether writing name under local (ending in "/") stays inside it: every
// part of the path that exists is a real directory, never a link, and the
// file itself, when it exists, is a regular file.
bool soundpack_path_stays_inside(const std::string& local, const std::string& name);

// The percentage of done out of total (a total of 0 counts as 1).
double soundpack_percent(int64_t done, int64_t total);
