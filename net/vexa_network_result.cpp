/*
 * Translates platform errno values into the negative codes of vexa_network_result, and those codes
 * into fixed texts. Each direction is a linear search over a constant table, with VEXA_NET_UNKNOWN
 * or "unknown error" when nothing matches.
 */
#include "net/vexa_network_result.h"

#include <cerrno>

namespace {

struct errno_code {
  int error_number;
  int code;
};

// The first matching row wins. Where EAGAIN and EWOULDBLOCK are the same number, the second row is
// never reached, but both rows give VEXA_NET_WOULD_BLOCK either way. VEXA_NET_UNINITIALIZED has no
// row here, so from_errno never produces it.
constexpr errno_code kErrnoCodes[] = {
    {0, VEXA_NET_NO_ERROR},
    {EBADF, VEXA_NET_BAD_ARGUMENT},
    {EINVAL, VEXA_NET_BAD_ARGUMENT},
    {ENOTSOCK, VEXA_NET_BAD_ARGUMENT},
    {EFAULT, VEXA_NET_BAD_ADDRESS},
    {EMFILE, VEXA_NET_NO_DESCRIPTORS},
    {ENFILE, VEXA_NET_NO_DESCRIPTORS},
    {ENOBUFS, VEXA_NET_NO_BUFFERS},
    {ENOMEM, VEXA_NET_NO_BUFFERS},
    {EMSGSIZE, VEXA_NET_TOO_BIG},
    {EADDRINUSE, VEXA_NET_ADDRESS_IN_USE},
    {ESHUTDOWN, VEXA_NET_BROKEN_PIPE},
    {EPIPE, VEXA_NET_BROKEN_PIPE},
    {ECONNABORTED, VEXA_NET_ABORTED_OR_RESET},
    {ECONNRESET, VEXA_NET_ABORTED_OR_RESET},
    {EHOSTDOWN, VEXA_NET_HOST_DOWN},
    {EHOSTUNREACH, VEXA_NET_HOST_UNREACHABLE},
    {ENETDOWN, VEXA_NET_NETWORK_DOWN},
    {ENETUNREACH, VEXA_NET_NETWORK_UNREACHABLE},
    {ENETRESET, VEXA_NET_NETWORK_RESET},
    {EAGAIN, VEXA_NET_WOULD_BLOCK},
    {EWOULDBLOCK, VEXA_NET_WOULD_BLOCK},
    {EINPROGRESS, VEXA_NET_IN_PROGRESS},
    {EINTR, VEXA_NET_INTERRUPTED},
    {ECONNREFUSED, VEXA_NET_REFUSED},
    {ETIMEDOUT, VEXA_NET_TIMEOUT},
    {EALREADY, VEXA_NET_ALREADY},
    {EISCONN, VEXA_NET_IS_CONNECTED},
    {ENOTCONN, VEXA_NET_NOT_CONNECTED},
};

struct code_text {
  int code;
  const char* text;
};

// VEXA_NET_UNKNOWN has no row, so its text comes from the fallback in vexa_network_error_string.
constexpr code_text kCodeTexts[] = {
    {VEXA_NET_NO_ERROR, "no error"},
    {VEXA_NET_UNINITIALIZED, "network socket subsystem uninitialized"},
    {VEXA_NET_BAD_ARGUMENT, "bad function argument"},
    {VEXA_NET_BAD_ADDRESS, "address/segmentation fault"},
    {VEXA_NET_NO_DESCRIPTORS, "out of file descriptors"},
    {VEXA_NET_NO_BUFFERS, "oom or buffer space"},
    {VEXA_NET_TOO_BIG, "data too big for operation"},
    {VEXA_NET_ADDRESS_IN_USE, "address in use"},
    {VEXA_NET_BROKEN_PIPE, "broken network pipe"},
    {VEXA_NET_ABORTED_OR_RESET, "connection aborted/reset"},
    {VEXA_NET_HOST_DOWN, "remote host down"},
    {VEXA_NET_HOST_UNREACHABLE, "remote host unreachable"},
    {VEXA_NET_NETWORK_DOWN, "network down"},
    {VEXA_NET_NETWORK_UNREACHABLE, "network unreachable"},
    {VEXA_NET_NETWORK_RESET, "network was reset"},
    {VEXA_NET_WOULD_BLOCK, "would block"},
    {VEXA_NET_IN_PROGRESS, "in progress"},
    {VEXA_NET_INTERRUPTED, "interrupted"},
    {VEXA_NET_REFUSED, "connection refused"},
    {VEXA_NET_TIMEOUT, "timeout"},
    {VEXA_NET_ALREADY, "already done"},
    {VEXA_NET_IS_CONNECTED, "already is connected"},
    {VEXA_NET_NOT_CONNECTED, "is not connected"},
};

}  // namespace

// For example, ECONNREFUSED gives -40 and 0 gives -2. Any errno missing from the table, such as
// ENOENT, gives -1.
int vexa_network_result_from_errno(int error_number) {
  for (const auto& entry : kErrnoCodes) {
    if (entry.error_number == error_number) return entry.code;
  }
  return VEXA_NET_UNKNOWN;
}

// errno is read at this call, so it must come straight after the failing system call, before
// anything else can overwrite errno.
int vexa_network_last_result() { return vexa_network_result_from_errno(errno); }

const char* vexa_network_error_string(int code) {
  for (const auto& entry : kCodeTexts) {
    if (entry.code == code) return entry.text;
  }
  return "unknown error";
}

// VEXA_NET_NO_ERROR counts as retryable, so a zero SO_ERROR from pending_error reads as "not done
// yet" rather than as a failure.
bool vexa_network_is_retryable(int code) {
  return code == VEXA_NET_INTERRUPTED || code == VEXA_NET_IN_PROGRESS || code == VEXA_NET_WOULD_BLOCK ||
         code == VEXA_NET_NO_ERROR;
}
