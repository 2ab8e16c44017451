/*
 * Reads the server's compressed file list as it downloads. http_fetch_remote_manifest_data makes a
 * reader that empties out and opens a zlib inflater. The downloader then hands each body piece
 * through list_data to feed, which inflates it into a 64 KiB stack buffer and passes the text to
 * take_text. take_text cuts the text into lines for take_line to parse and append. Any failure
 * empties out and sets failed_, so later feeds return 0. finish requires that the stream ended and
 * parses an unterminated last line.
 */
#include "audio/remote_manifest_reader.h"

#include <cstring>

#include "audio/vexa_http_downloader.h"
#include "core/library_code_notify.h"

namespace {

constexpr int kOutputBytes = 65536;
// Window bits 15, plus 32: take a zlib or a gzip header.
constexpr int kWindowBitsAnyHeader = 15 + 32;
// The compressed list itself may not be larger than this.
constexpr int64_t kMaxListBytes = int64_t{16} << 20;

void report(const char* text) { library_code_notify(text, VEXA_NOTIFY_SOFTFAIL, VEXA_MODULE_UPDATER); }

}  // namespace

remote_manifest_reader::remote_manifest_reader(kfu_file_manifest_list* out) : out_(out) {
  out_->clear();
  // A failed init leaves the reader failed from the start, and the destructor ends only an
  // inflater that started.
  inflater_ready_ = inflateInit2(&stream_, kWindowBitsAnyHeader) == Z_OK;
  if (!inflater_ready_) fail();
}

remote_manifest_reader::~remote_manifest_reader() {
  if (inflater_ready_) inflateEnd(&stream_);
}

// Always 0, so that callers can return fail() directly.
int remote_manifest_reader::fail() {
  failed_ = true;
  out_->clear();
  return 0;
}

int remote_manifest_reader::feed(const char* data, int length) {
  if (failed_) return 0;
  // Bytes after the end of the compressed stream are not part of the list.
  if (stream_ended_) return 1;
  char output[kOutputBytes];
  // zlib's input pointer is not const, but inflate only reads through it.
  stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  stream_.avail_in = static_cast<uInt>(length);
  // Also on when the output filled up: the inflater may hold more.
  do {
    stream_.next_out = reinterpret_cast<Bytef*>(output);
    stream_.avail_out = sizeof output;
    const int r = inflate(&stream_, Z_NO_FLUSH);
    if (r == Z_STREAM_END) {
      stream_ended_ = true;
    } else if (r == Z_BUF_ERROR) {
      break;  // nothing more without the next piece
    } else if (r != Z_OK) {
      report("Error in http_fetch_remote_manifest_data::download_data_callback(), ZLip inflate failed?");
      return fail();
    }
    if (!take_text(output, sizeof output - stream_.avail_out)) return 0;
  } while (!stream_ended_ && (stream_.avail_in > 0 || stream_.avail_out == 0));
  return 1;
}

int remote_manifest_reader::take_text(const char* text, size_t length) {
  inflated_ += static_cast<int64_t>(length);
  // The running total is capped at 67,108,864 inflated bytes, checked before any of this text is
  // split.
  if (inflated_ > kMaxInflatedBytes) {
    report("Error in http_fetch_remote_manifest_data(), the list is too large.");
    return fail();
  }
  for (size_t i = 0; i < length; ++i) {
    if (text[i] != '\n') {
      // A line longer than 5999 characters fails the whole list.
      if (line_.size() >= kMaxLineChars) {
        report("Error in http_fetch_remote_manifest_data(), line too long in the list.");
        return fail();
      }
      line_.push_back(text[i]);
      continue;
    }
    if (!take_line()) return 0;
  }
  return 1;
}

int remote_manifest_reader::take_line() {
  kfu_file_manifest entry;
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  if (line_.find('\0') != std::string::npos) {
    library_code_notify("Syntax error in downloaded data - control character for line:", VEXA_NOTIFY_FERR,
                        VEXA_MODULE_UPDATER);
    return fail();
  }
  const int kind = kfu_parse_manifest_line(line_.c_str(), "downloaded data", &entry);
  line_.clear();
  if (kind == kManifestLineComment) return 1;
  if (kind == kManifestLineError) return fail();
  // An entry over 67,108,864 bytes is skipped with a warning, and the remaining lines still count.
  if (entry.size > kMaxFileBytes) {
    library_code_notifyf(VEXA_NOTIFY_SOFTFAIL, VEXA_MODULE_UPDATER,
                         "Warning in http_fetch_remote_manifest_data(), file '%s' listed with %lld bytes, more than "
                         "the %lld a sound file may have; it is not fetched.",
                         entry.name.c_str(), static_cast<long long>(entry.size), static_cast<long long>(kMaxFileBytes));
    return 1;
  }
  // Checked before append, so the list holds at most 200,000 entries.
  if (out_->count() >= kMaxEntries) {
    report("Error in http_fetch_remote_manifest_data(), too many files in the list.");
    return fail();
  }
  if (!out_->append(entry)) {
    library_code_notifyf(VEXA_NOTIFY_FERR, VEXA_MODULE_UPDATER, "Syntax error in downloaded data - file '%s' listed twice.",
                         entry.name.c_str());
    return fail();
  }
  return 1;
}

int remote_manifest_reader::finish() {
  if (failed_) return -1;
  if (!stream_ended_) {
    report("Error in http_fetch_remote_manifest_data(), the compressed list ends early.");
    fail();
    return -1;
  }
  // A last line without a newline is parsed here.
  if (!line_.empty() && !take_line()) return -1;
  return out_->count();
}

namespace {

int list_data(void* user, const char* data, int length) {
  return static_cast<remote_manifest_reader*>(user)->feed(data, length);
}

}  // namespace

int http_fetch_remote_manifest_data(vexa_http_downloader& downloader, const char* host, const std::string& path,
                                    kfu_file_manifest_list* out) {
  remote_manifest_reader reader(out);
  // The callback and the reader pointer are set only for this download and are cleared afterwards,
  // since the reader lives in this stack frame.
  downloader.set_data_callback(list_data);
  downloader.set_user(&reader);
  // The compressed body is capped at 16,777,216 bytes.
  downloader.set_body_limit(kMaxListBytes);
  const int ok = downloader.download(host, path.c_str(), nullptr);
  downloader.set_data_callback(nullptr);
  downloader.set_user(nullptr);
  // A download that failed has said why; the list's own end is no news then.
  const int count = ok ? reader.finish() : -1;
  if (count < 0) {
    // Also empties entries kept from a download that failed partway.
    out->clear();
    return -1;
  }
  return count;
}
