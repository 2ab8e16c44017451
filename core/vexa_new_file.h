// A file made for writing that never replaces one that exists: a name in use
// gets a numbered suffix before its extension ("name-2.html"), and the file
// is created exclusively, so a file made at the same moment by someone else
// is not overwritten either.
#pragma once

#include <string>

// Opens directory/name, or the first free numbered variant, for writing
// (mode 0600, not following a link). The descriptor, with the path taken in
// path; -1 with errno set when no name was free or the directory refused.
int vexa_create_new_file(const std::string& directory, const std::string& name, std::string& path);
