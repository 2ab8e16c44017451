// What a packet or transaction handler is registered under: its service
// name, and the type name of the message it expects.
#pragma once

#include <string>

class vexa_rpc_channel_handler_names {
 public:
  vexa_rpc_channel_handler_names(const char* service_name, const std::string& expected_type)
      : service_name_(service_name ? service_name : ""), expected_type_(expected_type) {}

  const std::string& service_name() const { return service_name_; }
  const std::string& expected_type() const { return expected_type_; }

 private:
  std::string service_name_;
  std::string expected_type_;
};
