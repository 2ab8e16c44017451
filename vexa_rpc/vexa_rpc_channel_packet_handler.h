// Receivers of packets: one handler per service name, registered with the
// channel interface, which owns it.
#pragma once

#include <string>

#include "vexa_rpc/vexa_rpc_channel_handler_names.h"
#include "vexa_rpc/vexa_proto_framer_frameinfo.pb.h"
#include "vexa_rpc/vexa_rpc_try_extract_proto.h"

class vexa_rpc_channel_interface;

class vexa_rpc_channel_packet_handler_base : public vexa_rpc_channel_handler_names {
 public:
  using frame_info = vexa_rpc::vexa_proto_framer_frameinfo;

  using vexa_rpc_channel_handler_names::vexa_rpc_channel_handler_names;
  virtual ~vexa_rpc_channel_packet_handler_base() = default;
  vexa_rpc_channel_packet_handler_base(const vexa_rpc_channel_packet_handler_base&) = delete;
  vexa_rpc_channel_packet_handler_base& operator=(const vexa_rpc_channel_packet_handler_base&) = delete;

  // One received packet for this service; 1 when it was handled.
  virtual int handle_frame(vexa_rpc_channel_interface* iface, const frame_info& info, const unsigned char* payload,
                           int size) = 0;

 private:
  friend class vexa_rpc_channel_interface;
  vexa_rpc_channel_packet_handler_base* next_ = nullptr;
};

// A handler for packets carrying Message: the payload is parsed and handed
// to do_packet_handler; a packet of another type or that does not parse is
// logged and dropped.
template <class Message>
class vexa_rpc_channel_packet_handler : public vexa_rpc_channel_packet_handler_base {
 public:
  explicit vexa_rpc_channel_packet_handler(const char* service_name)
      : vexa_rpc_channel_packet_handler_base(service_name, Message::default_instance().GetTypeName()) {}

  int handle_frame(vexa_rpc_channel_interface* iface, const frame_info& info, const unsigned char* payload,
                   int size) override {
    if (!vexa_rpc_try_extract_proto("vexa_rpc_channel_packet_handler", expected_type().c_str(), info, payload, size,
                                    &message_)) {
      return 0;
    }
    do_packet_handler(iface, info, message_);
    return 1;
  }

  virtual void do_packet_handler(vexa_rpc_channel_interface* iface, const frame_info& info,
                                 const Message& message) = 0;

 private:
  // Parsed into again for every packet (the parse clears it first), so its
  // strings keep their room instead of going back to the heap each time.
  Message message_;
};
