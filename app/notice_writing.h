// Small pieces of the client's own messages on the main display.
#pragma once

#include <initializer_list>
#include <string>

class process_command_target;

constexpr int kNoticeBold = 1;
constexpr int kNoticeNormal = 0;
constexpr int kNoticeYellow = '3';
constexpr int kNoticeWhite = '7';

// Shows the newest line, resets the colours and starts a line.
void begin_notice(process_command_target& target);
void write_lines(process_command_target& target, std::initializer_list<const char*> lines);

// What the player reads when the character's settings could not be saved.
std::string settings_not_saved_notice(const char* character, const char* failure);
