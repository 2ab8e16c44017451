// Servers of transactions: one handler per service name, registered with the
// channel interface, which owns it. Every handled request is answered with a
// response or a failure response.
#pragma once

#include <string>

#include "vexa_rpc/vexa_rpc_channel_handler_names.h"
#include "core/vexa_string_buffer.h"
#include "vexa_rpc/vexa_proto_framer_frameinfo.pb.h"
#include "vexa_rpc/vexa_rpc_channel_interface.h"
#include "vexa_rpc/vexa_rpc_try_extract_proto.h"

class vexa_rpc_channel_transaction_handler_base : public vexa_rpc_channel_handler_names {
 public:
  using frame_info = vexa_rpc::vexa_proto_framer_frameinfo;

  using vexa_rpc_channel_handler_names::vexa_rpc_channel_handler_names;
  virtual ~vexa_rpc_channel_transaction_handler_base() = default;
  vexa_rpc_channel_transaction_handler_base(const vexa_rpc_channel_transaction_handler_base&) = delete;
  vexa_rpc_channel_transaction_handler_base& operator=(const vexa_rpc_channel_transaction_handler_base&) = delete;

  // One received request for this service; 1 when it was handled.
  virtual int handle_request(vexa_rpc_channel_interface* iface, const frame_info& info, const unsigned char* payload,
                             int size) = 0;

 private:
  friend class vexa_rpc_channel_interface;
  vexa_rpc_channel_transaction_handler_base* next_ = nullptr;
};

// A handler for requests carrying Request and answered with Response. A
// request of another type or that does not parse is logged and dropped.
template <class Request, class Response>
class vexa_rpc_channel_transaction_handler : public vexa_rpc_channel_transaction_handler_base {
 public:
  explicit vexa_rpc_channel_transaction_handler(const char* service_name)
      : vexa_rpc_channel_transaction_handler_base(service_name, Request::default_instance().GetTypeName()) {}

  int handle_request(vexa_rpc_channel_interface* iface, const frame_info& info, const unsigned char* payload,
                     int size) override {
    Request request;
    if (!vexa_rpc_try_extract_proto("vexa_rpc_channel_transaction_handler", expected_type().c_str(), info, payload,
                                    size, &request)) {
      return 0;
    }
    Response response;
    int failure_code = 0;
    vexa_string_buffer failure_text;
    do_transaction_handler(iface, info, request, &response, &failure_code, failure_text);
    if (failure_code != 0) {
      iface->send_transaction_failure_response(info, failure_code,
                                               failure_text.length() > 0 ? failure_text.text() : nullptr);
    } else {
      iface->send_transaction_response(info, response);
    }
    return 1;
  }

  // Fills response, or sets a non-zero failure code and a text for the
  // failure response.
  virtual void do_transaction_handler(vexa_rpc_channel_interface* iface, const frame_info& info,
                                      const Request& request, Response* response, int* failure_code,
                                      vexa_string_buffer_base& failure_text) = 0;
};
