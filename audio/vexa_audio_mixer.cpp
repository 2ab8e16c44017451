/*
 * Keeps two process-wide singly linked playout lists, joined through each object's next field. The
 * audio callback mixes the active list and moves playouts that ended onto the finished list.
 * clear_out_playouts, on the calling thread, deletes the finished ones, and with audio off the
 * active ones too. The callback never deletes, so its lock covers mixing alone.
 */
#include "audio/vexa_audio_mixer.h"

#include <atomic>
#include <mutex>

namespace {

// The audio thread takes the active-list mutex for one buffer; the other
// thread holds either mutex only to link or unlink, and destroys playouts
// after letting go, so the callback never waits long.
std::mutex active_mutex;
vexa_audio_object* active_head = nullptr;
std::mutex finished_mutex;
vexa_audio_object* finished_head = nullptr;

std::atomic<int> enabled{0};
std::atomic<int> starting{0};

void destroy_list(vexa_audio_object* head) {
  while (head) {
    vexa_audio_object* next = head->next;
    delete head;
    head = next;
  }
}

// The whole finished list is detached under the lock, so the deletes run after it is released.
vexa_audio_object* take_finished() {
  std::lock_guard<std::mutex> hold(finished_mutex);
  vexa_audio_object* taken = finished_head;
  finished_head = nullptr;
  return taken;
}

int count_list(std::mutex& mutex, vexa_audio_object* const& head) {
  std::lock_guard<std::mutex> hold(mutex);
  int count = 0;
  for (const vexa_audio_object* p = head; p; p = p->next) ++count;
  return count;
}

}  // namespace

// Each band has half the slope of the one before and starts where that one ends: 16384 stays
// 16384, 32768 gives 32768/8+16384 = 20480, 131072 gives 28672, and 262143 gives 32767. Anything
// larger is held at the limit.
int16_t soft_limit(int32_t a) {
  if (a >= 0) {
    if (a < 16384) return static_cast<int16_t>(a);
    if (a < 32768) return static_cast<int16_t>(a / 4 + 12288);
    if (a < 65536) return static_cast<int16_t>(a / 8 + 16384);
    if (a < 131072) return static_cast<int16_t>(a / 16 + 20480);
    if (a < 262144) return static_cast<int16_t>(a / 32 + 24576);
    return 32767;
  }
  if (a > -16384) return static_cast<int16_t>(a);
  if (a > -32768) return static_cast<int16_t>(a / 4 - 12288);
  if (a > -65536) return static_cast<int16_t>(a / 8 - 16384);
  if (a > -131072) return static_cast<int16_t>(a / 16 - 20480);
  if (a > -262144) return static_cast<int16_t>(a / 32 - 24575);
  return -32767;
}

void add_playout(std::unique_ptr<vexa_audio_object> playout) {
  if (playout) {
    std::lock_guard<std::mutex> hold(active_mutex);
    vexa_audio_object* linked = playout.release();
    linked->next = active_head;
    active_head = linked;
  }
  // This runs even for a null playout. With audio off, a playout just linked is then dropped at
  // once along with the rest.
  clear_out_playouts();
}

void clear_out_playouts() {
  vexa_audio_object* silenced = nullptr;
  if (!enabled) {
    std::lock_guard<std::mutex> hold(active_mutex);
    silenced = active_head;
    active_head = nullptr;
  }
  destroy_list(silenced);
  destroy_list(take_finished());
}

int audio_mix_callback(int16_t* output, unsigned long frames) {
  vexa_audio_object* retired = nullptr;
  vexa_audio_object* retired_tail = nullptr;
  {
    std::lock_guard<std::mutex> hold(active_mutex);
    for (unsigned long frame = 0; frame < frames; ++frame) {
      int32_t left = 0;
      int32_t right = 0;
      // Walking by pointer-to-link lets an ended playout be unlinked in place, with no variable
      // for the node before it.
      vexa_audio_object** link = &active_head;
      while (vexa_audio_object* playout = *link) {
        int16_t l = 0;
        int16_t r = 0;
        if (playout->next_sample(&l, &r)) {
          left += l;
          right += r;
          link = &playout->next;
          continue;
        }
        *link = playout->next;
        playout->next = retired;
        // Retired playouts are pushed on the front, so the first one retired is the tail. The tail
        // is kept so the whole batch can be spliced onto finished_head in one step.
        if (!retired) retired_tail = playout;
        retired = playout;
      }
      output[2 * frame] = soft_limit(left);
      output[2 * frame + 1] = soft_limit(right);
    }
  }
  if (retired) {
    std::lock_guard<std::mutex> hold(finished_mutex);
    retired_tail->next = finished_head;
    finished_head = retired;
  }
  // The first buffer clears the starting flag that start_audio sets just before it starts the
  // stream.
  starting = 0;
  return enabled ? 1 : 0;
}

int audio_enabled() { return enabled; }
int audio_starting() { return starting; }
void set_audio_enabled(int on) { enabled = on ? 1 : 0; }
void set_audio_starting(int on) { starting = on ? 1 : 0; }

int active_playout_count() { return count_list(active_mutex, active_head); }
int finished_playout_count() { return count_list(finished_mutex, finished_head); }
