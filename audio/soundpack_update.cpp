/*
 * Runs one soundpack update. It prepares the destination and the temporary file, loads and checks
 * the local manifest, fetches the server's list, and keeps the entries that are not excluded and
 * do not already match by size and hash. It then downloads each one into the temporary file,
 * checks it and renames it into place. The manifest is changed in memory after each file and saved
 * when kSaveEveryMs has passed, and again at the end. The stop flag is checked between files and
 * handed to each downloader. Progress lines come from the downloader's callback through progress.
 */
#include "audio/soundpack_update.h"

#include <sys/stat.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "audio/remote_manifest_reader.h"
#include "audio/soundpack_exclude_list.h"
#include "audio/soundpack_hash.h"
#include "audio/vexa_http_downloader.h"
#include "core/vexa_clock.h"
#include "core/vexa_files.h"
#include "core/vexa_log.h"
#include "core/vexa_string_buffer.h"

namespace {

// The update's own messages: one line each, in the trace level.
void message(const char* format, ...) __attribute__((format(printf, 1, 2)));
void message(const char* format, ...) {
  // Messages print only above log level 2, and vsnprintf cuts one longer than 1023 characters.
  if (log_level <= 2) return;
  char text[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  log_printf("%s\n", text);
}

}  // namespace

double soundpack_percent(int64_t done, int64_t total) {
  // For example, 250 done of 1000 gives 25.0. A total of 0 or less divides by 1 instead.
  return 100.0 * static_cast<double>(done) / static_cast<double>(total > 0 ? total : 1);
}

// Walks name one component at a time and lstats each growing prefix. For "sfx/door.wav" it checks
// that local+"sfx" is a directory (lstat does not follow a link, so a link fails) and then that
// local+"sfx/door.wav" is a regular file. The first missing component ends the walk with true.
bool soundpack_path_stays_inside(const std::string& local, const std::string& name) {
  std::string path = local;
  size_t start = 0;
  for (;;) {
    const size_t slash = name.find('/', start);
    path += name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return true;  // nothing there yet: created fresh below real directories
    if (slash == std::string::npos) return S_ISREG(st.st_mode);
    if (!S_ISDIR(st.st_mode)) return false;  // a link, or a file in the way
    path += '/';
    start = slash + 1;
  }
}

soundpack_update::soundpack_update(const soundpack_source& source, const std::string& local,
                                   const std::atomic<bool>* stop)
    : source_(source), local_(local), temporary_(local + kTemporaryFile), stop_(stop) {}

int soundpack_update::prepare_directories() {
  vexa_string_buffer reason;
  if (!vexa_create_and_check_writeable_directory(local_.c_str(), 0700, &reason)) {
    message("Unable to access destination directory '%s', aborting update.", local_.c_str());
    return 0;
  }
  FILE* temporary = nullptr;
  // Opening with "wb" proves the temporary file can be written, and it also empties any file left
  // by an earlier run.
  if (vexa_recursive_mkdir(temporary_.c_str(), 0700, &reason)) temporary = fopen(temporary_.c_str(), "wb");
  if (!temporary) {
    message("Unable to access temporary download file '%s', aborting update.", temporary_.c_str());
    return 0;
  }
  fclose(temporary);
  return 1;
}

void soundpack_update::load_manifest() {
  const std::string path = local_ + kManifestFile;
  // A manifest that cannot be loaded does not stop the update; the failure is logged only at trace
  // level.
  if (!manifest_.load_file(path.c_str()) && log_level > 2) {
    log_printf("Error loading manifest file '%s', creating new.\n", path.c_str());
  }
  if (manifest_.count() > 100) message("Checking %d files for updates...", manifest_.count());
  manifest_.check_files(local_);
}

int soundpack_update::update_files() {
  // The temporary file is removed whatever run returns, including its early returns on stop or
  // failure.
  const int result = run();
  remove_temporary();
  return result;
}

void soundpack_update::remove_temporary() {
  remove_file(temporary_.c_str());
  // Cutting temporary_ at its last '/' gives the folder that holds the temporary file.
  remove_empty_directory(temporary_.substr(0, temporary_.rfind('/')).c_str());
}

int soundpack_update::run() {
  // The counters are reset so that files_updated and files_tried report this run only.
  updated_ = 0;
  tried_ = 0;
  if (!prepare_directories()) return 0;
  load_manifest();
  soundpack_exclude_list exclude;
  // The result is ignored, since a missing exclude file excludes nothing.
  exclude.load_file((local_ + kExcludeFile).c_str());

  vexa_http_downloader downloader;
  downloader.set_connection(source_.host.c_str(), source_.port, source_.use_ssl);
  downloader.set_stop_flag(stop_);
  kfu_file_manifest_list remote;
  if (http_fetch_remote_manifest_data(downloader, source_.host.c_str(), source_.root + "/" + source_.list_name,
                                      &remote) < 0) {
    message("Error fetching update file '%s' from remote server, aborting update.", source_.list_name.c_str());
    return 0;
  }

  std::vector<const kfu_file_manifest*> wanted;
  total_bytes_ = 0;
  // wanted holds pointers into remote, which lives until run returns and so outlives the download
  // loop.
  for (const auto& entry : remote.entries()) {
    if (exclude.excludes(entry.name)) {
      message("Skipping file '%s'.", entry.name.c_str());
      continue;
    }
    const kfu_file_manifest* known = manifest_.find(entry.name);
    // A file is skipped only when the manifest has the same size and the same hash text. Any
    // difference, opaque hashes included, means a download.
    if (known && known->size == entry.size && known->hash == entry.hash) continue;
    wanted.push_back(&entry);
    total_bytes_ += entry.size;
  }
  // When nothing needs fetching, the update counts as finished.
  if (wanted.empty()) return 1;
  if (wanted.size() == 1) {
    message("One file to update.");
  } else {
    message("%d files to update.", static_cast<int>(wanted.size()));
  }

  // The save timer starts here, so the first timed save comes kSaveEveryMs after the downloads
  // begin.
  last_save_ms_ = clock_ms();
  done_bytes_ = 0;
  for (const kfu_file_manifest* entry : wanted) {
    // A stop returns 0 before the final save, so changes made since the last timed save are not
    // written to the manifest.
    if (stop_ && stop_->load()) return 0;
    ++tried_;
    if (update_one(*entry)) {
      ++updated_;
      manifest_.put(*entry);
      manifest_changed_ = true;
    }
    // Failed files count toward done_bytes_ too, so the percentage moves through the whole list.
    // progress adds the current file's received bytes on top.
    done_bytes_ += entry->size;
    if (!save_manifest_if_due(false)) return 0;
  }
  if (!save_manifest_if_due(true)) return 0;
  if (log_level > 2) log_printf("%d/%d files successfully updated.\n", updated_, tried_);
  return 1;
}

// Each failure returns 0 and leaves the manifest entry unchanged, so the file is tried again on
// the next update.
int soundpack_update::update_one(const kfu_file_manifest& wanted) {
  const char* name = wanted.name.c_str();
  const std::string destination = local_ + wanted.name;
  if (!soundpack_path_stays_inside(local_, wanted.name)) {
    message("Unable to update file '%s' - its path leaves the soundpack directory.", name);
    return 0;
  }
  vexa_string_buffer reason;
  if (!vexa_recursive_mkdir(destination.c_str(), 0700, &reason)) {
    message("Unable to update file '%s' - cannot create directory.", name);
    return 0;
  }
  vexa_http_downloader downloader;
  downloader.set_connection(source_.host.c_str(), source_.port, source_.use_ssl);
  downloader.set_stop_flag(stop_);
  downloader.set_body_limit(wanted.size);
  downloader.set_progress_callback(progress_callback);
  // The downloader hands this pointer back as user, which is how the static progress_callback
  // reaches this object's progress.
  downloader.set_user(this);
  const std::string path = source_.root + "/" + wanted.name;
  if (!downloader.download(source_.host.c_str(), path.c_str(), temporary_.c_str())) {
    message("Unable to update file '%s' - download failed.", name);
    return 0;
  }
  if (!download_matches(wanted)) {
    message("Unable to update file '%s' - the download does not match the list.", name);
    return 0;
  }
  // rename() replaces the old file in one step: there is never a moment
  // without a whole file under its name.
  if (rename(temporary_.c_str(), destination.c_str()) != 0) {
    message("Unable to update file '%s' - cannot write new version.", name);
    return 0;
  }
  return 1;
}

// The size always; the content too when the list gives a SHA-1 or SHA-256.
bool soundpack_update::download_matches(const kfu_file_manifest& wanted) {
  // lstat, not stat, so a link standing in place of the temporary file fails the regular-file
  // test.
  struct stat st {};
  if (lstat(temporary_.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != wanted.size) return false;
  return file_matches_hash(temporary_, wanted.hash);
}

// With now set, any pending change is saved. Otherwise a save needs more than kSaveEveryMs since
// the last one, for example 10001 ms. With nothing changed, nothing is written and the result is
// 1.
int soundpack_update::save_manifest_if_due(bool now) {
  if (!manifest_changed_) return 1;
  if (!now && clock_ms() - last_save_ms_ <= static_cast<uint64_t>(kSaveEveryMs)) return 1;
  if (!manifest_.save_file((local_ + kManifestFile).c_str())) {
    message("Error - unable to save manifest file.  Bailing out.");
    return 0;
  }
  manifest_changed_ = false;
  last_save_ms_ = clock_ms();
  return 1;
}

// The expected size from the downloader is ignored; total_bytes_ from the list is the whole.
void soundpack_update::progress_callback(void* user, int64_t received, int64_t) {
  static_cast<soundpack_update*>(user)->progress(received);
}

void soundpack_update::progress(int64_t received) {
  const uint64_t second = clock_seconds();
  // A line is logged at most once per clock second.
  if (second != last_progress_second_) {
    last_progress_second_ = second;
    if (log_level > 2) {
      log_printf("Soundpack %5.1f%% complete.\n", soundpack_percent(done_bytes_ + received, total_bytes_));
    }
  }
  // The timed save is tried on every callback. Its result is ignored here, so a failed save is
  // tried again at the next chance.
  save_manifest_if_due(false);
}
