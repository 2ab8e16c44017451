/*
 * Parses one manifest line, "hash size name", into an entry, and judges whether a name may be
 * written under the soundpack directory. Every syntax error is reported twice, first with the
 * source and the reason and then with the raw line, and comes back as kManifestLineError. The
 * entry is written only after every field has passed.
 */
#include "audio/kfu_file_manifest.h"

#include <strings.h>

#include <cstring>

#include "audio/text_words.h"
#include "core/library_code_notify.h"

namespace {

// Only lowercase hex digits count, so "ABCDEF0123" is not a hash.
bool lower_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Returns the error code so that each caller can return this call directly.
int syntax_error(const char* source, const char* what, const char* line) {
  library_code_notifyf(VEXA_NOTIFY_FERR, VEXA_MODULE_UPDATER, "Syntax error in %s - %s for line:", source, what);
  library_code_notify(line, VEXA_NOTIFY_FERR, VEXA_MODULE_UPDATER);
  return kManifestLineError;
}

// The updater's own files and folders, and the player's overrides.
constexpr const char* kReservedFiles[] = {"update_manifest.lst", "update_exclude.lst", "download.lck"};
constexpr const char* kReservedFolders[] = {"tmp", "custom"};

// Matches the whole part, ignoring case: "TMP" matches "tmp", and "tmpx" does not.
bool part_is(const char* part, size_t length, const char* word) {
  return strlen(word) == length && strncasecmp(part, word, length) == 0;
}

}  // namespace

const char* soundpack_name_problem(const char* name) {
  if (!*name) return "empty name";
  if (*name == '/') return "absolute name";
  // Control bytes and backslashes are searched over the whole name before it is split into parts.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
    if (*p < 0x20 || *p == 0x7f) return "control character in name";
    if (*p == '\\') return "backslash in name";
  }
  // Walks the "/"-separated parts. "a//b" and "a/" fail on an empty part, and "a/../b" fails on a
  // dot part.
  for (const char* part = name;;) {
    const char* slash = strchr(part, '/');
    const size_t length = slash ? static_cast<size_t>(slash - part) : strlen(part);
    if (length == 0) return "empty part in name";
    if (part_is(part, length, ".") || part_is(part, length, "..")) return "dot part in name";
    // Reserved names count only as the first part. A folder is refused only when more follows it,
    // so "Custom/x.wav" is refused and "sub/custom/x.wav" passes. A file name is refused only when
    // it is the whole name.
    if (part == name) {
      for (const char* folder : kReservedFolders) {
        if (slash && part_is(part, length, folder)) return "reserved folder";
      }
      for (const char* file : kReservedFiles) {
        if (!slash && part_is(part, length, file)) return "reserved file name";
      }
    }
    if (!slash) return nullptr;
    part = slash + 1;
  }
}

int kfu_parse_manifest_line(const char* line, const char* source, kfu_file_manifest* entry) {
  const char* p = skip_blanks(line);
  // A line holding only a carriage return counts as empty.
  if (*p == 0 || *p == '#' || ((*p == '\r') && p[1] == 0)) return kManifestLineComment;

  const char* hash_end = skip_word(p);
  const size_t hash_length = static_cast<size_t>(hash_end - p);
  // The hash must be 10 to 128 characters long, and only its first ten are checked for hex.
  bool hash_ok = hash_length >= 10 && hash_length <= kManifestHashMaxChars;
  for (int i = 0; hash_ok && i < 10; ++i) hash_ok = lower_hex(p[i]);
  if (!hash_ok) return syntax_error(source, "bad or missing hash field", line);

  const char* size_text = skip_blanks(hash_end);
  // A leading '+' is allowed before the size digits, but a lone "+" fails because no digits
  // follow.
  const char* digits = *size_text == '+' ? size_text + 1 : size_text;
  const char* size_end = skip_word(size_text);
  int64_t size = 0;
  bool size_ok = digits < size_end;
  // Example: "1234" builds 1, 12, 123, 1234. The loop stops as soon as the value passes 2^40, so
  // it is at most 2^40 before any multiply and int64_t cannot overflow.
  for (const char* d = digits; size_ok && d < size_end; ++d) {
    size_ok = *d >= '0' && *d <= '9';
    if (size_ok) size = size * 10 + (*d - '0');
    if (size > kManifestMaxFileSize) size_ok = false;
  }
  if (!size_ok) return syntax_error(source, "bad or missing file size", line);

  const char* name = skip_blanks(size_end);
  size_t name_length = strlen(name);
  if (name_length > 0 && name[name_length - 1] == '\r') --name_length;
  if (name_length == 0) return syntax_error(source, "missing file name", line);
  // The name is copied without the carriage return, so the check sees the same name that is
  // stored.
  std::string checked(name, name_length);
  if (soundpack_name_problem(checked.c_str())) {
    return syntax_error(source, "unsafe file name", line);
  }
  entry->hash.assign(p, hash_length);
  entry->size = size;
  entry->name = std::move(checked);
  return kManifestLineEntry;
}
