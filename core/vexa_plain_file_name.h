// A name the player typed for a file the client writes in its own folder.
#pragma once

// True for a plain name: no directories, no way up or out, so the file stays
// inside the folder it is opened in.
bool vexa_plain_file_name(const char* name);
