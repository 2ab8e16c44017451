/*
 * Wraps one GLib timeout source that calls on_fire_ each period, keeping its id so Stop can remove
 * it and Start can replace it.
 */
#include "app/ui/vexa_notify_timer.h"

#include <glib.h>

#include <utility>

vexa_notify_timer::vexa_notify_timer(std::function<void()> on_fire) : on_fire_(std::move(on_fire)) {}

vexa_notify_timer::~vexa_notify_timer() { Stop(); }

void vexa_notify_timer::Start(int period_ms) {
  Stop();
  // A period of 0 or less runs every 1 ms.
  source_ = g_timeout_add(static_cast<guint>(period_ms > 0 ? period_ms : 1), &vexa_notify_timer::fire, this);
}

void vexa_notify_timer::Stop() {
  if (source_ == 0) return;
  g_source_remove(source_);
  source_ = 0;
}

int vexa_notify_timer::fire(void* self) {
  static_cast<vexa_notify_timer*>(self)->on_fire_();
  return G_SOURCE_CONTINUE;
}
