// The number in a button tag from the server ("bf3", "b12", "b3t").
#pragma once

// The number after the prefix, or 0 when none follows it.
int button_tag_number(const char* tag, const char* prefix);
