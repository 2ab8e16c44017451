/*
 * Starts detached POSIX threads through a heap record that carries the function and its argument
 * to a small trampoline, and provides sleeps in whole milliseconds or seconds. The new thread owns
 * the record only when pthread_create succeeds. On every failure path the starter frees the record
 * and reports the cause with its strerror text. Sleeps resume after signal interruptions until the
 * full time has passed.
 */
#include "core/vexa_threads.h"

#include <pthread.h>
#include <time.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "core/library_code_notify.h"
#include "core/vexa_string_buffer.h"

namespace {

struct thread_start_record {
  void (*fn)(void*);
  void* arg;
};

// Copies fn and arg out and frees the record before the call, so the record is released even when
// fn never returns.
void* run_thread(void* raw) {
  thread_start_record* record = static_cast<thread_start_record*>(raw);
  void (*fn)(void*) = record->fn;
  void* arg = record->arg;
  delete record;
  fn(arg);
  return nullptr;
}

void report_start_failure(const char* name, int error) {
  vexa_string_buffer text;
  text.append("Error in start_thread(), unable to start thread '")
      .append(name ? name : "(null)")
      .append("' - ")
      .append(strerror(error))
      .append(".");
  library_code_notify(text.text(), VEXA_NOTIFY_SOFTFAIL, VEXA_MODULE_THREADS);
}

void sleep_timespec(timespec left) {
  // nanosleep writes the unslept time back into left, so each retry after EINTR waits only the
  // remainder. Any other error ends the sleep early.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace

int start_thread(const char* name, void (*fn)(void*), void* arg) {
  if (!fn) {
    library_code_notify("Error in start_thread(), NULL function.", VEXA_NOTIFY_SANITY, VEXA_MODULE_CORE);
    return 0;
  }
  thread_start_record* record = new (std::nothrow) thread_start_record{fn, arg};
  if (!record) {
    report_start_failure(name, ENOMEM);
    return 0;
  }
  pthread_attr_t attr;
  int result = pthread_attr_init(&attr);
  if (result == 0) {
    // Detached, so the thread's resources are released when it ends and the handle below can be
    // dropped without a join.
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    result = pthread_create(&thread, &attr, run_thread, record);
    pthread_attr_destroy(&attr);
  }
  // result holds the error of whichever call failed, pthread_attr_init or pthread_create. Either
  // way no thread owns the record.
  if (result != 0) {
    delete record;
    report_start_failure(name, result);
    return 0;
  }
  return 1;
}

void sleep_ms(int ms) {
  if (ms <= 0) return;
  // Split into whole seconds and nanoseconds: 1500 ms becomes {1, 500000000}.
  sleep_timespec({ms / 1000, static_cast<long>(ms % 1000) * 1000000L});
}

void sleep_seconds(int seconds) {
  if (seconds <= 0) return;
  sleep_timespec({seconds, 0});
}
