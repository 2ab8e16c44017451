/*
 * Looks up and records per-server certificate pins in a text file of whitespace-separated lines.
 * read_pin_file loads the whole file and tells a missing file (empty text, success) from an
 * unreadable one. lines_of and words_of split the text, names_server matches the first two words
 * to host and port, and is_fingerprint checks the third. Lookup returns the first complete
 * matching line. Recording rewrites the whole file through vexa_atomic_file with a single line for
 * that server.
 */
#include "net/certificate_pin_file.h"

#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/vexa_atomic_file.h"

const char* const kTrustStoreMark = "trust-store";

namespace {

// 1 with the file's bytes in text (none when there is no file), 0 when it
// exists but cannot be read: then a first use cannot be told from a change.
int read_pin_file(const char* path, std::string& text) {
  text.clear();
  struct stat info {};
  // A missing file, or a path part that is not a directory, counts as no file yet; any other stat
  // error counts as unreadable.
  if (stat(path, &info) != 0) return errno == ENOENT || errno == ENOTDIR;
  // A directory or device is unreadable, not empty.
  if (!S_ISREG(info.st_mode)) return 0;
  FILE* file = fopen(path, "rb");
  if (!file) return 0;
  char buffer[4096];
  size_t got = 0;
  while ((got = fread(buffer, 1, sizeof(buffer), file)) > 0) text.append(buffer, got);
  // A read error partway returns 0 even though text already holds some bytes.
  const bool failed = ferror(file) != 0;
  fclose(file);
  return !failed;
}

// Splits on '\n' only; a final newline adds no empty line, and a blank line between two lines
// stays as "".
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Space, tab and CR all separate, so CRLF lines split cleanly; " a\tb \r" gives "a" and "b".
std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  size_t start = line.find_first_not_of(" \t\r");
  while (start != std::string::npos) {
    const size_t end = line.find_first_of(" \t\r", start);
    words.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? end : line.find_first_not_of(" \t\r", end);
  }
  return words;
}

// The line begins with this host and port (whatever follows).
bool names_server(const std::vector<std::string>& words, const char* host, int port) {
  // The host is matched case-insensitively. The port must be 1 to 5 digits, so stoi cannot
  // overflow and "+80" or "80x" never matches, while "00080" matches 80.
  if (words.size() < 2 || strcasecmp(words[0].c_str(), host) != 0) return false;
  const std::string& p = words[1];
  if (p.empty() || p.size() > 5) return false;
  for (char c : p) {
    if (!isdigit(static_cast<unsigned char>(c))) return false;
  }
  return std::stoi(p) == port;
}

bool is_fingerprint(const std::string& word) {
  // Every third character is a colon: 32 hex pairs and 31 colons make 95.
  if (word.size() != static_cast<size_t>(kCertificateFingerprintChars)) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    const bool ok = i % 3 == 2 ? word[i] == ':' : isxdigit(static_cast<unsigned char>(word[i])) != 0;
    if (!ok) return false;
  }
  return true;
}

}  // namespace

certificate_pin find_certificate_pin(const char* pin_file, const char* host, int port) {
  certificate_pin pin;
  std::string text;
  if (!read_pin_file(pin_file, text)) {
    pin.kind = certificate_pin::kUnreadable;
    return pin;
  }
  for (const std::string& line : lines_of(text)) {
    const std::vector<std::string> words = words_of(line);
    // A line cut short is no entry: the server is met as if for the first time.
    if (words.size() != 3 || !names_server(words, host, port)) continue;
    // A third word that is neither the mark nor a fingerprint is skipped, and later lines are
    // still searched.
    if (words[2] == kTrustStoreMark) {
      pin.kind = certificate_pin::kTrustStore;
      return pin;
    }
    if (is_fingerprint(words[2])) {
      pin.kind = certificate_pin::kPinned;
      // Copies all 96 bytes, the 95 characters and the terminator.
      memcpy(pin.fingerprint, words[2].c_str(), sizeof(pin.fingerprint));
      return pin;
    }
  }
  return pin;
}

int record_certificate_pin(const char* pin_file, const char* host, int port, const char* value) {
  std::string old_text;
  if (!read_pin_file(pin_file, old_text)) return 0;  // replacing it would lose the other servers
  const std::string entry = std::string(host) + " " + std::to_string(port) + " " + value + "\n";
  std::string text;
  bool placed = false;
  for (const std::string& line : lines_of(old_text)) {
    // names_server needs only the first two words, so a short or long line for this server is also
    // replaced. The entry takes the place of the first such line, and later ones are dropped.
    if (names_server(words_of(line), host, port)) {
      if (!placed) text += entry;
      placed = true;
      continue;
    }
    // Other lines are kept, and each gains a newline, including a last line that had none.
    text += line + "\n";
  }
  if (!placed) text += entry;
  vexa_atomic_file file(pin_file);
  if (!file.stream() || fwrite(text.data(), 1, text.size(), file.stream()) != text.size()) return 0;
  return file.commit();
}
