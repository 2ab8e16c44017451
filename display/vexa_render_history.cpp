#include "display/vexa_render_history.h"

#include <cstring>
#include <new>

#include "core/vexa_log.h"
#include "display/vexa_ansi_palette.h"

namespace {

bool same_look(const vexa_ansi_run& a, const vexa_ansi_run& b) { return a.attr == b.attr && a.rgb == b.rgb; }

}  // namespace

void vexa_render_history::set_current_run(const vexa_ansi_run& run) {
  current_ = run;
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
  pending_run_ = current_;
}

// The entry and its text are one allocation: the history holds millions of
// short runs.
void vexa_render_history::append_entry() {
  const size_t length = pending_.size();
  void* memory = ::operator new(sizeof(vexa_render_list) + length + 1);
  vexa_render_list* entry = new (memory) vexa_render_list;
  entry->next = nullptr;
  entry->text = reinterpret_cast<char*>(entry + 1);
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

void vexa_render_history::clear() {
  vexa_render_list* entry = head_;
  while (entry) {
    vexa_render_list* next = entry->next;
    entry->~vexa_render_list();
    ::operator delete(entry);
    entry = next;
  }
  head_ = nullptr;
  tail_ = nullptr;
  entry_count_ = 0;
}
