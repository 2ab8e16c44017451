// The status line and the header lines of a response.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "audio/text_words.h"
#include "audio/vexa_http_data_processor_oline.h"
#include "core/library_code_notify.h"
#include "core/vexa_word_helpers.h"

namespace {

// The word at p copied into out (cut to size - 1).
void copy_word(const char* p, char* out, size_t size) {
  // The length is how far skip_word moves from p, and at most size - 1 bytes are copied before the
  // terminator, so a 40-byte word read into a 32-byte buffer keeps its first 31 bytes.
  const size_t length = static_cast<size_t>(skip_word(p) - p);
  const size_t n = length < size - 1 ? length : size - 1;
  memcpy(out, p, n);
  out[n] = 0;
}

// Only the exact texts "1.0" and "1.1" map to 10 and 11; any other text, such as "2", "1.10" or a
// version that failed is_number_text, becomes 20.
int version_number(const char* text) {
  if (strcmp(text, "1.0") == 0) return 10;
  if (strcmp(text, "1.1") == 0) return 11;
  return 20;
}

// True for non-empty text made only of digits and dots that does not start with a dot: "1.1" and
// "2" pass, ".5" and "" fail, and "1..2" passes because the count of dots is not checked.
bool is_number_text(const char* text) {
  if (!*text || *text == '.') return false;
  for (const char* p = text; *p; ++p) {
    if (!((*p >= '0' && *p <= '9') || *p == '.')) return false;
  }
  return true;
}

// One row of the table that parse_content_type uses to turn a media type name into a content type
// code.
struct content_type_entry {
  const char* name;
  int code;
};

// Names are compared case-insensitively against the whole first token of the value, so "Text/HTML;
// charset=utf-8" matches "text/html".
constexpr content_type_entry kContentTypes[] = {
    {"text/plain", kContentTypeTextPlain},
    {"text/html", kContentTypeTextHtml},
    {"application/x-www-form-urlencoded", kContentTypeFormUrlencoded},
    {"application/xml", kContentTypeXml},
    {"application/rss+xml", kContentTypeRssXml},
    {"application/json", kContentTypeJson},
    {"application/octet-stream", kContentTypeOctetStream},
};

// The words of a header value, split at blanks, commas and semicolons.
template <typename Fn>
void for_each_token(const char* value, Fn fn) {
  // A word longer than 255 bytes is cut to 255, but the rest of it is still skipped, so it yields
  // a single shortened word; for "keep-alive, TE" fn gets "keep-alive" and then "TE".
  char word[256];
  const char* p = value;
  while (*p) {
    while (*p == ' ' || *p == '\t' || *p == ',' || *p == ';') ++p;
    size_t n = 0;
    while (*p && *p != ' ' && *p != '\t' && *p != ',' && *p != ';') {
      if (n < sizeof word - 1) word[n++] = *p;
      ++p;
    }
    // Separators at the end of the value leave n at 0, so no empty word is passed to fn and the
    // outer loop ends at the terminator.
    word[n] = 0;
    if (n) fn(word);
  }
}

}  // namespace

// Logs the whole line and then calls fail(); every caller returns right after this call.
void vexa_http_data_processor_oline::response_line_failed(const char* line) {
  library_code_notifyf(VEXA_NOTIFY_PERR, VEXA_MODULE_HTTP,
                       "Warning in vexa_http_data_processor_oline::header_line_parse(), failed to parse response line "
                       "'%s'.",
                       line);
  fail();
}

void vexa_http_data_processor_oline::status_line_parse(const char* line) {
  // Clears the previous response first, so no status, reason or header value from an earlier
  // response survives into this one.
  reset_response();
  // The stage moves to headers before any check is made, so a rejected line still leaves the stage
  // at headers.
  stage_ = stage::headers;
  if (strncasecmp(line, "HTTP/", 5) != 0) {
    response_line_failed(line);
    return;
  }
  char version[32];
  // For "HTTP/1.1 200 OK" this copies "1.1"; a version that is not number text only logs a
  // warning, and parsing goes on with version 20.
  copy_word(line + 5, version, sizeof version);
  if (!is_number_text(version)) {
    library_code_notifyf(VEXA_NOTIFY_PERR, VEXA_MODULE_HTTP,
                         "Warning in vexa_http_data_processor_oline::try_extract_http_version_number(), got bad http "
                         "version '%s'.",
                         version);
  }
  version_ = version_number(version);
  // The status code starts after the first word of the line (the "HTTP/..." word) and the blanks
  // that follow it.
  const char* code = skip_blanks(skip_word(line));
  int status = 0;
  const char* p = code;
  while (*p >= '0' && *p <= '9' && status < 100000) status = status * 10 + (*p++ - '0');
  const char* reason = skip_blanks(p);
  // Needs at least one digit, a blank right after the digits, a code from 1 to 999 and a non-empty
  // reason: "HTTP/1.1 200 OK" gives 200 and "OK", while "HTTP/1.1 200OK" and "HTTP/1.1 200 " are
  // both rejected.
  const bool code_ok = p != code && (*p == ' ' || *p == '\t') && status > 0 && status < 1000;
  if (!code_ok || !*reason) {
    response_line_failed(line);
    return;
  }
  status_ = status;
  // snprintf cuts a long reason to fit reason_ and always terminates it.
  snprintf(reason_, sizeof reason_, "%s", reason);
}

// The value is the text after the header name and its blanks; headers other than these four are
// ignored.
void vexa_http_data_processor_oline::header_line_parse(const char* line) {
  const char* value = skip_blanks(skip_word(line));
  if (word_equals(line, "Content-Length:")) {
    parse_content_length(line, value);
  } else if (word_equals(line, "Content-Type:")) {
    parse_content_type(line, value);
  } else if (word_equals(line, "Transfer-Encoding:")) {
    parse_transfer_encoding(line, value);
  } else if (word_equals(line, "Connection:")) {
    parse_connection(line, value);
  }
}

void vexa_http_data_processor_oline::parse_content_length(const char* line, const char* value) {
  int64_t length = 0;
  const char* p = value;
  while (*p >= '0' && *p <= '9' && length <= kMaxBodyLength) length = length * 10 + (*p++ - '0');
  // Only digits followed by optional trailing blanks are accepted: "12 " passes, while "", "-1",
  // "12x" and any value over kMaxBodyLength call fail().
  if (p == value || *skip_blanks(p) != 0 || length > kMaxBodyLength) {
    library_code_notifyf(VEXA_NOTIFY_PERR, VEXA_MODULE_HTTP,
                         "Warning in vexa_http_data_processor_oline::header_line_parse(), got bad content length, "
                         "line: %s",
                         line);
    fail();
    return;
  }
  content_length_ = length;
}

void vexa_http_data_processor_oline::parse_content_type(const char* line, const char* value) {
  // An empty value only logs a warning and does not call fail(), so any earlier content type is
  // kept.
  if (!*value) {
    library_code_notifyf(VEXA_NOTIFY_PERR, VEXA_MODULE_HTTP,
                         "Warning in vexa_http_data_processor_oline::header_line_parse(), got bad content type line: "
                         "%s",
                         line);
    return;
  }
  snprintf(content_type_, sizeof content_type_, "%s", value);
  // The code is chosen from the token before the first blank, tab or semicolon; for "Text/HTML;
  // charset=utf-8" that token is 9 bytes long and matches "text/html", and a token with no match
  // gives kContentTypeOther.
  const size_t token = strcspn(value, " \t;");
  content_type_code_ = kContentTypeOther;
  for (const auto& entry : kContentTypes) {
    if (strlen(entry.name) == token && strncasecmp(value, entry.name, token) == 0) content_type_code_ = entry.code;
  }
}

void vexa_http_data_processor_oline::parse_transfer_encoding(const char* line, const char* value) {
  // Unlike an empty content type, an empty transfer encoding fails the response.
  if (!*value) {
    library_code_notifyf(VEXA_NOTIFY_PERR, VEXA_MODULE_HTTP,
                         "Warning in vexa_http_data_processor_oline::header_line_parse(), got bad transfer encoding "
                         "line: %s",
                         line);
    fail();
    return;
  }
  snprintf(transfer_encoding_, sizeof transfer_encoding_, "%s", value);
  // chunked_ is only ever set to true here, for example by "gzip, chunked"; the full value is
  // stored in transfer_encoding_ as well.
  for_each_token(value, [this](const char* word) {
    if (strcasecmp(word, "chunked") == 0) chunked_ = true;
  });
}

void vexa_http_data_processor_oline::parse_connection(const char* line, const char* value) {
  // Problems here only log a warning and never call fail(): an empty value, or any token other
  // than close, keep-alive or te, marks the line questionable, so "close, upgrade" sets
  // close_after_message_ and also logs a warning.
  bool questionable = !*value;
  for_each_token(value, [this, &questionable](const char* word) {
    if (strcasecmp(word, "close") == 0) {
      close_after_message_ = true;
    } else if (strcasecmp(word, "keep-alive") != 0 && strcasecmp(word, "te") != 0) {
      questionable = true;
    }
  });
  if (questionable) {
    library_code_notifyf(VEXA_NOTIFY_PWARN, VEXA_MODULE_HTTP,
                         "Warning in vexa_http_data_processor_oline::header_line_parse(), got questionable "
                         "'Connection' line: %s",
                         line);
  }
}
