// The main window's part in speech: what it shows goes to the voice (the main
// display's lines, channel messages, an opening popup), the echo of the
// player's commands stays out unless asked for, and the reading keys speak
// the review cursor, the gauges, the area, the lag and the channel tabs.
#include "app/game_speech.h"
#include "app/speech_command.h"
#include "app/speech_readouts.h"
#include "app/ui/vexa_mw.h"
#include "automap/ui/vexa_automap_window.h"
#include "config/tolvik_config.h"
#include "display/ui/vexa_channel_window_pane.h"
#include "display/ui/vexa_status_bar_window.h"
#include "display/ui/vexa_status_display_window.h"
#include "display/vexa_channel_tab_step.h"
#include "display/vexa_channel_window.h"
#include "display/vexa_popup_manager.h"
#include "display/vexa_scrollback_review.h"
#include "speech/speech_output.h"
#include "speech/speech_text.h"
#include "speech/speechd_speech_output.h"

// Fails the build unless the app's value and the speech output's value for the service's own rate
// agree.
static_assert(kSpeechRateOfService == speech_output::kRateOfService, "one value means the service's rate");

namespace {

// A line counts for reading only if something remains after speakable_text; the review and the
// channel readout pass over the rest.
bool worth_reading(const std::string& line) { return !speakable_text(line).empty(); }

}  // namespace

void vexa_mw::create_speech() {
  // game_speech is built on the output, so the output is made first; the review walks the main
  // text with worth_reading as its filter.
  speech_output_ = std::make_unique<speechd_speech_output>();
  speech_ = std::make_unique<game_speech>(*speech_output_,
                                          [this](const std::string& text) { show_message(text.c_str()); });
  review_ = std::make_unique<vexa_scrollback_review>(*main_text_, worth_reading);
}

void vexa_mw::set_speech(int on) { speech_->voice().set_enabled(on != 0); }
void vexa_mw::set_speech_rate(int rate) { speech_->voice().set_rate(rate); }

void vexa_mw::main_display_echo(bool writing) {
  // Line capture stays on except while the player's echo is written with speech echo off.
  const bool heard = !writing || TolvikConfig::instance().get(tolvik_setting::speech_echo);
  main_text_->stream().set_line_capture(heard ? 1 : 0);
}

void vexa_mw::speech_command(const char* argument) { ::speech_command(*this, TolvikConfig::instance(), argument); }

void vexa_mw::display_line_shown(tolvik_ansi_window& display, const char* line) {
  if (&display == main_text_) {
    speech_->main_display_line(line);
  } else if (!redirect_popup_.empty() && popups().popup_display(redirect_popup_.c_str()) == &display) {
    speech_->popup_line(redirect_popup_, line);
  }
}

// The output into a popup ends: its last line, even without a line feed,
// is read before the opening popup's reading ends.
void vexa_mw::end_popup_output_speech() {
  if (redirect_popup_.empty()) return;
  if (vexa_ansi_display* display = popups().popup_display(redirect_popup_.c_str())) display->flush_partial_line();
  speech_->popup_output_ended(redirect_popup_);
  // The name is cleared last, so display_line_shown stops sending lines to that popup's reading.
  redirect_popup_.clear();
}

void vexa_mw::popup_opened(const char* name, const char* title) { speech_->popup_opened(name, title); }

void vexa_mw::reading_key(tolvik_reading_key key) {
  // The gauges are taken once here for the vitals and enemy readouts.
  const vexa_status_display& gauges = status_display_->gauges();
  switch (key) {
    case tolvik_reading_key::silence:
      speech_->voice().silence();
      return;
    case tolvik_reading_key::previous_line:
    case tolvik_reading_key::next_line:
    case tolvik_reading_key::newest_line: {
      // Each of these keys moves the review cursor before reading: back, forward, or to the newest
      // line.
      const vexa_scrollback_review::reading read = key == tolvik_reading_key::previous_line ? review_->previous()
                                                   : key == tolvik_reading_key::next_line ? review_->next()
                                                                                          : review_->newest();
      // The edge word says which end was hit; the newest line shares Bottom with next_line.
      const char* edge = key == tolvik_reading_key::previous_line ? "Top. " : "Bottom. ";
      // Empty text reads as Nothing to read.; otherwise, for example, previous at the first line
      // gives Top. followed by that line.
      speech_->read_out(read.text.empty() ? std::string("Nothing to read.") : (read.at_edge ? edge : "") + read.text);
      return;
    }
    case tolvik_reading_key::vitals:
      speech_->read_out(vitals_readout(gauges.hp(), gauges.hp_max(), gauges.mana(), gauges.mana_max(), gauges.move(),
                                       gauges.move_max()));
      return;
    case tolvik_reading_key::enemy:
      speech_->read_out(enemy_readout(gauges.enemy_name(), gauges.enemy_percent()));
      return;
    case tolvik_reading_key::area:
      speech_->read_out(area_readout(automap_display_->display().area_name()));
      return;
    case tolvik_reading_key::lag:
      speech_->read_out(lag_readout(status_bar_->bar().lag_ms()));
      return;
  }
}

void vexa_mw::step_channel_tab(int step) {
  vexa_channel_entry* entry = ::step_channel_tab(channels(), step);
  // A null entry from step_channel_tab is spoken as there being no channels.
  if (!entry) {
    speech_->read_out("No channels yet.");
    return;
  }
  // A tab with no display, or nothing worth reading, ends in a period: tab gossip with newest line
  // hello reads gossip channel: hello, else gossip channel.
  std::string newest = entry->display ? vexa_scrollback_review::newest_line(*entry->display, worth_reading) : "";
  speech_->read_out(entry->name + " channel" + (newest.empty() ? "." : ": " + newest));
}
