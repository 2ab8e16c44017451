/*
 * Keeps the local manifest as a std::list, with by_name_ pointing from each name to its element.
 * List elements keep their addresses while others are added or erased. The map's pointers
 * therefore stay valid as long as every element leaving the list first leaves the map, which
 * check_files and clear both do. load_file parses a file line by line, save_file writes it through
 * an atomic file, and check_files prunes entries against the disk.
 */
#include "audio/kfu_file_manifest_list.h"

#include <sys/stat.h>

#include "audio/text_file_lines.h"
#include "core/library_code_notify.h"
#include "core/vexa_atomic_file.h"

namespace {

constexpr const char* kManifestHeader =
    "# This is an automatically generated file - do not modify\n"
    "# It contains a list of the files currently managed by the\n"
    "# updater.  Changing or deleting it may cause your next\n"
    "# update to download far more things than it needs.\n"
    "\n";

constexpr size_t kShortHashChars = 20;

}  // namespace

int kfu_file_manifest_list::load_file(const char* path) {
  clear();
  bool bad_line = false;
  // A line holding a NUL byte is an error, since the parser would see only the text before it.
  const int read = for_each_file_line(path, [this, &bad_line](std::string& line) {
    kfu_file_manifest entry;
    const int kind = line.find('\0') != std::string::npos
                         ? kManifestLineError
                         : kfu_parse_manifest_line(line.c_str(), "file manifest", &entry);
    if (kind == kManifestLineComment) return true;
    // A duplicate name counts as a bad line, just like a syntax error.
    bad_line = kind == kManifestLineError || !append(std::move(entry));
    return !bad_line;
  });
  // Both the read and every line must succeed; otherwise the list is emptied, so no partial
  // manifest is ever kept.
  if (read && !bad_line) return 1;
  clear();
  return 0;
}

int kfu_file_manifest_list::save_file(const char* path) const {
  vexa_atomic_file file(path);
  FILE* out = file.stream();
  if (out) {
    fputs(kManifestHeader, out);
    for (const auto& entry : entries_) {
      // A hash shorter than 20 characters is only warned about, and it is still written.
      if (entry.hash.size() < kShortHashChars) {
        library_code_notifyf(VEXA_NOTIFY_FWARN, VEXA_MODULE_UPDATER,
                             "Error in kfu_file_manifest::save_file(), file '%s' had short hash len of %d.\n",
                             entry.name.c_str(), static_cast<int>(entry.hash.size()));
      }
      // The size is right-aligned in ten columns: 1234 becomes six spaces and then "1234".
      fprintf(out, "%s %10lld %s\n", entry.hash.c_str(), static_cast<long long>(entry.size), entry.name.c_str());
    }
  }
  // commit is attempted only when the stream opened, and either failure gets the same report.
  if (out && file.commit()) return 1;
  library_code_notifyf(VEXA_NOTIFY_FERR, VEXA_MODULE_UPDATER,
                       "Error in kfu_file_manifest::save_file() - unable to save file '%s'.", path);
  return 0;
}

int kfu_file_manifest_list::check_files(const std::string& directory) {
  int dropped = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    struct stat st {};
    // The path is plain concatenation, so directory must end in "/".
    const std::string path = directory + it->name;
    // A link is not the file the manifest recorded, wherever it points.
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == it->size) {
      ++it;
      continue;
    }
    // Leaves the map while the element, and its name, still exist.
    by_name_.remove(it->name.c_str());
    it = entries_.erase(it);
    ++dropped;
  }
  return dropped;
}

int kfu_file_manifest_list::append(kfu_file_manifest entry) {
  // A name already present is refused and the list stays unchanged.
  if (by_name_.lookup(entry.name.c_str())) return 0;
  entries_.push_back(std::move(entry));
  by_name_.add(&entries_.back(), entries_.back().name.c_str());
  return 1;
}

void kfu_file_manifest_list::put(const kfu_file_manifest& entry) {
  auto* known = static_cast<kfu_file_manifest*>(by_name_.lookup(entry.name.c_str()));
  if (known) {
    known->hash = entry.hash;
    known->size = entry.size;
    return;
  }
  // A new name goes to the front, keeping newest first; a known name keeps its place and only its
  // hash and size change.
  entries_.push_front(entry);
  by_name_.add(&entries_.front(), entries_.front().name.c_str());
}

const kfu_file_manifest* kfu_file_manifest_list::find(const std::string& name) const {
  return static_cast<const kfu_file_manifest*>(by_name_.lookup(name.c_str()));
}

void kfu_file_manifest_list::clear() {
  // Names leave the map before their elements are destroyed.
  for (const auto& entry : entries_) by_name_.remove(entry.name.c_str());
  entries_.clear();
}
