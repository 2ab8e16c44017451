// The output stage of a text socket: everything written is kept in a byte
// queue until the socket takes it out in frames.
#pragma once

#include <cstddef>

#include "core/vexa_data_queue.h"

class vexa_server_socket_filter_accumulator {
 public:
  vexa_server_socket_filter_accumulator() : queue_(0) {}
  vexa_server_socket_filter_accumulator(const vexa_server_socket_filter_accumulator&) = delete;
  vexa_server_socket_filter_accumulator& operator=(const vexa_server_socket_filter_accumulator&) = delete;

  void write(const void* data, int length);  // an empty range does nothing
  void write_text(const char* text);         // an empty text does nothing
  void write_byte(unsigned char b) { write(&b, 1); }
  // Moves at most size queued bytes out; the number moved.
  int take(void* dest, int size) { return queue_.read_block(dest, size); }
  int bytes_queued() const { return queue_.bytes_available(); }
  // Some written bytes could not be kept.
  bool overflowed() const { return overflow_; }

  // Accumulators are recycled through their pool.
  static void* operator new(size_t size);
  static void operator delete(void* object);

 private:
  vexa_data_queue queue_;
  bool overflow_ = false;
};
