/*
 * Implements the test fixtures: fake_environment points the configuration's environment lookup at
 * one file-level map, and temp_data_directory sets the process-wide config directory to a fresh
 * temporary directory through a fake APPDATA. The map is shared, so a nested fake_environment
 * replaces the outer one's variables, and its destruction removes the fake lookup altogether.
 */
#include "tests/config/config_fixture.h"

#include <gtest/gtest.h>

#include "config/vexa_config_directory.h"
#include "config/vexa_environment.h"
#include "core/vexa_log.h"

namespace {

std::map<std::string, std::string> fake_variables;

// An absent name gives nullptr, which looks like an unset variable; the pointer is good only until
// the map changes.
const char* fake_lookup(const char* name) {
  const auto found = fake_variables.find(name);
  return found == fake_variables.end() ? nullptr : found->second.c_str();
}

}  // namespace

fake_environment::fake_environment(std::map<std::string, std::string> variables) {
  fake_variables = std::move(variables);
  vexa_set_environment_lookup(fake_lookup);
}

fake_environment::~fake_environment() {
  vexa_set_environment_lookup(nullptr);
  fake_variables.clear();
}

// dir_ is declared before environment_ and path_, so dir_.path() is ready when they are
// initialized.
temp_data_directory::temp_data_directory() : environment_({{"APPDATA", dir_.path()}}), path_(dir_.path() + "/Quorvane") {
  // Each test moves the process-wide directory; that complaint is expected.
  const int saved_level = log_level;
  // log_level is restored right after, so later output keeps the level the test chose.
  log_level = 0;
  EXPECT_EQ(vexa_client_set_up_config_directory("Quorvane"), 1);
  log_level = saved_level;
  EXPECT_STREQ(vexa_client_config_directory(), path_.c_str());
}
