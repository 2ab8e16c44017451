/*
 * Answers each keepalive transaction by putting the channel's last measured latency into the
 * response; the request's contents are not read.
 */
#include "vexa_rpc/rpc_channel_keepalive_service.h"

rpc_channel_keepalive_service::rpc_channel_keepalive_service()
    : vexa_rpc_channel_transaction_handler(vexa_rpc_channel_interface::kPingService) {}

void rpc_channel_keepalive_service::do_transaction_handler(vexa_rpc_channel_interface* iface, const frame_info&,
                                                          const vexa_server_rpc::keepalive_info&,
                                                          vexa_server_rpc::keepalive_info* response, int*,
                                                          vexa_string_buffer_base&) {
  int last = 0;
  // Only the first of the four outputs is asked for and the rest are passed as null; last starts
  // at 0, so 0 is sent if nothing is written to it.
  iface->get_latency(&last, nullptr, nullptr, nullptr);
  response->set_latency_ms(last);
}
