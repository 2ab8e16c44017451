// Where the configuration reads environment variables. Tests install their
// own lookup so that they never depend on, or touch, the real home.
#pragma once

using vexa_environment_lookup = const char* (*)(const char* name);

// A null lookup restores the process environment.
void vexa_set_environment_lookup(vexa_environment_lookup lookup);

// The variable's value, or null when it is not set.
const char* vexa_getenv(const char* name);
