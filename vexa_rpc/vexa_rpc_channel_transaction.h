// Transactions: a request sent to a service name and answered by exactly one
// response or failure response carrying the request's id. The channel
// interface owns a transaction from the moment it is sent until its answer,
// its timeout, the shutdown of the channel or the interface's end.
#pragma once

#include <cstdint>
#include <string>

#include <google/protobuf/message_lite.h>

#include "vexa_rpc/vexa_proto_framer_frameinfo.pb.h"
#include "vexa_rpc/vexa_rpc_try_extract_proto.h"

class vexa_rpc_channel_transaction_private_base {
 public:
  using frame_info = vexa_rpc::vexa_proto_framer_frameinfo;
  static constexpr int kDefaultTimeoutMs = 15000;

  explicit vexa_rpc_channel_transaction_private_base(const char* service_name)
      : service_name_(service_name ? service_name : "") {}
  virtual ~vexa_rpc_channel_transaction_private_base() = default;
  vexa_rpc_channel_transaction_private_base(const vexa_rpc_channel_transaction_private_base&) = delete;
  vexa_rpc_channel_transaction_private_base& operator=(const vexa_rpc_channel_transaction_private_base&) = delete;

  // The response or failure response; runs the completion.
  virtual void handle_answer(const frame_info& info, const unsigned char* payload, int size) = 0;
  // Fails the transaction with code and text (a timeout or the shutdown) and
  // runs the completion.
  virtual void fail(int code, const char* text) {
    set_failure(code, text);
    completion();
  }
  virtual const google::protobuf::MessageLite& request_message() const = 0;
  virtual void completion() = 0;

  // Milliseconds to wait for the answer; negative waits for ever.
  void set_timeout(int ms) { timeout_ms_ = remaining_ms_ = ms; }
  int timeout() const { return timeout_ms_; }
  int failure_code() const { return failure_code_; }
  const std::string& failure_text() const { return failure_text_; }
  const std::string& service_name() const { return service_name_; }
  uint32_t transaction_id() const { return transaction_id_; }

 protected:
  void set_failure(int code, const char* text) {
    failure_code_ = code;
    failure_text_ = text ? text : "";
  }

 private:
  friend class vexa_rpc_channel_interface;
  int failure_code_ = 0;
  std::string failure_text_;
  std::string service_name_;
  vexa_rpc_channel_transaction_private_base* next_ = nullptr;
  uint32_t transaction_id_ = 0;
  int timeout_ms_ = kDefaultTimeoutMs;
  int remaining_ms_ = kDefaultTimeoutMs;
};

// A transaction with its own request and response messages.
template <class Request, class Response>
class vexa_rpc_channel_transaction_base : public vexa_rpc_channel_transaction_private_base {
 public:
  using vexa_rpc_channel_transaction_private_base::vexa_rpc_channel_transaction_private_base;

  void handle_answer(const frame_info& info, const unsigned char* payload, int size) override {
    if (info.failure_code() != 0) {
      set_failure(info.failure_code(), info.failure_message().c_str());
    } else if (!vexa_rpc_try_extract_proto("vexa_rpc_channel_transaction_base",
                                           Response::default_instance().GetTypeName().c_str(), info, payload, size,
                                           &response)) {
      set_failure(vexa_rpc::vexa_proto_framer_frameinfo::FAILURE_RESPONSE_PARSE, "respose proto parse failed");
    }
    completion();
  }
  const google::protobuf::MessageLite& request_message() const override { return request; }

  Request request;
  Response response;
};

// A transaction whose completion calls a plain function with the
// transaction and one argument.
template <class Request, class Response, class Arg>
class vexa_rpc_channel_transaction_cb_1arg : public vexa_rpc_channel_transaction_base<Request, Response> {
 public:
  using callback = void (*)(vexa_rpc_channel_transaction_cb_1arg* transaction, Arg arg);

  vexa_rpc_channel_transaction_cb_1arg(const char* service_name, callback cb, Arg arg)
      : vexa_rpc_channel_transaction_base<Request, Response>(service_name), callback_(cb), arg_(arg) {}

  void completion() override {
    if (callback_) callback_(this, arg_);
  }

 private:
  callback callback_;
  Arg arg_;
};
