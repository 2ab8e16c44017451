// What a player who listens hears of each kind of text, through the real
// pieces: the game's bytes through the text stream parser into the main
// display, the client's own notices and commands through process_command,
// each completed line into the speech rules and on to a recording service.
// The stand-in window below does what the main window does with them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game_speech.h"
#include "app/process_command.h"
#include "config/tolvik_config.h"
#include "config/vexa_client_system_config.h"
#include "display/vexa_main_ansi_display.h"
#include "display/vexa_plain_text.h"
#include "net/telnet_protocol_parser.h"
#include "tests/app/quiet_command_target.h"
#include "tests/support/fake_glyph_source.h"
#include "tests/support/recording_speech_output.h"
#include "tests/support/recording_textctrl_view.h"
#include "tests/support/recording_window.h"

namespace {

using lines = std::vector<std::string>;

// The main window's part: the main display's lines go to speech, the echo
// of a command is kept out of them unless the player asked to hear it, and
// received text and the hidden input switch come from the parser.
class listening_window : public recording_window,
                         public quiet_command_target,
                         public vexa_main_ansi_display_owner {
 public:
  // A font and a display size are set before any text arrives. Speech is turned on in both places
  // it is checked, the character setting and the voice, so a case that wants silence switches the
  // voice off afterwards.
  explicit listening_window(TolvikConfig& config) : config_(config) {
    display.set_font(fake_font(), 0);
    display.on_resize(4000, 400);
    config_.set(tolvik_setting::speech_enable, 1);
    speech.voice().set_enabled(true);
  }

  // The game's bytes, as the RPC connection hands them over.
  void receive(const std::string& bytes) {
    // The whole buffer goes to the parser in one call. The parser calls back into this window,
    // through add_received_text and process_tagged_data, as it finds text and tags.
    parser.process_tagged_rx_text(*this, bytes.data(), static_cast<int>(bytes.size()), true);
  }
  // A line typed on the input line.
  void type(const std::string& line) {
    // Speech learns of the command before process_command writes its echo. With speech_cut on,
    // anything still queued is cancelled first, which the second test sees as "cancel" after the
    // queued "say".
    speech.command_entered(config_.get(tolvik_setting::speech_cut) != 0);
    process_command(*this, config_, line.c_str(), 1, command_origin::player);
  }
  void channel(const std::string& name, const std::string& message) {
    // Line capture is off while the channel line is drawn, so the display does not pass it to
    // speech. channel_message then says it once, prefixed with the channel name, and capture is
    // switched back on for the game text that follows.
    display.stream().set_line_capture(0);
    // The leading newline puts the message on a line of its own in the display.
    const std::string shown = "\n" + message;
    display.xdisplay_tilde_text(shown.data(), static_cast<int>(shown.size()));
    display.stream().set_line_capture(1);
    speech.channel_message(name, plain_lines_of_tilde_text(message));
  }

  recording_speech_output output;
  // The second argument is a callback that takes a string and ignores it.
  game_speech speech{output, [](const std::string&) {}};
  recording_textctrl_view view;
  // The display is given this window as its owner, so each line it completes comes back through
  // display_line_shown into speech.
  vexa_main_ansi_display display{view, *this};
  telnet_protocol_parser parser;

  // vexa_mw_interface: text to the main display.
  void add_received_text(const char* bytes, int length) override { display.xdisplay_ansi_text(bytes, length); }
  void main_display_write(const char* text) override { display.display_text(text); }
  void main_display_reset_attrs() override { display.reset_colors(); }
  void main_display_set_attrs(int bold, int color) override { display.set_attrs(bold, color); }
  void main_display_refresh() override {}
  void main_display_scroll_to_end() override {}

  // process_command_target
  void main_display_echo(bool writing) override {
    // While a typed command's echo is written, capture stays on only if speech_echo is set; once
    // writing ends, capture is always back on. So "kill rat" is heard as ">kill rat<" only in the
    // case that sets speech_echo.
    display.stream().set_line_capture(!writing || config_.get(tolvik_setting::speech_echo));
  }
  // hidden_input is a recording_window member; any nonzero value counts as hidden.
  bool input_hidden() override { return hidden_input != 0; }
  bool connected() override { return true; }
  // Both bases declare process_tagged_data. This override picks recording_window's handler rather
  // than quiet_command_target's empty one.
  void process_tagged_data(const char* tag, const char* data, int length) override {
    recording_window::process_tagged_data(tag, data, length);
  }

  // vexa_main_ansi_display_owner
  void open_url(const char*) override {}
  void paste_into_input_line() override {}
  void refresh_status_bar() override {}
  int main_scrollbar_enabled() override { return 1; }
  void place_main_display_overlays() override {}
  // Every line the main display completes passes through here into speech. This is the one path
  // that game text and the client's own answers take to the voice.
  void display_line_shown(tolvik_ansi_window&, const char* line) override { speech.main_display_line(line); }

 private:
  TolvikConfig& config_;
};

// One kind of text: what to feed the window, and the exact lines the recording service must have
// been asked to say, in order.
struct spoken_case {
  const char* kind;
  std::function<void(listening_window&, TolvikConfig&)> play;
  lines said;
};

TEST(SpokenText, EachKindOfTextIsSaidAsPlainTextOrNotAtAll) {
  std::string flood;
  lines flood_said;
  for (int i = 1; i <= 2000; ++i) {
    flood += "\x1b[0;3" + std::to_string(i % 8) + "mLine " + std::to_string(i) + " of the flood.\r\n";
    flood_said.push_back("Line " + std::to_string(i) + " of the flood.");
  }
  const spoken_case cases[] = {
      {"ANSI colours",
       [](listening_window& w, TolvikConfig&) {
         w.receive("\x1b[1;36mThe Village Square\x1b[0m\r\nExits: \x1b[0;32mnorth\x1b[0m east\r\n");
       },
       {"The Village Square", "Exits: north east"}},
      {"inline tags and a doubled tag character",
       [](listening_window& w, TolvikConfig&) {
         // The expected text shows that the doubled ";;" is heard as a single ";", the tagged span
         // up to ";expp;" is not said, and the line after ";tunappend;" is said on its own.
         w.receive("You feel stronger;;;sxpp;120 40;expp; and wiser.\n;tunappend;A rat arrives.\n");
       },
       {"You feel stronger; and wiser.", "A rat arrives."}},
      {"a rule and blank lines say nothing",
       [](listening_window& w, TolvikConfig&) { w.receive("\r\n\x1b[1;33m=-=-=-=-=-=-=\x1b[0m\r\n\r\n---\r\n"); },
       {}},
      {"a prompt is said once it waited",
       [](listening_window& w, TolvikConfig&) {
         // The prompt has no newline, so it is said only after flush_partial_line completes it.
         w.receive("<100hp 50m>");
         w.display.flush_partial_line();
       },
       {"<100hp 50m>"}},
      {"a channel message, with its channel first and said once",
       [](listening_window& w, TolvikConfig&) {
         // The tilde colour codes are stripped both on the display and in
         // plain_lines_of_tilde_text, so the message is heard as plain text after "gossip: ".
         w.channel("gossip", "~YAldric~O: anyone seen ~Rthe rat king~O lately?");
         w.receive("\r\nThe wind blows.\r\n");
       },
       {"gossip: Aldric: anyone seen the rat king lately?", "The wind blows."}},
      {"the player's echo is not said",
       [](listening_window& w, TolvikConfig&) {
         w.type("kill rat");
         w.receive("\r\nYou attack the rat!\r\n");
       },
       {"You attack the rat!"}},
      {"the player's echo when asked for",
       [](listening_window& w, TolvikConfig& config) {
         config.set(tolvik_setting::speech_echo, 1);
         w.type("kill rat");
         w.receive("\r\nYou attack the rat!\r\n");
       },
       {">kill rat<", "You attack the rat!"}},
      {"hidden input is never said, not even as an echo",
       [](listening_window& w, TolvikConfig& config) {
         config.set(tolvik_setting::speech_echo, 1);
         // Even with speech_echo on, "hunter2" must not be heard. The bytes received before and
         // after typing are what the case's name says switches input hidden and then shown again.
         w.receive("Password: \xff\xfe\x01");
         w.type("hunter2");
         w.receive("\xff\xfd\x01\r\nWelcome back.\r\n");
       },
       {"Password:", "Welcome back."}},
      {"a client command's answer",
       [](listening_window& w, TolvikConfig&) {
         // A client command's own answer, written through main_display_write, is said like game
         // text.
         w.type("//linewrap");
       },
       {"Line wrap disabled."}},
      {"a flood, every line in order",
       [&flood](listening_window& w, TolvikConfig&) { w.receive(flood); },
       flood_said},
  };
  for (const spoken_case& c : cases) {
    vexa_client_system_config system;
    TolvikConfig config(system);
    // A fresh config and window per case, so settings changed in one case, such as speech_echo, do
    // not leak into the next.
    listening_window window(config);
    c.play(window, config);
    EXPECT_EQ(window.output.said, c.said) << c.kind;
  }
}

TEST(SpokenText, NothingIsSaidWithSpeechOffAndANewCommandCutsWhatIsQueued) {
  vexa_client_system_config system;
  TolvikConfig config(system);
  listening_window window(config);
  window.receive("A long description of the square.\r\n");
  window.type("north");
  // "open" comes before the first say. "cancel" comes from typing "north" while speech_cut still
  // has its default, which cuts.
  EXPECT_EQ(window.output.calls, (lines{"open", "say A long description of the square.", "cancel"}));

  config.set(tolvik_setting::speech_cut, 0);
  window.output.forget();
  window.type("south");
  // With speech_cut at 0, typing reaches no speech call at all.
  EXPECT_TRUE(window.output.calls.empty()) << "a command leaves speech running when the player says so";

  // Only the voice is switched off; the character setting stays on, and that alone is enough to
  // keep every call away from the output.
  window.speech.voice().set_enabled(false);
  window.output.forget();
  window.receive("You are in the north gate.\r\n");
  window.type("look");
  EXPECT_EQ(window.output.calls, (lines{})) << "speech off";
}

}  // namespace
