/*
 * Holds a set of non-null pointers. Each operation hashes the pointer's own bytes and gives the
 * table a predicate that matches by pointer identity, so two pointers to equal data stay distinct
 * members. add refuses null, and the other calls treat it as absent.
 */
#include "core/vexa_void_pointer_container.h"


#include "core/library_code_notify.h"
#include "core/vexa_hash.h"
#include "core/vexa_pointer_list.h"

namespace {

// The pointer's own bytes, all of them.
uint32_t hash_pointer(const void* p) { return hash_bytes(&p, sizeof p); }

}  // namespace

int vexa_void_pointer_container::add(void* p) {
  // A null member would read as an empty slot and break the count.
  if (!p) {
    library_code_notify("Error in vexa_void_pointer_container::add(), got null pointer.", VEXA_NOTIFY_SANITY,
                        VEXA_MODULE_CORE);
    return 0;
  }
  const vexa_hash_add_result result =
      slots_.add(slot{p, hash_pointer(p)}, [p](const slot& s) { return s.value == p; });
  if (result == vexa_hash_add_result::duplicate) {
    library_code_notifyf(VEXA_NOTIFY_SANITY, VEXA_MODULE_CORE,
                         "Error in vexa_void_pointer_container::add(), attempt to add duplicate thing %p.", p);
  }
  // Any result other than added, reported or not, yields 0.
  return result == vexa_hash_add_result::added ? 1 : 0;
}

int vexa_void_pointer_container::remove(void* p) {
  if (!p) return 0;
  // The table hands back the removed slot, but only whether the removal succeeded matters here.
  slot removed;
  return slots_.remove(hash_pointer(p), [p](const slot& s) { return s.value == p; }, &removed) ? 1 : 0;
}

int vexa_void_pointer_container::contains(void* p) const {
  if (!p) return 0;
  return slots_.find(hash_pointer(p), [p](const slot& s) { return s.value == p; }) ? 1 : 0;
}

void vexa_void_pointer_container::get_all(vexa_pointer_list& list) const {
  // Appends without clearing list, so its earlier entries stay.
  slots_.for_each([&list](const slot& s) { list.add(s.value); });
}
