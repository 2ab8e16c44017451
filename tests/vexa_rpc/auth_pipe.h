// Two ends of an RPC connection joined by in-memory byte pipes that cut the
// stream at random points, and a scripted peer that speaks the framing
// itself, to send what a well-behaved authentication layer never would.
#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "vexa_rpc/vexa_rpc_channel_auth.pb.h"
#include "vexa_rpc/vexa_rpc_channel_authenticated.h"
#include "vexa_rpc/vexa_rpc_channel_base.h"

using auth_message = vexa_rpc::vexa_rpc_channel_auth;
using frame_info = vexa_rpc::vexa_proto_framer_frameinfo;

// One end as the pipes see it: what it has to send, what it takes, and
// whether its owner has closed it.
struct pipe_end {
  std::function<int(unsigned char*, int)> tx_fill;
  std::function<int(const unsigned char*, int)> rx_store;
  std::function<bool()> closed;
};

// An authentication channel with its owner's view: the status reports and
// the socket's closing rule (close at once on failure, unless the channel
// asks to drain its last frame first).
class auth_end {
 public:
  auth_end(const vrk* own_key, int role, const vrk* authority);

  vexa_rpc_channel_authenticated channel;
  int status_calls = 0;
  bool status_failed = false;
  std::string status_text;
  std::string peer_at_status;

  pipe_end end();
  bool closed();

 private:
  static void on_status(vexa_rpc_channel_authenticated* channel, void* user, const char* failure_text);
};

// The framing layer alone, driven by the test.
class scripted_peer {
 public:
  explicit scripted_peer(int role) : base(role) {}

  vexa_rpc_channel_base base;
  std::vector<auth_message> auth_received;
  std::vector<frame_info> data_received;

  void send(const auth_message& message, const char* proto_name = "vexa_rpc.vexa_rpc_channel_auth");
  void send_frame(const frame_info& info, const std::string& payload);
  // Takes every whole frame received so far.
  void collect();
  pipe_end end();
};

// Moves bytes both ways until neither end has more, in pieces of random
// size; a closed end neither sends nor takes.
void pump(pipe_end a, pipe_end b, std::mt19937& random);

auth_message auth_step(int step);
