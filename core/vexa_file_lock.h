// An exclusive lock on a file's first 256 bytes, held through its own open
// file: a second lock_file of the same name fails, whether from another
// process or from this one, until unlock_file.
#pragma once

constexpr int kVexaInvalidLockHandle = -1;

// Creates (or replaces) the file and locks it; the handle, or
// kVexaInvalidLockHandle when the file cannot be created or is locked.
int lock_file(const char* name);
// 1 when the lock was released and the file closed.
int unlock_file(int handle);
