/*
 * Stores shown text as colour runs in pooled memory. add_text gathers characters in a pending
 * string, flush turns it into an entry that take_space places in the current block and that is
 * linked at the tail, and clear gives every block back to the shared pool.
 */
#include "display/vexa_render_history.h"

#include <cstring>
#include <new>
#include <type_traits>

#include "core/vexa_bulk_pool.h"
#include "core/vexa_log.h"
#include "display/vexa_ansi_palette.h"

namespace {

constexpr int kBlockBytes = 64 * 1024;
vexa_bulk_pool block_pool("vexa_render_history block", kBlockBytes, 16 * kBlockBytes);

// Entries are dropped with their blocks, never destroyed one by one.
static_assert(std::is_trivially_destructible<vexa_render_list>::value, "entries need no destructor");
static_assert(sizeof(vexa_render_list) + vexa_render_history::kRunChars + 1 <= kBlockBytes, "a full run fits a block");

// Only attribute and rgb decide whether the look changed, so a change of color_code alone does not
// start a new entry.
bool same_look(const vexa_ansi_run& a, const vexa_ansi_run& b) { return a.attr == b.attr && a.rgb == b.rgb; }

}  // namespace

void vexa_render_history::set_current_run(const vexa_ansi_run& run) {
  current_ = run;
  // Text already waiting keeps the colour it came in; the next add_text sees the difference and
  // flushes that text first.
  if (pending_.empty()) pending_run_ = run;
}

void vexa_render_history::reset_runs() {
  current_ = {0, 0, 0};
  pending_run_ = current_;
}

void vexa_render_history::add_text(const char* text, int length) {
  if (length <= 0) return;
  if (!same_look(pending_run_, current_)) flush();
  while (length > 0) {
    // Example: with 5990 characters pending and 20 added, 9 fill the run, it is flushed, and the
    // other 11 start the next entry in the same colour.
    const int room = kRunChars - static_cast<int>(pending_.size());
    const int take = length < room ? length : room;
    pending_.append(text, static_cast<size_t>(take));
    text += take;
    length -= take;
    // A full run goes on in the next entry rather than losing its tail.
    if (length > 0) flush();
  }
}

void vexa_render_history::flush() {
  if (pending_.empty()) {
    if (log_level > 1) log_printf("vexa_ansi_display - render_flush() - temp space was empty, WTF?\n");
    return;
  }
  append_entry();
  pending_.clear();
  // The next run starts in the colour now current, so add_text's look check compares against it.
  pending_run_ = current_;
}

void vexa_render_history::append_entry() {
  const size_t length = pending_.size();
  vexa_render_list* entry = new (take_space(sizeof(vexa_render_list) + length + 1)) vexa_render_list;
  entry->next = nullptr;
  entry->text = reinterpret_cast<char*>(entry + 1);
  // Copies length + 1 bytes so the string's terminating NUL comes along; the text sits right after
  // the entry, in the same space.
  memcpy(entry->text, pending_.data(), length + 1);
  entry->color = color_from_rgb(pending_run_.rgb);
  entry->attr = static_cast<unsigned char>(pending_run_.attr);
  entry->color_code = static_cast<unsigned char>(pending_run_.color_code);
  if (tail_) {
    tail_->next = entry;
  } else {
    head_ = entry;
  }
  tail_ = entry;
  ++entry_count_;
}

void* vexa_render_history::take_space(size_t bytes) {
  // Rounds up so the next entry is aligned; with an alignment of 8, 41 bytes become 48. Whatever
  // is left of a full block stays unused.
  bytes = (bytes + alignof(vexa_render_list) - 1) / alignof(vexa_render_list) * alignof(vexa_render_list);
  if (bytes > block_left_) {
    blocks_.push_back(block_pool.take());
    block_free_ = static_cast<char*>(blocks_.back());
    block_left_ = static_cast<size_t>(kBlockBytes);
  }
  void* space = block_free_;
  block_free_ += bytes;
  block_left_ -= bytes;
  return space;
}

void vexa_render_history::clear() {
  // Entries are never destroyed one by one; returning the blocks frees them all at once, while
  // pending_ and both runs stay as they are.
  for (void* block : blocks_) block_pool.give_back(block);
  blocks_.clear();
  block_free_ = nullptr;
  block_left_ = 0;
  head_ = nullptr;
  tail_ = nullptr;
  entry_count_ = 0;
}
