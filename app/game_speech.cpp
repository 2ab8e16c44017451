/*
 * Turns display events into queued speech on one tolvik_speech voice. The only state kept here is
 * the name of the popup being filled, which decides whose lines are spoken.
 */
#include "app/game_speech.h"

#include <utility>

#include "speech/speech_text.h"

game_speech::game_speech(speech_output& output, tolvik_speech::notice_writer notice)
    : voice_(output, std::move(notice)) {}

void game_speech::main_display_line(const char* line) { voice_.queue(line ? line : ""); }

void game_speech::channel_message(const std::string& channel, const std::vector<std::string>& lines) {
  bool named = false;
  for (const std::string& line : lines) {
    // Lines with nothing speakable are skipped and don't use up the prefix: on channel "gossip",
    // lines "" and "hi" give "gossip: hi".
    if (speakable_text(line).empty()) continue;
    voice_.queue(named || channel.empty() ? line : channel + ": " + line);
    named = true;
  }
}

void game_speech::popup_opened(const std::string& name, const std::string& title) {
  opening_popup_ = name;
  voice_.queue(title);
}

void game_speech::popup_line(const std::string& name, const char* line) {
  // An empty name means no popup is being read, so lines arriving after its output ended are
  // dropped.
  if (!opening_popup_.empty() && name == opening_popup_) voice_.queue(line ? line : "");
}

void game_speech::popup_output_ended(const std::string& name) {
  if (name == opening_popup_) opening_popup_.clear();
}

void game_speech::command_entered(bool cut) {
  // Without cut the command leaves queued speech alone.
  if (cut) voice_.silence();
}

void game_speech::read_out(const std::string& text) { voice_.say_now(text); }
