/*
 * Keeps every polled socket in one static, singly linked world list and drives them all from the
 * main loop. read_sockets first destroys sockets whose close time has come, then polls for input
 * and calls read_fd. The tick passes walk the list, and write_sockets polls for writability and
 * ends by running the destruct chain. A removed socket that is still referenced moves onto the
 * destruct chain through the same next_ link, and is deleted on a later pass once its count is
 * zero. Deletion goes through delete_socket, which sets in_destruct_ so the destructor can tell.
 */
#include "net/vexa_server_socket.h"

#include <poll.h>

#include <cerrno>

#include "core/library_code_notify.h"
#include "core/vexa_clock.h"
#include "core/vexa_string_buffer.h"
#include "net/vexa_network_result.h"

vexa_server_socket* vexa_server_socket::world_head_ = nullptr;
int vexa_server_socket::world_count_ = 0;
vexa_server_socket* vexa_server_socket::destruct_chain_ = nullptr;
bool vexa_server_socket::in_destruct_ = false;
bool vexa_server_socket::socket_debug = false;

int64_t socket_layer_now() { return static_cast<int64_t>(clock_seconds()); }

namespace {

void notify(const char* text) { library_code_notify(text, VEXA_NOTIFY_SOFTFAIL, VEXA_MODULE_SERVER_SOCKET); }

}  // namespace

vexa_server_socket::vexa_server_socket() {
  check_socket_stack_startup();
  // New sockets go to the head, so the list runs newest first.
  next_ = world_head_;
  world_head_ = this;
  ++world_count_;
}

vexa_server_socket::~vexa_server_socket() {
  // Deletion from outside delete_socket is only reported; the teardown still goes ahead.
  if (!in_destruct_) notify("CRITICAL ERROR - SOCKET DESTRUCT OUT OF LOCK.");
  SSL_free(ssl_);
  ssl_ = nullptr;
  socket_.close();
}

void vexa_server_socket::debug_line(const char* text) {
  if (!socket_debug) return;
  char head[80];
  snprintf(head, sizeof(head), "(%p) '", static_cast<void*>(this));
  vexa_string_buffer line;
  line.append("SOCKET_DEBUG - ").append(head).append(socket_name()).append("/").append(socket_kind());
  line.append("' [").append(peer_address_text_).append(":").append_int(port_).append("] ").append(text);
  library_code_notify(line.text(), VEXA_NOTIFY_DEBUG, VEXA_MODULE_SERVER_SOCKET);
}

void vexa_server_socket::delete_socket(vexa_server_socket* socket) {
  in_destruct_ = true;
  delete socket;
  in_destruct_ = false;
}

void vexa_server_socket::unlink_and_destroy(vexa_server_socket* socket, vexa_server_socket* previous) {
  (previous ? previous->next_ : world_head_) = socket->next_;
  --world_count_;
  socket->debug_line("vexa_server_socket::read_sockets() - closing timer 0.");
  if (socket->ref_count_ > 0) {
    socket->debug_line("vexa_server_socket::destroy_socket_already_removed() - queueing destruct.");
    // next_ is free to serve as the chain link now that the socket is out of the world list.
    socket->next_ = destruct_chain_;
    destruct_chain_ = socket;
  } else {
    socket->debug_line("vexa_server_socket::destroy_socket_already_removed() - immediate destruct.");
    delete_socket(socket);
  }
}

int vexa_server_socket::poll_world(pollfd* fds, short events) {
  int count = 0;
  for (vexa_server_socket* s = world_head_; s; s = s->next_) {
    s->poll_index_ = -1;
    // Closed handles and handles past the 64th get poll_index_ -1, so the later passes skip them.
    if (!s->socket_.is_open() || count == kMaxPolledHandles) continue;
    s->poll_index_ = count;
    fds[count++] = pollfd{s->socket_.handle(), events, 0};
  }
  for (;;) {
    // A timeout of 0 never blocks; only EINTR repeats the poll.
    const int r = ::poll(fds, static_cast<nfds_t>(count), 0);
    if (r >= 0 || errno != EINTR) return r;
  }
}

void vexa_server_socket::read_sockets() {
  const int64_t now = socket_layer_now();
  vexa_server_socket* previous = nullptr;
  for (vexa_server_socket* s = world_head_; s;) {
    // next is saved before the socket can be deleted.
    vexa_server_socket* next = s->next_;
    // close_time_ 0 means open. For example, with a close time of 100, the socket is destroyed at
    // any now of 100 or later.
    if (s->close_time_ && s->close_time_ <= now) {
      unlink_and_destroy(s, previous);
    } else {
      previous = s;
    }
    s = next;
  }

  pollfd fds[kMaxPolledHandles];
  if (poll_world(fds, POLLIN) < 0) {
    vexa_string_buffer text;
    text.append("Error in select: ").append(vexa_network_error_string(vexa_network_last_result()));
    notify(text.text());
    notify("Error in read_sockets(), select call failed.");
    return;
  }
  // A hang-up or error reads as readable, so that the read finds it.
  constexpr short kReadable = POLLIN | POLLHUP | POLLERR;
  for (vexa_server_socket* s = world_head_; s; s = s->next_) {
    const bool polled_readable = s->poll_index_ >= 0 && (fds[s->poll_index_].revents & kReadable);
    // SSL_pending catches data already decrypted inside the SSL object, which poll on the handle
    // cannot see. Such a socket is read even when it was left out of the poll.
    if (polled_readable || (s->ssl_ && SSL_pending(s->ssl_) > 0)) s->read_fd();
  }
}

void vexa_server_socket::tick_sockets() {
  for (vexa_server_socket* s = world_head_; s; s = s->next_) s->tick();
}

void vexa_server_socket::second_tick_sockets() {
  for (vexa_server_socket* s = world_head_; s; s = s->next_) s->second_tick();
}

void vexa_server_socket::write_sockets() {
  pollfd fds[kMaxPolledHandles];
  if (poll_world(fds, POLLOUT) < 0) {
    notify("Error in write_sockets(), select call failed.");
    return;
  }
  for (vexa_server_socket* s = world_head_; s; s = s->next_) {
    if (s->poll_index_ < 0) continue;
    const short events = fds[s->poll_index_].revents;
    // An error goes to write_exception only when the socket asks for it; otherwise POLLOUT alone
    // decides.
    if ((events & (POLLERR | POLLNVAL)) && s->wants_write_exception()) {
      s->write_exception();
    } else if (events & POLLOUT) {
      s->write_ready();
    }
  }
  // References dropped during the write pass can let queued sockets go at once.
  run_destruct_chain();
}

void vexa_server_socket::run_destruct_chain() {
  vexa_server_socket* previous = nullptr;
  for (vexa_server_socket* s = destruct_chain_; s;) {
    vexa_server_socket* next = s->next_;
    if (s->ref_count_ > 0) {
      s->debug_line("vexa_server_socket::run_destruct_chain(), doing nothing.");
      previous = s;
    } else {
      // A negative count is logged, but the socket is still deleted.
      if (s->ref_count_ < 0) {
        vexa_string_buffer text;
        text.append("Error in vexa_server_socket::run_destruct_chain(), got ref count of ").append_int(s->ref_count_)
            .append(".");
        notify(text.text());
      }
      (previous ? previous->next_ : destruct_chain_) = next;
      delete_socket(s);
    }
    s = next;
  }
}

void vexa_server_socket::destroy_all() {
  // Reference counts are ignored here, and every socket in both lists is deleted.
  while (world_head_) {
    vexa_server_socket* s = world_head_;
    world_head_ = s->next_;
    --world_count_;
    delete_socket(s);
  }
  while (destruct_chain_) {
    vexa_server_socket* s = destruct_chain_;
    destruct_chain_ = s->next_;
    delete_socket(s);
  }
}
