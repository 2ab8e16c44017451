/*
 * Runs a byte-by-byte state machine over each received block. Plain text collects in a text_run
 * and reaches the window in runs. IAC starts a telnet command, and a WILL, WONT, DO or DONT verb
 * takes one more option byte. In tagged mode ';' starts a tag: ";;" is a literal ';', ";tname;" a
 * bare tag, ";sname;data;" a tag whose data goes to process_tagged_data, and ";ename;" an end tag
 * that is checked against the start name. The state and index fields persist across calls. Each
 * call brackets its output with begin_received_text and end_received_text.
 */
#include "net/telnet_protocol_parser.h"

#include <algorithm>
#include <cstring>

#include "core/vexa_log.h"
#include "core/vexa_string_buffer.h"
#include "net/vexa_mw_interface.h"

namespace {

constexpr unsigned char kIac = 0xFF;
constexpr unsigned char kWill = 0xFB;
constexpr unsigned char kWont = 0xFC;
constexpr unsigned char kDo = 0xFD;
constexpr unsigned char kDont = 0xFE;
// Only this option acts: DONT ECHO hides the input line, and DO ECHO shows it again.
constexpr unsigned char kEcho = 0x01;
constexpr char kBell = 0x07;
constexpr char kTagChar = ';';

// The bytes that may follow ';' in tagged text.
bool starts_tag_item(char c) { return c == kTagChar || c == 't' || c == 's' || c == 'e'; }

// A byte that the text state only passes on.
bool plain_text(char c, bool tagged) {
  // A run of text stops at NUL, IAC, bell or, when tagged, ';'. In the text state NUL matches no
  // branch, so it is dropped.
  return c != 0 && static_cast<unsigned char>(c) != kIac && c != kBell && !(tagged && c == kTagChar);
}

}  // namespace

// The text of one call, handed to the window in runs so that a long burst
// costs few display calls and nothing waits for the next block.
class telnet_protocol_parser::text_run {
 public:
  // Holds up to kTextRun bytes and passes them on only through add_received_text.
  explicit text_run(vexa_mw_interface& window) : window_(window) {}

  void add(char c) {
    buffer_[length_++] = c;
    // Flushing when full keeps length_ below kTextRun, so the next add always has room.
    if (length_ == kTextRun) flush();
  }
  void add(const char* bytes, int n) {
    while (n > 0) {
      // With 9990 bytes held and 25 added, 10 bytes fill the run and are flushed, and the other 15
      // start the next run.
      const int take = std::min(n, kTextRun - length_);
      memcpy(buffer_ + length_, bytes, static_cast<size_t>(take));
      length_ += take;
      bytes += take;
      n -= take;
      if (length_ == kTextRun) flush();
    }
  }
  void flush() {
    // An empty run is never handed to the window.
    if (length_ > 0) window_.add_received_text(buffer_, length_);
    length_ = 0;
  }

 private:
  vexa_mw_interface& window_;
  char buffer_[kTextRun];
  int length_ = 0;
};

void telnet_protocol_parser::reset() {
  state_ = kText;
  last_command_ = 0;
  clear_names();
  data_[0] = 0;
  index_ = 0;
}

void telnet_protocol_parser::clear_names() {
  start_tag_[0] = 0;
  end_tag_[0] = 0;
}

void telnet_protocol_parser::process_tagged_rx_text(vexa_mw_interface& window, const char* bytes, int length,
                                                    bool tagged) {
  window.begin_received_text();
  text_run run(window);
  for (int i = 0; i < length; ++i) {
    const char c = bytes[i];
    const unsigned char u = static_cast<unsigned char>(c);
    if (tagged && state_ == kAfterTagChar && !starts_tag_item(c)) {
      // Not a tag: the ';' is text, and the byte counts as text-state input,
      // so a bell, NUL or telnet command after it keeps its meaning.
      warn_stray_semicolon(bytes, length);
      run.add(kTagChar);
      state_ = kText;
    }
    if (state_ == kText && plain_text(c, tagged)) {
      // Most of a block is plain text: it goes on in one piece.
      int end = i + 1;
      while (end < length && plain_text(bytes[end], tagged)) ++end;
      run.add(bytes + i, end - i);
      // The loop's ++i then resumes at the first byte that is not plain text.
      i = end - 1;
    } else if (state_ == kText) {
      if (u == kIac) {
        // Pending text goes to the window before the command, so it comes ahead of any
        // hidden-input change the command makes.
        run.flush();
        state_ = kAfterIac;
      } else if (c == kBell) {
        window.ring_bell();
      } else if (c == kTagChar && tagged) {
        run.flush();
        state_ = kAfterTagChar;
      }
    } else if (state_ == kAfterIac) {
      last_command_ = u;
      // Only the four verbs take an option byte; any other command byte is used up alone. So IAC
      // IAC shows nothing.
      state_ = (u == kWill || u == kWont || u == kDo || u == kDont) ? kAfterVerb : kText;
    } else if (state_ == kAfterVerb) {
      // Verbs with any other option, and WILL or WONT with ECHO, are consumed without effect.
      if (u == kEcho) {
        run.flush();
        if (last_command_ == kDont) window.set_hidden_input();
        if (last_command_ == kDo) window.clear_hidden_input();
      }
      state_ = kText;
    } else if (!tagged) {
      // A tag state without tags: the byte is dropped and the state kept.
    } else if (state_ == kAfterTagChar) {
      after_tag_char(run, c);
    } else if (state_ == kStartTagName) {
      start_tag_name(c);
    } else if (state_ == kTagData) {
      tag_data(window, c);
    } else if (state_ == kEndTagName) {
      end_tag_name(c);
    } else if (state_ == kBareTagName) {
      bare_tag_name(window, c);
    }
  }
  run.flush();
  window.end_received_text();
}

void telnet_protocol_parser::after_tag_char(text_run& run, char c) {
  // ";;" gives one literal ';'.
  if (c == kTagChar) {
    run.add(kTagChar);
    state_ = kText;
  } else if (c == 't' || c == 's') {
    // A new start tag while a name is still held is only logged. clear_names drops both names
    // either way.
    if (start_tag_[0] && log_level > 1) {
      log_printf(
          "Warning in telnet_protocol_parser::process_tagged_rx_text(), double start tags?  Previous was '%s'.\n",
          start_tag_);
    }
    clear_names();
    index_ = 0;
    state_ = c == 't' ? kBareTagName : kStartTagName;
  } else {
    if (log_level > 1) {
      if (end_tag_[0]) {
        log_printf("Warning in telnet_protocol_parser::process_tagged_rx_text(), double end tags?  Previous was '%s'.\n",
                   end_tag_);
      }
      if (!start_tag_[0]) {
        log_printf("Warning in telnet_protocol_parser::process_tagged_rx_text(), end tag '%s' without start tag.\n",
                   end_tag_);
      }
    }
    // Only 'e' reaches here: when tagged, the loop has already turned other bytes into text, and
    // untagged input never gets this far.
    end_tag_[0] = 0;
    index_ = 0;
    state_ = kEndTagName;
  }
}

void telnet_protocol_parser::warn_stray_semicolon(const char* block, int length) {
  if (log_level <= 1) return;
  vexa_string_buffer shown;
  // Copies the block up to its first NUL, or until the buffer reports overflow.
  for (int i = 0; i < length && block[i] && !shown.overflowed(); ++i) shown.append_char(block[i]);
  log_printf("Warning in telnet_protocol_parser::process_tagged_rx_text(), semicolon found?\n");
  log_printf("Current string data ->%s<-\n", shown.set_quiet(1).text());
}

void telnet_protocol_parser::start_tag_name(char c) {
  // The ';' ends the name, and the data starts empty.
  if (c == kTagChar) {
    index_ = 0;
    data_[0] = 0;
    state_ = kTagData;
    return;
  }
  add_name_char(start_tag_, c, "tvs");
}

void telnet_protocol_parser::tag_data(vexa_mw_interface& window, char c) {
  if (c == kTagChar) {
    // The data goes with its length and is also NUL-terminated. The state returns to after-';', so
    // ";e" can close the tag.
    window.process_tagged_data(start_tag_, data_, index_);
    state_ = kAfterTagChar;
    return;
  }
  // Carriage returns never enter tag data.
  if (c == '\r') return;
  data_[index_++] = c;
  data_[index_] = 0;
  // The 15000th data byte sets index_ to 15000. Its terminator still fits, since data_ holds
  // kDataChars + 1 bytes. The data is then discarded, and the rest of that tag's bytes are read as
  // text.
  if (index_ >= kDataChars) {
    if (log_level > 1) {
      log_printf("Warning in telnet_protocol_parser::process_tagged_rx_text(), tagged data was too long, discarding.\n");
    }
    data_[0] = 0;
    index_ = 0;
    state_ = kText;
  }
}

void telnet_protocol_parser::end_tag_name(char c) {
  if (c == kTagChar) {
    state_ = kText;
    // A mismatch is only logged, and both names are cleared either way.
    if (strcmp(end_tag_, start_tag_) != 0 && log_level > 1) {
      log_printf("Warning telnet_protocol_parser::process_tagged_rx_text(), tve tag '%s' does not match tvs tag '%s'.\n",
                 end_tag_, start_tag_);
    }
    clear_names();
    index_ = 0;
    return;
  }
  add_name_char(end_tag_, c, "tve");
}

void telnet_protocol_parser::bare_tag_name(vexa_mw_interface& window, char c) {
  if (c == kTagChar) {
    // A bare tag has no data: an empty string of length 0.
    window.process_tagged_data(start_tag_, "", 0);
    start_tag_[0] = 0;
    index_ = 0;
    state_ = kText;
    return;
  }
  add_name_char(start_tag_, c, "tvt");
}

void telnet_protocol_parser::add_name_char(char* name, char c, const char* kind) {
  // After 63 characters index_ is 63. The 64th makes it 64, which discards the name, and the
  // remaining name bytes are read as text.
  name[index_++] = c;
  name[index_] = 0;
  if (index_ < kNameChars) return;
  if (log_level > 1) {
    log_printf("Warning in telnet_protocol_parser::process_tagged_rx_text(), %s tag '%s' too long?\n", kind, name);
  }
  name[0] = 0;
  index_ = 0;
  state_ = kText;
}
