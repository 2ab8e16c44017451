// What the game says aloud, and when: each line of the main display as it
// is shown (the player's own echo is kept out before it gets here), channel
// messages with their channel's name first, a popup's title and text when it
// opens, and what the reading keys ask for at once. The main window feeds
// it; the voice speaks.
#pragma once

#include <string>
#include <vector>

#include "speech/tolvik_speech.h"

class game_speech {
 public:
  // The output outlives this object; notice writes on the main display.
  game_speech(speech_output& output, tolvik_speech::notice_writer notice);

  tolvik_speech& voice() { return voice_; }

  void main_display_line(const char* line);
  // A channel's message as plain lines: "gossip: " before the first (none
  // for a message without a channel).
  void channel_message(const std::string& channel, const std::vector<std::string>& lines);
  // The popup just opened: its title now, then the lines the game fills it
  // with until that output ends. Another popup's opening takes over.
  void popup_opened(const std::string& name, const std::string& title);
  void popup_line(const std::string& name, const char* line);
  void popup_output_ended(const std::string& name);
  // The player's command (typed, a key or a click): with cut, what is still
  // to be said goes.
  void command_entered(bool cut);
  // A reading key's answer, said at once.
  void read_out(const std::string& text);
  void tick() { voice_.tick(); }

 private:
  tolvik_speech voice_;
  std::string opening_popup_;  // empty: none
};
