/*
 * Compresses a string with one deflate call into a buffer sized by deflateBound, using a gzip or
 * zlib wrapper.
 */
#include "tests/audio/compressed_text.h"

#include <zlib.h>

std::string compress_text(const std::string& text, compressed_wrapping wrapping, int level) {
  z_stream stream{};
  // zlib reads window bits of 15 plus 16 as a request for a gzip header and trailer.
  const int window_bits = wrapping == compressed_wrapping::gzip ? 15 + 16 : 15;
  deflateInit2(&stream, level, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, text.size()) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}
