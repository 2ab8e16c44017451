// The demo world's help pages: "help" lists the commands a player uses,
// "help me" the commands that test the client, "help <command>" the lines
// of one command. Coloured as the world colours its text.
#pragma once

#include <string>

// The page for the words after "help" ("" for the first page); a topic the
// world does not know gets a line saying so.
std::string reference_help(const std::string& topic);
