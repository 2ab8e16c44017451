// Every socket operation returns a byte count (zero or more) or one of these
// negative codes; each code has a fixed text.
#pragma once

enum vexa_network_result : int {
  VEXA_NET_UNKNOWN = -1,
  VEXA_NET_NO_ERROR = -2,
  VEXA_NET_UNINITIALIZED = -10,
  VEXA_NET_BAD_ARGUMENT = -11,
  VEXA_NET_BAD_ADDRESS = -12,
  VEXA_NET_NO_DESCRIPTORS = -13,
  VEXA_NET_NO_BUFFERS = -14,
  VEXA_NET_TOO_BIG = -15,
  VEXA_NET_ADDRESS_IN_USE = -16,
  VEXA_NET_BROKEN_PIPE = -20,
  VEXA_NET_ABORTED_OR_RESET = -21,
  VEXA_NET_HOST_DOWN = -22,
  VEXA_NET_HOST_UNREACHABLE = -23,
  VEXA_NET_NETWORK_DOWN = -24,
  VEXA_NET_NETWORK_UNREACHABLE = -25,
  VEXA_NET_NETWORK_RESET = -26,
  VEXA_NET_WOULD_BLOCK = -30,
  VEXA_NET_IN_PROGRESS = -31,
  VEXA_NET_INTERRUPTED = -32,
  VEXA_NET_REFUSED = -40,
  VEXA_NET_TIMEOUT = -41,
  VEXA_NET_ALREADY = -42,
  VEXA_NET_IS_CONNECTED = -43,
  VEXA_NET_NOT_CONNECTED = -44,
};

// The code of a platform error number (errno); 0 gives VEXA_NET_NO_ERROR.
int vexa_network_result_from_errno(int error_number);
// The code of the calling thread's current errno.
int vexa_network_last_result();
// The fixed text of a code; "unknown error" for any value not in the table.
const char* vexa_network_error_string(int code);
// Interrupted, in progress, would block, or no error: try again later.
bool vexa_network_is_retryable(int code);
