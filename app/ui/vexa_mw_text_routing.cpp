// Where the main window sends game text: the current output display (the
// main display, or a popup's between "append"/"divert" and their ends), the
// channel tabs, and the popups' own windows and menu.
#include <wx/menu.h>

#include "app/game_speech.h"
#include "app/ui/vexa_mw.h"
#include "app/ui/vexa_menu_listing.h"
#include "client_interface/pkz_rpc_base.pb.h"
#include "config/tolvik_config.h"
#include "display/ui/vexa_channel_window_pane.h"
#include "display/ui/vexa_find_bar.h"
#include "display/ui/vexa_popup_bar_window.h"
#include "display/ui/vexa_popup_menu_items.h"
#include "display/ui/vexa_textctrl_window.h"
#include "display/vexa_channel_send.h"
#include "display/vexa_plain_text.h"
#include "display/vexa_popup_manager.h"

vexa_channel_window& vexa_mw::channels() { return channel_window_->channels(); }
vexa_popup_manager& vexa_mw::popups() { return popup_bar_->manager(); }

// A burst of received text repaints the main display once, if it showed any;
// a popup's display catches up on the next tick.
void vexa_mw::begin_received_text() { main_text_->clear_new_text(); }
void vexa_mw::add_received_text(const char* bytes, int length) {
  output_router_->current().xdisplay_ansi_text(bytes, length);
}
void vexa_mw::end_received_text() {
  if (main_text_->has_new_text()) main_display_->request_repaint();
}

void vexa_mw::append_output(const char* popup_name) {
  end_popup_output_speech();
  output_router_->append(popup_name);
  redirect_popup_ = popup_name ? popup_name : "";
}
void vexa_mw::unappend_output() {
  end_popup_output_speech();
  output_router_->unappend();
}
void vexa_mw::divert_output(const char* popup_name) {
  end_popup_output_speech();
  output_router_->divert(popup_name);
  redirect_popup_ = popup_name ? popup_name : "";
}
void vexa_mw::undivert_output() {
  end_popup_output_speech();
  output_router_->undivert();
}
void vexa_mw::colorflash(const char* arguments) { output_router_->current().parse_colorflash(arguments); }

// Read aloud with the channel's name first; the copy on the main display is
// not read again.
void vexa_mw::channel_send(const vexa_client_rpc::channel_send_data& packet) {
  const TolvikConfig& config = TolvikConfig::instance();
  main_text_->stream().set_line_capture(0);
  const bool shown = show_channel_send(channels(), *main_text_, packet.channel_name(), packet.sent_message(),
                                       config.get(tolvik_setting::channel_window_enable),
                                       config.get(tolvik_setting::channel_window_dupe));
  main_text_->stream().set_line_capture(1);
  speech_->channel_message(packet.channel_name(), plain_lines_of_tilde_text(packet.sent_message()));
  if (shown) main_display_->request_repaint();
}

void vexa_mw::clear_channels() {
  // A search of a channel tab goes with the tab.
  if (find_bar_->is_open() && !find_bar_->searching(*main_text_)) find_bar_->close();
  channels().clear_channels();
}

void vexa_mw::popup_window_create(const tolvik_rpc::popup_window& packet) { popups().create_window(packet); }
void vexa_mw::flash_popup_buttons() { popups().flash_all(); }
void vexa_mw::save_popup_positions() { popups().save_positions(); }

void vexa_mw::popup_menu_changed() {
  fill_popup_menu(*menus_.popups, popups().menu());
  print_menu_bar_if_asked(*menus_.bar);
}
void vexa_mw::set_popup_menu_check(int id, bool checked) {
  if (menus_.popups->FindItem(id)) menus_.popups->Check(id, checked);
}
