// Reports of the configuration-directory module: the pieces are joined into
// one line and sent through library_code_notify.
#pragma once

#include <initializer_list>

void config_notify(int flags, std::initializer_list<const char*> pieces);
