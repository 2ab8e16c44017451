/*
 * Handles the "//speech" client command. With no words it speaks the current speech settings.
 * Otherwise it parses one setting word and at most one value, stores the change in the character's
 * configuration and prints a confirmation on the main display through say(). Anything that fits no
 * form prints the syntax list instead.
 */
#include "app/speech_command.h"

#include <string>

#include "app/notice_writing.h"
#include "app/process_command.h"
#include "config/tolvik_config.h"
#include "core/vexa_word_helpers.h"

namespace {

using S = tolvik_setting;

// Inclusive bounds for set_rate: a parsed 100 is stored, while 101 leads to the syntax list.
constexpr int kSlowest = -100;
constexpr int kFastest = 100;

// Resets attributes first so the message does not take the colour the last game text left set,
// then writes it on a line of its own between blank lines.
void say(process_command_target& target, const std::string& text) {
  target.main_display_reset_attrs();
  target.main_display_write("\n");
  target.main_display_write(text.c_str());
  target.main_display_write("\n");
  target.main_display_refresh();
}

// kSpeechRateOfService is what "//speech rate default" stores, so it is shown in words rather than
// as a number.
std::string rate_text(int rate) {
  return rate == kSpeechRateOfService ? "the speech service's own" : std::to_string(rate);
}

// Reads all four settings afresh each time, e.g. speech on, rate 20, echo off and cut on give
// "Speech is on, at rate 20; your own commands are not read aloud; a new command cuts what is
// still to be said."
std::string state_text(const TolvikConfig& config) {
  return std::string("Speech is ") + (config.get(S::speech_enable) ? "on" : "off") +
         ", at rate " + rate_text(config.get(S::speech_rate)) + "; your own commands are " +
         (config.get(S::speech_echo) ? "" : "not ") + "read aloud; a new command " +
         (config.get(S::speech_cut) ? "cuts" : "does not cut") + " what is still to be said.";
}

void syntax(process_command_target& target) {
  target.main_display_reset_attrs();
  write_lines(target, {"\n", "\nSyntax:", "\n//speech on|off", "\n//speech rate <-100 to 100>|default",
                       "\n//speech echo on|off", "\n//speech cut on|off", "\n"});
  target.main_display_refresh();
}

// 1 for "on", 0 for "off", -1 for anything else.
int on_or_off(const char* word) {
  // A null word, meaning no value was typed, counts as neither on nor off.
  if (word && word_equals(word, "on")) return 1;
  if (word && word_equals(word, "off")) return 0;
  return -1;
}

// Returns false and leaves the setting untouched for a missing word, a non-number, or a number
// outside -100..100.
bool set_rate(TolvikConfig& config, const char* word) {
  int rate = 0;
  if (word && word_equals(word, "default")) {
    rate = kSpeechRateOfService;
  } else if (!word || !parse_int_arg(word, &rate) || rate < kSlowest || rate > kFastest) {
    return false;
  }
  config.set(S::speech_rate, rate);
  return true;
}

}  // namespace

void speech_command(process_command_target& target, TolvikConfig& config, const char* argument) {
  if (!argument) {
    say(target, state_text(config));
    return;
  }
  // value is the word after the first, or null when the first word stands alone; that decides
  // between the bare on/off form and the setting forms.
  const char* value = next_arg(argument);
  const int switched = on_or_off(argument);
  // "on 5" fails here and, matching no setting word, ends in the syntax list.
  if (switched >= 0 && !value) {
    config.set(S::speech_enable, switched);
    say(target, switched ? "Speech on." : "Speech off.");
  } else if (word_equals(argument, "rate") && value && !next_arg(value) && set_rate(config, value)) {
    // Each setting form takes exactly one value: next_arg(value) must be null, so "rate 5 6"
    // prints the syntax. The reply reads the stored value back, e.g. "Speech rate: 50."
    say(target, "Speech rate: " + rate_text(config.get(S::speech_rate)) + ".");
  } else if (word_equals(argument, "echo") && on_or_off(value) >= 0 && !next_arg(value)) {
    // on_or_off(value) has already rejected a null value, so "//speech echo" alone prints the
    // syntax.
    config.set(S::speech_echo, on_or_off(value));
    say(target, config.get(S::speech_echo) ? "Your own commands are read aloud." : "Your own commands are not read aloud.");
  } else if (word_equals(argument, "cut") && on_or_off(value) >= 0 && !next_arg(value)) {
    config.set(S::speech_cut, on_or_off(value));
    say(target, config.get(S::speech_cut) ? "A new command cuts what is still to be said."
                                          : "A new command no longer cuts what is still to be said.");
  } else {
    syntax(target);
  }
}
