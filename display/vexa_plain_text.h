// Coloured text as the plain lines it shows, for a listener: what a channel
// message says once its tilde codes are decoded.
#pragma once

#include <string>
#include <vector>

// Every line, the last one too when no line feed ends it.
std::vector<std::string> plain_lines_of_tilde_text(const std::string& text);
