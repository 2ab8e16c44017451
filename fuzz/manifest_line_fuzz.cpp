// Arbitrary text as lines of the soundpack list: every entry the parser
// takes has a name that stays inside the pack and reads back the same when
// written as the manifest writes it; the same text compressed goes through
// the list reader, which keeps only entries of that kind.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio/kfu_file_manifest.h"
#include "audio/remote_manifest_reader.h"
#include "core/vexa_log.h"

namespace {

void check_entry(const kfu_file_manifest& entry) {
  if (soundpack_name_problem(entry.name.c_str())) abort();
  if (entry.hash.size() < 10 || entry.hash.size() > kManifestHashMaxChars) abort();
  if (entry.size < 0 || entry.size > kManifestMaxFileSize) abort();
}

void check_line(const std::string& line) {
  kfu_file_manifest entry;
  if (kfu_parse_manifest_line(line.c_str(), "downloaded data", &entry) != kManifestLineEntry) return;
  check_entry(entry);
  const std::string written = entry.hash + " " + std::to_string(entry.size) + " " + entry.name;
  kfu_file_manifest again;
  if (kfu_parse_manifest_line(written.c_str(), "file manifest", &again) != kManifestLineEntry) abort();
  if (again.hash != entry.hash || again.size != entry.size || again.name != entry.name) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  log_level = 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    check_line(text.substr(start, end - start).c_str());
  }
  check_line(text.substr(start).c_str());

  std::vector<Bytef> compressed(compressBound(static_cast<uLong>(size)));
  uLongf compressed_size = compressed.size();
  if (compress2(compressed.data(), &compressed_size, data, static_cast<uLong>(size), 1) != Z_OK) return 0;
  kfu_file_manifest_list list;
  remote_manifest_reader reader(&list);
  const size_t piece = size % 13 + 1;
  for (size_t at = 0; at < compressed_size; at += piece) {
    const size_t n = compressed_size - at < piece ? compressed_size - at : piece;
    if (!reader.feed(reinterpret_cast<const char*>(compressed.data()) + at, static_cast<int>(n))) break;
  }
  const int count = reader.finish();
  if (count != (count < 0 ? -1 : list.count())) abort();
  for (const auto& entry : list.entries()) check_entry(entry);
  return 0;
}
