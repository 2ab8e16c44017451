// Answers the peer's "rpc/ping" with this side's last observed latency.
#pragma once

#include "vexa_rpc/vexa_rpc_channel_transaction_handler.h"
#include "vexa_rpc/vexa_rpc_keepalive.pb.h"

// A keepalive handler whose request and response are both keepalive_info.
class rpc_channel_keepalive_service
    : public vexa_rpc_channel_transaction_handler<vexa_server_rpc::keepalive_info, vexa_server_rpc::keepalive_info> {
 public:
  // Binds the handler to the ping service id through the base constructor.
  rpc_channel_keepalive_service();

  // Fills response from iface's latency and leaves failure_code and failure_text untouched.
  void do_transaction_handler(vexa_rpc_channel_interface* iface, const frame_info& info,
                              const vexa_server_rpc::keepalive_info& request, vexa_server_rpc::keepalive_info* response,
                              int* failure_code, vexa_string_buffer_base& failure_text) override;
};
