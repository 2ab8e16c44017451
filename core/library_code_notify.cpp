/*
 * Routes library reports to the log: the module code is named from kModules, each set flag bit
 * adds a suffix, and the line is printed when log_level allows. A busy flag blocks nested reports,
 * which are stamped into the logfile instead. Reports from the bulk allocator are posted to the
 * event scheduler and printed later by print_deferred_bulk_notice; failures among them are also
 * stamped at once.
 */
#include "core/library_code_notify.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "core/vexa_event_scheduler.h"
#include "core/vexa_log.h"
#include "core/vexa_string_buffer.h"

namespace {

struct module_entry {
  int code;
  const char* name;
};

constexpr module_entry kModules[] = {
    {100, "vexa_core"},
    {101, "vexa_socket"},
    {102, "vexa_http"},
    {104, "vexa_ssl"},
    {105, "vexa_xml"},
    {106, "vexa_threads"},
    {107, "vexa_oggdec"},
    {108, "vexa_bulk_allocate"},
    {109, "vexa_sigsafe_logfile"},
    {110, "vexa_http_download"},
    {111, "vexa_updater"},
    {200, "vexa_rpc_basic_framer"},
    {201, "vexa_rpc_proto_framer"},
    {202, "vexa_rpc_channel_base"},
    {203, "vexa_rpc_auth_channel"},
    {204, "vexa_rpc_channel_interface"},
    {300, "vexa_server_main"},
    {301, "vexa_server_socket"},
    {306, "vexa_server_rpc_socket"},
    {801, "vexa_client_configdir"},
    {802, "vexa_client_audio_playout"},
    {900, "vexa_rsalib"},
};

// Suffixes in bit order; the printed prefix lists them in this order.
constexpr const char* kFlagSuffixes[] = {
    ".hardfail", ".softfail", ".sanity", ".perf",  ".ferr",
    ".fwarn",    ".perr",     ".pwarn",  ".info", ".debug",
};

constexpr int kFailureBits = VEXA_NOTIFY_HARDFAIL | VEXA_NOTIFY_SOFTFAIL | VEXA_NOTIFY_SANITY;

std::atomic<bool> notify_busy{false};

void print_notification(const char* text, int flags, int module) {
  // Only the ten known flag bits count, so a report with none prints nothing. An INFO bit asks for
  // log_level 3 or more; anything else asks for 1.
  if ((flags & 0x3ff) == 0) return;
  if ((flags & VEXA_NOTIFY_INFO) ? log_level < 3 : log_level < 1) return;
  vexa_string_buffer prefix;
  prefix.append(library_module_name(module));
  // For example SANITY|PERR from module 105 gives the prefix "vexa_xml.sanity.perr".
  for (int bit = 0; bit < 10; ++bit) {
    if (flags & (1 << bit)) prefix.append(kFlagSuffixes[bit]);
  }
  log_printf("%s %s\n", prefix.text(), text ? text : "(null)");
}

// The bulk allocator may report from inside any code, so its notices are
// printed later by the main loop, with the busy flag held.
void print_deferred_bulk_notice(const char* text, int flags, int module) {
  if (notify_busy.exchange(true)) {
    logfile_stamp("Warning in library_code_notify(), reentry lock violated.  String was:  ");
    logfile_stamp(text);
    return;
  }
  print_notification(text, flags, module);
  notify_busy = false;
}

}  // namespace

const char* library_module_name(int module) {
  for (const auto& entry : kModules) {
    if (entry.code == module) return entry.name;
  }
  return "vexa_unknown";
}

void library_code_notify(const char* text, int flags, int module) {
  // The flag is set by exchange, so a report made while another is being handled is stamped raw
  // and returns at once.
  if (notify_busy.exchange(true)) {
    logfile_stamp("Warning in library_code_notify(), reentry lock violated.  String was:  ");
    logfile_stamp(text);
    return;
  }
  // Failure bits from the bulk allocator are stamped right away, since the printed notice only
  // comes later.
  if (module == VEXA_MODULE_BULK_ALLOCATE) {
    if (flags & kFailureBits) {
      logfile_stamp_pair("bulk_alloc", text);
      logfile_stamp("library_code_notify - Error in bulk allocator, system is probably going down.");
    }
    vexa_event_scheduler::instance().post_event(
        new vexa_event_c1_i1_i2(print_deferred_bulk_notice, text, flags, module), 0);
  } else {
    print_notification(text, flags, module);
  }
  notify_busy = false;
}

void library_code_notifyf(int flags, int module, const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  // vsnprintf cuts the text at 1023 characters and terminates it.
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  library_code_notify(text, flags, module);
}
