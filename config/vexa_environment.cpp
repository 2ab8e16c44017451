/*
 * Routes every environment read through one replaceable function pointer, using std::getenv when
 * none is installed.
 */
#include "config/vexa_environment.h"

#include <cstdlib>

namespace {

vexa_environment_lookup current_lookup = nullptr;

}  // namespace

void vexa_set_environment_lookup(vexa_environment_lookup lookup) { current_lookup = lookup; }

const char* vexa_getenv(const char* name) { return current_lookup ? current_lookup(name) : std::getenv(name); }
