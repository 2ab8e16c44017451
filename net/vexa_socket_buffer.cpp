#include "net/vexa_socket_buffer.h"

#include "core/vexa_bulk_pool.h"

namespace {

vexa_bulk_pool buffer_pool("vexa_socket_buffer", static_cast<int>(sizeof(vexa_socket_buffer)), 65536);

}  // namespace

vexa_socket_buffer* vexa_socket_buffer::take() { return static_cast<vexa_socket_buffer*>(buffer_pool.take()); }

void vexa_socket_buffer::give_back(vexa_socket_buffer* buffer) { buffer_pool.give_back(buffer); }
