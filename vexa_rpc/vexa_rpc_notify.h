// library_code_notify with printf formatting, for the RPC layers' reports
// that carry sizes, checksums and ids.
#pragma once

void rpc_notifyf(int flags, int module, const char* format, ...) __attribute__((format(printf, 3, 4)));
