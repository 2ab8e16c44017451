/*
 * Queues written bytes and records when the queue could not keep them, with accumulators allocated
 * from a shared pool of 1024-entry blocks.
 */
#include "net/vexa_server_socket_filter.h"

#include <cstring>

#include "core/vexa_bulk_pool.h"

namespace {

// One pool for all accumulators; the class-level new and delete below draw from it and return to
// it.
vexa_bulk_pool accumulator_pool("vexa_server_socket_filter_accumulator",
                                static_cast<int>(sizeof(vexa_server_socket_filter_accumulator)), 1024);

}  // namespace

void vexa_server_socket_filter_accumulator::write(const void* data, int length) {
  // A zero or negative length returns before the queue is touched, so it can never set overflow_.
  if (length <= 0) return;
  // Bytes the queue could not take (no block to be had) are lost for good.
  if (queue_.add_block(data, length) != length) overflow_ = true;
}

void vexa_server_socket_filter_accumulator::write_text(const char* text) {
  // A null or empty text writes nothing.
  if (text && *text) write(text, static_cast<int>(strlen(text)));
}

void* vexa_server_socket_filter_accumulator::operator new(size_t) { return accumulator_pool.take(); }

void vexa_server_socket_filter_accumulator::operator delete(void* object) { accumulator_pool.give_back(object); }
