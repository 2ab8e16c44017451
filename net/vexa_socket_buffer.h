// One outgoing frame of a polled socket, recycled through a pool.
#pragma once

#include <cstdint>

struct vexa_socket_buffer {
  static constexpr int kPayloadBytes = 15996;

  vexa_socket_buffer* next;
  uint16_t length;   // payload bytes
  uint16_t written;  // bytes already sent
  unsigned char payload[kPayloadBytes];

  // A zeroed buffer from the pool; never null.
  static vexa_socket_buffer* take();
  static void give_back(vexa_socket_buffer* buffer);
};
