/*
 * Tests the hash functions and the containers built on them: vexa_void_pointer_container, a set of
 * pointers kept in a table of slots; vexa_void_pointer_map, which maps C-string keys it copies to
 * pointers; and vexa_pointer_list, a growable array. The collision tests choose fake pointers or
 * keys whose hash lands on chosen home slots under a mask, forcing runs of occupied slots that
 * wrap from the table's end to its start. Churn tests compare every step against std::set or
 * std::map, and failing_heap makes growth, key copies or the first table fail to show that the old
 * state serves on and a report is logged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/vexa_hash.h"
#include "core/vexa_pointer_list.h"
#include "core/vexa_void_pointer_container.h"
#include "core/vexa_void_pointer_map.h"
#include "tests/support/failing_heap.h"
#include "tests/support/log_capture.h"

namespace {

// Stand-ins for members: the set only hashes and compares them.
void* fake_pointer(uintptr_t i) { return reinterpret_cast<void*>(0x10000 + 16 * i); }

// Hashes the pointer value itself, not what it points to; the home-slot choices below assume the
// set hashes its members the same way.
uint32_t pointer_hash(void* p) { return hash_bytes(&p, sizeof p); }

// Fake pointers, in order, whose hash has the given low bits under mask.
std::vector<void*> pointers_with_home(uint32_t home, uint32_t mask, int how_many, uintptr_t* next_candidate) {
  std::vector<void*> found;
  while (static_cast<int>(found.size()) < how_many) {
    // The counter carries across calls, so no fake pointer is handed out twice.
    void* p = fake_pointer((*next_candidate)++);
    if ((pointer_hash(p) & mask) == home) found.push_back(p);
  }
  return found;
}

// get_all fills the list in slot order, so two tables with the same layout give equal vectors.
std::vector<void*> members_in_slot_order(const vexa_void_pointer_container& set) {
  vexa_pointer_list list;
  set.get_all(list);
  std::vector<void*> members;
  for (int i = 0; i < list.count(); ++i) members.push_back(list.get(i));
  return members;
}

TEST(Hash, KnownAnswers) {
  const struct {
    std::vector<uint8_t> bytes;
    uint32_t expected;
  } byte_cases[] = {
      {{}, 0xc6b3ff46u},
      {{'a'}, 0x00e941c9u},
      {{'a', 'b', 'c'}, 0x98e230ccu},
      {{0xff, 0x00, 0x80}, 0x73c2b473u},
      {{0, 1, 2, 3, 4, 5, 6, 7}, 0xd166e87cu},
  };
  for (const auto& c : byte_cases) EXPECT_EQ(hash_bytes(c.bytes.data(), c.bytes.size()), c.expected);

  const std::string long_text(300, 'x');  // its length needs two bytes
  const struct {
    const char* text;
    uint32_t expected;
  } text_cases[] = {
      {"", 0x1aad0981u},          {nullptr, 0x1aad0981u},      {"a", 0x5a8f2298u},
      {"abc", 0x4af578a2u},       {"Quorvane", 0x7136572bu},   {"\xe9t\xe9", 0x0470680au},
      {long_text.c_str(), 0xfab3d87cu},
  };
  // A null string hashes the same as the empty string.
  for (const auto& c : text_cases) EXPECT_EQ(hash_string(c.text), c.expected) << (c.text ? c.text : "(null)");
}

TEST(PointerContainer, DuplicateAndNullAreRefusedWithReports) {
  log_capture log(1);
  vexa_void_pointer_container set;
  void* p = fake_pointer(7);
  EXPECT_EQ(set.add(p), 1);
  EXPECT_EQ(set.add(p), 0);
  char expected[128];
  // The report prints the pointer with %p, so the expected text is formatted the same way.
  std::snprintf(expected, sizeof expected,
                "vexa_core.sanity Error in vexa_void_pointer_container::add(), attempt to add duplicate thing %p.\n", p);
  EXPECT_EQ(log.text(), expected);
  log.clear();
  EXPECT_EQ(set.add(nullptr), 0);
  EXPECT_EQ(log.text(), "vexa_core.sanity Error in vexa_void_pointer_container::add(), got null pointer.\n");
  // Both refused adds leave the one member in place.
  EXPECT_EQ(set.count(), 1);
  EXPECT_EQ(set.remove(nullptr), 0);
  EXPECT_EQ(set.remove(p), 1);
  EXPECT_EQ(set.remove(p), 0);
  EXPECT_EQ(set.count(), 0);
}

TEST(PointerContainer, DoublesBeforeTheEighteenthAdd) {
  vexa_void_pointer_container set;
  for (int i = 0; i < 17; ++i) ASSERT_EQ(set.add(fake_pointer(i)), 1);
  // Seventeen members stay in the starting 32 slots; the eighteenth add doubles the table to 64.
  EXPECT_EQ(set.capacity(), 32);
  ASSERT_EQ(set.add(fake_pointer(17)), 1);
  EXPECT_EQ(set.capacity(), 64);
  for (int i = 0; i < 18; ++i) EXPECT_EQ(set.contains(fake_pointer(i)), 1) << i;
  EXPECT_EQ(set.count(), 18);
}

// Runs that wrap from the last slot to the first, e.g. homes 30, 30, 30, 31,
// 0, 1 fill slots 30, 31, 0, 1, 2, 3. Whichever member goes, the rest stay
// findable and the table is laid out as if the member had never been added.
TEST(PointerContainer, RemovalInsideAWrappingRunLeavesTheTableAsIfNeverAdded) {
  // Homes under mask 31 are slots of the 32-slot starting table, and each layout has a run
  // crossing from slot 31 to slot 0.
  const std::vector<uint32_t> layouts[] = {
      {30, 30, 30, 31, 0, 1, 5},
      {30, 31, 0, 0, 1},
      {31, 31, 0, 2, 2, 1},
      {30, 31, 31, 0},
  };
  uintptr_t candidate = 0;
  for (const auto& homes : layouts) {
    std::vector<void*> members;
    for (uint32_t home : homes) members.push_back(pointers_with_home(home, 31, 1, &candidate)[0]);
    for (size_t gone = 0; gone < members.size(); ++gone) {
      vexa_void_pointer_container set;
      // never_had_it receives the same adds in the same order except the removed member, so its
      // layout is what the removal must reproduce.
      vexa_void_pointer_container never_had_it;
      for (size_t i = 0; i < members.size(); ++i) {
        ASSERT_EQ(set.add(members[i]), 1);
        if (i != gone) {
          ASSERT_EQ(never_had_it.add(members[i]), 1);
        }
      }
      ASSERT_EQ(set.remove(members[gone]), 1);
      for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(set.contains(members[i]), i == gone ? 0 : 1) << "removed " << gone << ", sought " << i;
      }
      EXPECT_EQ(set.count(), static_cast<int>(members.size()) - 1);
      EXPECT_EQ(members_in_slot_order(set), members_in_slot_order(never_had_it))
          << "homes starting " << homes[0] << ", removed " << gone;
    }
  }
}

// Many adds and removes of members that crowd into a few homes (one at the
// table's end, so runs wrap), checked against std::set at every step.
TEST(PointerContainer, MatchesStdSetUnderChurnWithForcedCollisions) {
  uintptr_t candidate = 0;
  std::vector<void*> universe;
  // Homes are taken under mask 1023, for a 1024-slot table: four homes sit around the wrap and one
  // apart, with 100 pointers each.
  for (uint32_t home : {1022u, 1023u, 0u, 1u, 517u}) {
    for (void* p : pointers_with_home(home, 1023, 100, &candidate)) universe.push_back(p);
  }
  std::mt19937 random(12345);
  log_capture quiet(0);  // duplicates are reported
  vexa_void_pointer_container set;
  std::set<void*> model;
  for (int step = 0; step < 20000; ++step) {
    void* p = universe[random() % universe.size()];
    // About two steps in three add, so the set stays well filled while removals hit both present
    // and absent members.
    if (random() % 3 != 0) {
      const bool fresh = !model.count(p);
      ASSERT_EQ(set.add(p), fresh ? 1 : 0) << "step " << step;
      model.insert(p);
    } else {
      ASSERT_EQ(set.remove(p), model.erase(p) ? 1 : 0) << "step " << step;
    }
    ASSERT_EQ(set.count(), static_cast<int>(model.size()));
    // The full membership check runs only on every 97th step to keep the test quick.
    if (step % 97 == 0) {
      for (void* q : universe) ASSERT_EQ(set.contains(q), model.count(q) ? 1 : 0) << "step " << step;
    }
  }
  const std::vector<void*> members = members_in_slot_order(set);
  EXPECT_EQ(std::set<void*>(members.begin(), members.end()), model);
}

TEST(PointerMap, MatchesStdMapUnderChurnWithForcedCollisions) {
  std::vector<std::string> keys;
  for (int i = 0; keys.size() < 400; ++i) {
    const std::string key = "key" + std::to_string(i);
    const uint32_t home = hash_string(key.c_str()) & 1023;
    // Only keys whose hash lands on one of four homes under mask 1023 are kept, 400 in all, so
    // they crowd into long runs.
    if (home == 1022 || home == 1023 || home == 0 || home == 300) keys.push_back(key);
  }
  std::mt19937 random(777);
  log_capture quiet(0);  // duplicates are reported
  vexa_void_pointer_map map;
  std::map<std::string, void*> model;
  for (int step = 0; step < 20000; ++step) {
    const size_t k = random() % keys.size();
    // The key is built in a scratch buffer: the map must keep its own copy.
    std::string scratch = keys[k];
    // Each key's value follows from its index, so the model and the map agree on what a key holds.
    void* value = fake_pointer(k + 1);
    const int action = static_cast<int>(random() % 3);
    if (action < 2) {
      const bool fresh = !model.count(keys[k]);
      ASSERT_EQ(map.add(value, scratch.c_str()), fresh ? 1 : 0) << "step " << step;
      // emplace leaves an existing entry untouched, as the refused duplicate add does in the map.
      model.emplace(keys[k], value);
    } else {
      const auto it = model.find(keys[k]);
      // remove returns the value it took out, or null when the key was absent.
      ASSERT_EQ(map.remove(scratch.c_str()), it == model.end() ? nullptr : it->second) << "step " << step;
      if (it != model.end()) model.erase(it);
    }
    // Overwriting the scratch key after the call shows that the map does not keep the caller's
    // pointer.
    scratch.assign(scratch.size(), '#');
    ASSERT_EQ(map.count(), static_cast<int>(model.size()));
    if (step % 97 == 0) {
      for (size_t i = 0; i < keys.size(); ++i) {
        const auto it = model.find(keys[i]);
        ASSERT_EQ(map.lookup(keys[i].c_str()), it == model.end() ? nullptr : it->second) << keys[i];
      }
    }
  }
}

TEST(PointerMap, KeysAreExactAndFaultsAreReported) {
  log_capture log(1);
  vexa_void_pointer_map map;
  int sword = 0;
  int shield = 0;
  ASSERT_EQ(map.add(&sword, "Sword"), 1);
  EXPECT_EQ(map.lookup("Sword"), &sword);
  // Lookup matches the whole key, case included; null keys in lookup and remove return null
  // without a report.
  EXPECT_EQ(map.lookup("sword"), nullptr);
  EXPECT_EQ(map.lookup("Sword "), nullptr);
  EXPECT_EQ(map.lookup(""), nullptr);
  EXPECT_EQ(map.lookup(nullptr), nullptr);
  EXPECT_EQ(map.remove(nullptr), nullptr);
  EXPECT_EQ(log.text(), "");

  const struct {
    void* value;
    const char* key;
    const char* report;
  } refused[] = {
      {&shield, "Sword",
       "vexa_core.sanity Error in vexa_void_pointer_map::add(), attempt to add duplicate thing at key 'Sword'.\n"},
      {&shield, nullptr, "vexa_core.sanity Error in vexa_void_pointer_map::add(), got null key.\n"},
      {nullptr, "Shield", "vexa_core.sanity Error in vexa_void_pointer_map::add(), got null value.\n"},
  };
  for (const auto& c : refused) {
    log.clear();
    // Each refused add logs exactly one line and leaves the existing entry as it was.
    EXPECT_EQ(map.add(c.value, c.key), 0);
    EXPECT_EQ(log.text(), c.report);
  }
  EXPECT_EQ(map.count(), 1);
  EXPECT_EQ(map.lookup("Sword"), &sword);
  EXPECT_EQ(map.remove("Sword"), &sword);
  EXPECT_EQ(map.remove("Sword"), nullptr);
  ASSERT_EQ(map.add(&shield, ""), 1) << "an empty key is a key";
  EXPECT_EQ(map.lookup(""), &shield);
}

// When no larger table can be had the add fails and the old table serves on.
TEST(HashTables, GrowthWithoutMemoryFailsTheAddAndKeepsTheTable) {
  log_capture log(1);
  vexa_void_pointer_container set;
  vexa_void_pointer_map map;
  std::vector<std::string> keys;
  for (int i = 0; i < 18; ++i) keys.push_back("k" + std::to_string(i));
  // Seventeen entries bring each table to the point where the next add must grow it.
  for (int i = 0; i < 17; ++i) {
    ASSERT_EQ(set.add(fake_pointer(i)), 1);
    ASSERT_EQ(map.add(fake_pointer(i), keys[i].c_str()), 1);
  }
  {
    failing_heap dry;
    // The set fails at growing; the map fails earlier, at copying the key, so the key copy comes
    // before its growth.
    EXPECT_EQ(set.add(fake_pointer(17)), 0);
    EXPECT_EQ(map.add(fake_pointer(17), keys[17].c_str()), 0);
  }
  EXPECT_EQ(log.text(),
            "vexa_core.hardfail Error in vexa_void_pointer_container::add(), larger table alloc failed.\n"
            "vexa_core.hardfail Error in vexa_void_pointer_map::add(), key copy alloc failed.\n");
  {
    failing_heap key_copy_only_succeeds(2);
    log.clear();
    // Here the key copy succeeds and the larger table does not, so the map reports the failed
    // growth instead.
    EXPECT_EQ(map.add(fake_pointer(17), keys[17].c_str()), 0);
    EXPECT_EQ(log.text(), "vexa_core.hardfail Error in vexa_void_pointer_map::add(), larger table alloc failed.\n");
  }
  // After the failed growth both tables keep 32 slots with all 17 entries findable, and once the
  // heap works the same adds grow them to 64.
  EXPECT_EQ(set.capacity(), 32);
  EXPECT_EQ(map.capacity(), 32);
  for (int i = 0; i < 17; ++i) {
    EXPECT_EQ(set.contains(fake_pointer(i)), 1);
    EXPECT_EQ(map.lookup(keys[i].c_str()), fake_pointer(i));
  }
  EXPECT_EQ(set.add(fake_pointer(17)), 1);
  EXPECT_EQ(map.add(fake_pointer(17), keys[17].c_str()), 1);
  EXPECT_EQ(set.capacity(), 64);
  EXPECT_EQ(map.capacity(), 64);
}

TEST(HashTables, FailedInitialTableIsReportedAndMadeOnTheFirstAdd) {
  log_capture log(1);
  std::optional<vexa_void_pointer_container> set;
  std::optional<vexa_void_pointer_map> map;
  {
    failing_heap dry;
    // Both objects are built without a table; lookups, removals and get_all act as on an empty
    // table until the first add makes one of 32 slots.
    set.emplace();
    map.emplace();
  }
  EXPECT_EQ(log.text(),
            "vexa_core.hardfail Error in vexa_void_pointer_container(), initial table alloc failed.\n"
            "vexa_core.hardfail Error in vexa_void_pointer_map(), initial table alloc failed.\n");
  EXPECT_EQ(set->contains(fake_pointer(1)), 0);
  EXPECT_EQ(set->remove(fake_pointer(1)), 0);
  EXPECT_EQ(map->lookup("a"), nullptr);
  EXPECT_EQ(map->remove("a"), nullptr);
  vexa_pointer_list none;
  set->get_all(none);
  EXPECT_EQ(none.count(), 0);

  EXPECT_EQ(set->add(fake_pointer(1)), 1);
  EXPECT_EQ(map->add(fake_pointer(1), "a"), 1);
  EXPECT_EQ(set->capacity(), 32);
  EXPECT_EQ(map->lookup("a"), fake_pointer(1));
}

TEST(PointerList, GrowsPastItsOwnRoomInOrderAndSurvivesAFailedGrowth) {
  log_capture log(1);
  vexa_pointer_list list;
  for (int i = 0; i < 26; ++i) ASSERT_EQ(list.add(fake_pointer(i)), 1);
  // The list holds 26 pointers before its first growth.
  EXPECT_EQ(list.capacity(), 26);
  {
    failing_heap dry;
    // The failed growth keeps the 26 entries in place and logs once.
    EXPECT_EQ(list.add(fake_pointer(26)), 0);
  }
  EXPECT_EQ(log.text(), "vexa_core.hardfail Error in vexa_pointer_list::add(), larger array alloc failed.\n");
  for (int i = 26; i < 120; ++i) ASSERT_EQ(list.add(fake_pointer(i)), 1);
  // 208 is 26 doubled three times, reached as the count passes 26, 52 and 104.
  EXPECT_EQ(list.capacity(), 208);
  ASSERT_EQ(list.count(), 120);
  for (int i = 0; i < 120; ++i) EXPECT_EQ(list.get(i), fake_pointer(i));
  // Indexes outside 0 to count - 1 return null.
  EXPECT_EQ(list.get(120), nullptr);
  EXPECT_EQ(list.get(-1), nullptr);
  // After clear, adds start again at index 0.
  list.clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.add(fake_pointer(5)), 1);
  EXPECT_EQ(list.get(0), fake_pointer(5));
}

}  // namespace
