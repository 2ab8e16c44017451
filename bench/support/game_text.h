// Coloured game text as a busy session shows it, made up on the spot so that
// no large sample has to live in the repository.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// At least `bytes` bytes of lines ending in "\r\n": room descriptions, combat,
// chat and prompts with ANSI colour escapes. The same size gives the same
// text. It holds no ';', so a tagged parser passes it through unchanged.
std::string make_game_text(size_t bytes);
// The same, made once a process for each size: benchmarks feed it again and
// again.
const std::string& kept_game_text(size_t bytes);

// The text cut into the pieces a server sends: one per line when
// packet_bytes is 0, else pieces of packet_bytes (the last may be shorter).
std::vector<std::string> cut_into_packets(const std::string& text, int packet_bytes);
