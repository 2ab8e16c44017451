// The notification channel of the library layers: a report with a severity
// bit set and the number of the module that raised it.
#pragma once

enum vexa_notify_flag : int {
  VEXA_NOTIFY_HARDFAIL = 0x001,
  VEXA_NOTIFY_SOFTFAIL = 0x002,
  VEXA_NOTIFY_SANITY = 0x004,
  VEXA_NOTIFY_PERF = 0x008,
  VEXA_NOTIFY_FERR = 0x010,
  VEXA_NOTIFY_FWARN = 0x020,
  VEXA_NOTIFY_PERR = 0x040,
  VEXA_NOTIFY_PWARN = 0x080,
  VEXA_NOTIFY_INFO = 0x100,
  VEXA_NOTIFY_DEBUG = 0x200,
};

enum vexa_notify_module : int {
  VEXA_MODULE_CORE = 100,
  VEXA_MODULE_SOCKET = 101,
  VEXA_MODULE_HTTP = 102,
  VEXA_MODULE_SSL = 104,
  VEXA_MODULE_XML = 105,
  VEXA_MODULE_THREADS = 106,
  VEXA_MODULE_OGGDEC = 107,
  VEXA_MODULE_BULK_ALLOCATE = 108,
  VEXA_MODULE_SIGSAFE_LOGFILE = 109,
  VEXA_MODULE_HTTP_DOWNLOAD = 110,
  VEXA_MODULE_UPDATER = 111,
  VEXA_MODULE_RPC_BASIC_FRAMER = 200,
  VEXA_MODULE_RPC_PROTO_FRAMER = 201,
  VEXA_MODULE_RPC_CHANNEL_BASE = 202,
  VEXA_MODULE_RPC_AUTH_CHANNEL = 203,
  VEXA_MODULE_RPC_CHANNEL_INTERFACE = 204,
  VEXA_MODULE_SERVER_MAIN = 300,
  VEXA_MODULE_SERVER_SOCKET = 301,
  VEXA_MODULE_SERVER_RPC_SOCKET = 306,
  VEXA_MODULE_CLIENT_CONFIGDIR = 801,
  VEXA_MODULE_CLIENT_AUDIO_PLAYOUT = 802,
  VEXA_MODULE_RSALIB = 900,
};

// Name printed for a module code; "vexa_unknown" for codes without one.
const char* library_module_name(int module);

void library_code_notify(const char* text, int flags, int module);

// The same with printf formatting, for reports that carry numbers and names
// (the text is cut at 1023 characters).
void library_code_notifyf(int flags, int module, const char* format, ...) __attribute__((format(printf, 3, 4)));
