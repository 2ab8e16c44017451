// One file of a soundpack as a manifest line records it ("hash size name"),
// and the line syntax shared by the local manifest and the server's list.
#pragma once

#include <cstdint>
#include <string>

struct kfu_file_manifest {
  std::string hash;
  int64_t size = 0;
  std::string name;  // relative to the soundpack directory, "/" separated
};

// A hash longer than this is no hash.
constexpr size_t kManifestHashMaxChars = 128;
// A size above this is refused rather than believed.
constexpr int64_t kManifestMaxFileSize = int64_t{1} << 40;

enum manifest_line_result : int {
  kManifestLineEntry = 0,
  kManifestLineComment = 1,  // empty, or starting with "#"
  kManifestLineError = 2,    // reported with source and the line
};

// Reads one line (a trailing carriage return is dropped) into entry. source
// names the text in reports ("file manifest", "downloaded data").
int kfu_parse_manifest_line(const char* line, const char* source, kfu_file_manifest* entry);

// Null when name may be written under the soundpack directory; else why
// not. Refused: empty or absolute names, empty, "." and ".." parts,
// backslashes, control bytes, and the updater's own files and the player's
// "custom" folder.
const char* soundpack_name_problem(const char* name);
