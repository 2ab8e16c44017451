// The byte-at-a-time decoder of ANSI and tilde text. Text reaches the
// surface in pieces of at most kPieceChars, and only at line ends, escape
// introducers and the end of a read, so a burst costs few appends.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "core/vexa_log.h"
#include "display/vexa_ansi_palette.h"
#include "display/vexa_ansi_stream.h"

namespace {

constexpr int kTextMode = 1;
constexpr int kEscapeMode = 2;
constexpr unsigned char kEsc = 27;
constexpr unsigned char kTilde = '~';

enum byte_class : unsigned char { kDrop, kAdd, kDot, kLineFeed };

// Tab, line feed and 28..126 are text; 128..255 show as '.'; every other
// control byte (CR and BEL among them) vanishes. Indexed by unsigned byte.
struct byte_classes {
  byte_class of[256];
  constexpr byte_classes() : of() {
    for (int c = 0; c < 256; ++c) {
      of[c] = c == '\t' || (c >= 28 && c <= 126) ? kAdd : c >= 128 ? kDot : kDrop;
    }
    of[static_cast<unsigned char>('\n')] = kLineFeed;
  }
};
constexpr byte_classes kByteClasses;

bool plain_text(unsigned char c, unsigned char introducer) { return kByteClasses.of[c] == kAdd && c != introducer; }

// A digit run of any length reads as a value no larger than INT_MAX.
int saturated(int value, int base, int digit) {
  return value > (INT_MAX - digit) / base ? INT_MAX : value * base + digit;
}

}  // namespace

class vexa_ansi_stream::output_piece {
 public:
  explicit output_piece(vexa_ansi_stream& stream) : stream_(stream) {}

  void add(char c) {
    buffer_[length_++] = c;
    if (length_ == kPieceChars) emit();
  }
  void add(const char* text, int n) {
    while (n > 0) {
      const int take = std::min(n, kPieceChars - length_);
      memcpy(buffer_ + length_, text, static_cast<size_t>(take));
      length_ += take;
      text += take;
      n -= take;
      if (length_ == kPieceChars) emit();
    }
  }
  void emit() {
    if (length_ == 0) return;
    buffer_[length_] = 0;
    stream_.display_text(buffer_, length_);
    length_ = 0;
  }

 private:
  vexa_ansi_stream& stream_;
  char buffer_[kPieceChars + 1];
  int length_ = 0;
};

void vexa_ansi_stream::xdisplay_ansi_text(const char* data, int length) { decode(data, length, false); }

void vexa_ansi_stream::xdisplay_tilde_text(const char* data, int length) { decode(data, length, true); }

void vexa_ansi_stream::decode(const char* data, int length, bool tilde) {
  has_new_text_ = 1;
  const unsigned char introducer = tilde ? kTilde : kEsc;
  output_piece piece(*this);
  for (int i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if (mode_ == kEscapeMode) {
      if (tilde) {
        tilde_code(piece, c);
      } else {
        ansi_escape(c);
      }
    } else if (c == introducer) {
      piece.emit();
      start_escape();
    } else if (plain_text(c, introducer)) {
      // Most text is printable: a run of it goes into the piece in one copy.
      int end = i + 1;
      while (end < length && plain_text(static_cast<unsigned char>(data[end]), introducer)) ++end;
      piece.add(data + i, end - i);
      i = end - 1;
    } else {
      add_text_byte(piece, c);
    }
  }
  piece.emit();
}

void vexa_ansi_stream::add_text_byte(output_piece& piece, unsigned char c) {
  switch (kByteClasses.of[c]) {
    case kAdd:
      piece.add(static_cast<char>(c));
      break;
    case kDot:
      piece.add('.');
      break;
    case kLineFeed:
      piece.add('\n');
      piece.emit();
      process_color_state_change();
      break;
    case kDrop:
      break;
  }
}

void vexa_ansi_stream::start_escape() {
  mode_ = kEscapeMode;
  esc_state_ = 0;
  params_[0] = {0, 0};
  param_count_ = 1;
}

void vexa_ansi_stream::ansi_escape(unsigned char c) {
  const int as_signed = static_cast<signed char>(c);
  if (esc_state_ == 0) {
    if (c == '[') {
      esc_state_ = 1;
      return;
    }
    if (c == 'c') {
      ansi_reset();
    } else if (log_level > 1) {
      log_printf("process_nonbracket_ansi_code() - got unhandled code %d.\n", as_signed);
    }
    mode_ = kTextMode;
    return;
  }
  sgr_param& param = current_param();
  if (c >= '0' && c <= '9') {
    param.value = saturated(param.value, 16, c - '0');
    param.decimal = saturated(param.decimal, 10, c - '0');
  } else if (c == ';') {
    if (param_count_ <= kMaxSgrParams) ++param_count_;
    current_param() = {0, 0};
  } else if (c == 'm') {
    end_sgr();
    mode_ = kTextMode;
  } else {
    if (log_level > 1) log_printf("xdisplay_ansi_text() - ignoring unhandled ansi code %d.\n", as_signed);
    mode_ = kTextMode;
  }
}

// "ESC c": white again, and enough blank lines to scroll the screen clear.
void vexa_ansi_stream::ansi_reset() {
  reset_colors();
  const std::string blank_lines(static_cast<size_t>(2 * std::max(1, surface_.visible_rows()) + 1), '\n');
  display_text(blank_lines.c_str(), static_cast<int>(blank_lines.size()));
}

void vexa_ansi_stream::tilde_code(output_piece& piece, unsigned char c) {
  mode_ = kTextMode;
  switch (c) {
    case 'B':
      return apply_color('4');
    case 'C':
      return apply_color('6');
    case 'G':
      return apply_color('2');
    case 'P':
      return apply_color('5');
    case 'R':
      return apply_color('1');
    case 'W':
      return apply_color('7');
    case 'Y':
      return apply_color('3');
    case 'H':
      attr_ = kAnsiAttrBold;
      return process_color_state_change();
    case 'F':
      attr_ = kAnsiAttrDim;
      return process_color_state_change();
    case 'O':
      attr_ = kAnsiAttrNormal;
      return apply_color(kAnsiDefaultColor);
    case kTilde:
      return piece.add('~');
    default:
      // Not a code: the tilde is text, and the byte is text as any other.
      piece.add('~');
      return add_text_byte(piece, c);
  }
}
