// "//speech": each form changes the character's setting and says so; a
// malformed one shows the syntax and changes nothing.
#include "app/speech_command.h"

#include <gtest/gtest.h>

#include <string>

#include "config/tolvik_config.h"
#include "config/vexa_client_system_config.h"
#include "tests/app/quiet_command_target.h"

namespace {

using S = tolvik_setting;

// Only the main display's text counts here.
class text_target : public quiet_command_target {
 public:
  // Every string written to the main display is appended in order, so a case compares the whole
  // answer, leading and trailing newlines included.
  std::string display;
  void main_display_write(const char* text) override { display += text; }
};

// The full syntax text that any malformed form shows. Cases compare against it exactly, so a
// change to the wording must be made here too.
const char kSyntax[] =
    "\n\nSyntax:\n//speech on|off\n//speech rate <-100 to 100>|default\n//speech echo on|off\n//speech cut on|off\n";

TEST(SpeechCommand, EachFormChangesItsSettingAndSaysSo) {
  // One "//speech" form: the setting to read afterwards, the value it must hold, and the exact
  // display text.
  struct command_case {
    const char* argument;  // null: "//speech" alone
    S setting;
    int value;
    std::string display;
  };
  // Each case starts from fresh defaults, so a malformed form must leave its setting's default:
  // kSpeechRateOfService for the rate and 0 for enable and echo. Rates are accepted from -100 to
  // 100 inclusive, so 101 and -101 fail; extra words such as "rate 20 30" or "on now" also fail.
  // "OFF" shows that the keywords ignore case.
  const command_case cases[] = {
      {"on", S::speech_enable, 1, "\nSpeech on.\n"},
      {"OFF", S::speech_enable, 0, "\nSpeech off.\n"},
      {"rate 30", S::speech_rate, 30, "\nSpeech rate: 30.\n"},
      {"rate -100", S::speech_rate, -100, "\nSpeech rate: -100.\n"},
      {"rate default", S::speech_rate, kSpeechRateOfService, "\nSpeech rate: the speech service's own.\n"},
      {"rate 101", S::speech_rate, kSpeechRateOfService, kSyntax},
      {"rate -101", S::speech_rate, kSpeechRateOfService, kSyntax},
      {"rate fast", S::speech_rate, kSpeechRateOfService, kSyntax},
      {"rate", S::speech_rate, kSpeechRateOfService, kSyntax},
      {"rate 20 30", S::speech_rate, kSpeechRateOfService, kSyntax},
      {"echo on", S::speech_echo, 1, "\nYour own commands are read aloud.\n"},
      {"echo maybe", S::speech_echo, 0, kSyntax},
      {"cut off", S::speech_cut, 0, "\nA new command no longer cuts what is still to be said.\n"},
      {"cut on", S::speech_cut, 1, "\nA new command cuts what is still to be said.\n"},
      {"on now", S::speech_enable, 0, kSyntax},
      {"loud", S::speech_enable, 0, kSyntax},
      {nullptr, S::speech_enable, 0,
       "\nSpeech is off, at rate the speech service's own; your own commands are not read aloud; a new command "
       "cuts what is still to be said.\n"},
  };
  // New system and character configs for every case keep one command's setting from carrying into
  // the next.
  for (const command_case& c : cases) {
    vexa_client_system_config system;
    TolvikConfig config(system);
    text_target target;
    speech_command(target, config, c.argument);
    // The argument is streamed into the failure message so a failing case names itself; a null
    // argument prints as "(none)".
    EXPECT_EQ(config.get(c.setting), c.value) << (c.argument ? c.argument : "(none)");
    EXPECT_EQ(target.display, c.display) << (c.argument ? c.argument : "(none)");
  }
}

}  // namespace
