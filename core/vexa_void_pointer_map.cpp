/*
 * Maps text keys to non-null pointers. Each key is stored as a private copy made with vexa_alloc
 * and released with std::free on removal or when the map is destroyed. Every operation hashes the
 * text with hash_string and matches slots by strcmp through the same_key predicate. The map never
 * frees the values themselves.
 */
#include "core/vexa_void_pointer_map.h"

#include <cstdlib>
#include <cstring>

#include "core/library_code_notify.h"
#include "core/vexa_alloc.h"
#include "core/vexa_hash.h"

namespace {

// Captures the caller's key pointer, which only needs to live for the one table call.
auto same_key(const char* key) {
  return [key](const auto& s) { return std::strcmp(s.key, key) == 0; };
}

}  // namespace

vexa_void_pointer_map::~vexa_void_pointer_map() {
  slots_.for_each([](const slot& s) { std::free(s.key); });
}

int vexa_void_pointer_map::add(void* value, const char* key) {
  if (!key) {
    library_code_notify("Error in vexa_void_pointer_map::add(), got null key.", VEXA_NOTIFY_SANITY, VEXA_MODULE_CORE);
    return 0;
  }
  // A null value would read as an empty slot and lose the key copy.
  if (!value) {
    library_code_notify("Error in vexa_void_pointer_map::add(), got null value.", VEXA_NOTIFY_SANITY,
                        VEXA_MODULE_CORE);
    return 0;
  }
  // The extra byte carries the terminator into the copy.
  const size_t key_bytes = std::strlen(key) + 1;
  char* key_copy = static_cast<char*>(vexa_alloc(key_bytes));
  if (!key_copy) {
    library_code_notify("Error in vexa_void_pointer_map::add(), key copy alloc failed.", VEXA_NOTIFY_HARDFAIL,
                        VEXA_MODULE_CORE);
    return 0;
  }
  std::memcpy(key_copy, key, key_bytes);
  const vexa_hash_add_result result = slots_.add(slot{value, key_copy, hash_string(key)}, same_key(key));
  if (result == vexa_hash_add_result::added) return 1;
  // The table kept nothing, so the copy would otherwise leak.
  std::free(key_copy);
  if (result == vexa_hash_add_result::duplicate) {
    library_code_notifyf(VEXA_NOTIFY_SANITY, VEXA_MODULE_CORE,
                         "Error in vexa_void_pointer_map::add(), attempt to add duplicate thing at key '%s'.", key);
  }
  return 0;
}

void* vexa_void_pointer_map::lookup(const char* key) const {
  if (!key) return nullptr;
  const slot* found = slots_.find(hash_string(key), same_key(key));
  return found ? found->value : nullptr;
}

void* vexa_void_pointer_map::remove(const char* key) {
  if (!key) return nullptr;
  slot removed;
  // The key copy has left the table, so freeing it here is its only release.
  if (!slots_.remove(hash_string(key), same_key(key), &removed)) return nullptr;
  std::free(removed.key);
  return removed.value;
}
