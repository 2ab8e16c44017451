// A plain (or SSL) client socket for tests of the socket layer: sends what
// it is given, keeps what it reads, and notes every call the layer makes.
// Header only, like the other helpers that need the network library.
#pragma once

#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "net/vexa_server_socket_writeable.h"

class probe_socket : public vexa_server_socket_writeable {
 public:
  explicit probe_socket(std::vector<std::string>* notes, bool ssl = false)
      : vexa_server_socket_writeable(ssl), notes_(notes) {}
  ~probe_socket() override { notes_->push_back("deleted"); }

  const char* socket_name() override { return "probe"; }
  const char* socket_kind() override { return "probe"; }
  void process_input() override {}
  void second_tick() override {}
  void write(const char* text) override { pending_ += text; }
  // Like the client's sockets, reads until nothing more is pending.
  void read_available() override {
    char buffer[4096];
    int n;
    while ((n = read_fd_raw(buffer, sizeof(buffer))) > 0) received_.append(buffer, static_cast<size_t>(n));
  }
  vexa_socket_buffer* get_next_outgoing_buffer() override {
    if (pending_.empty()) return nullptr;
    vexa_socket_buffer* buffer = vexa_socket_buffer::take();
    const size_t n = std::min(pending_.size(), static_cast<size_t>(vexa_socket_buffer::kPayloadBytes));
    memcpy(buffer->payload, pending_.data(), n);
    buffer->length = static_cast<uint16_t>(n);
    buffer->written = 0;
    pending_.erase(0, n);
    return buffer;
  }
  void start_connection_success() override { notes_->push_back("connected"); }
  void start_connection_failed(const char* reason) override {
    notes_->push_back(std::string("failed ") + reason);
    transport_failed(reason);
  }
  void do_delayed_close(const char* reason) override {
    notes_->push_back(std::string("delayed close ") + reason);
    if (recurse_) close_delayed("again");
    vexa_server_socket_writeable::do_delayed_close(reason);
  }
  void do_transport_failed_close(const char* reason) override {
    notes_->push_back(std::string("failed close ") + reason);
    vexa_server_socket_writeable::do_transport_failed_close(reason);
  }
  void shrink_send_buffer() {
    const int size = 4096;
    setsockopt(socket_.handle(), SOL_SOCKET, SO_SNDBUF, &size, sizeof(size));
  }

  bool recurse_ = false;
  std::string received_;

 private:
  std::vector<std::string>* notes_;
  std::string pending_;
};

inline bool has(const std::vector<std::string>& notes, const std::string& note) {
  return std::find(notes.begin(), notes.end(), note) != notes.end();
}
