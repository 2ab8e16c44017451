/*
 * The main frame holds every pane of the client and implements the interfaces through which the
 * network dispatchers, the settings' effects, the tick and the client commands act on those panes.
 * Panes are created small and then sized by layout, which builds a vexa_mw_layout_input from the
 * window and the settings, computes the placements and applies them. A 20 ms timer drives the
 * tick, speech and text flushing, and another timer saves the settings. Construction wires the
 * config effects to this window before the connection opens, and destruction unwires them in
 * reverse.
 */
#include "app/ui/vexa_mw.h"

#include <wx/dcclient.h>
#include <wx/menu.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/command_line.h"
#include "app/apply_configuration.h"
#include "app/display_status_line.h"
#include "app/game_speech.h"
#include "app/info_screens.h"
#include "app/notice_writing.h"
#include "app/web_links.h"
#include "app/ui/vexa_boot_images.h"
#include "app/ui/vexa_menu_listing.h"
#include "app/ui/vexa_mw_button_actions.h"
#include "app/ui/vexa_mw_input_actions.h"
#include "app/vexa_status_display_settings.h"
#include "app/vexa_event_dispatch.h"
#include "app/vexa_main_display_overlays.h"
#include "app/vexa_mw_layout.h"
#include "app/vexa_packet_dispatch.h"
#include "audio/vexa_audio_device.h"
#include "audio/vexa_sound_requests.h"
#include "client_interface/pkz_rpc_base.pb.h"
#include "config/tolvik_config.h"
#include "config/vexa_config_directory.h"
#include "core/vexa_log.h"
#include "core/vexa_string_buffer.h"
#include "core/utf8_wide.h"
#include "automap/ui/vexa_automap_frame.h"
#include "automap/ui/vexa_automap_window.h"
#include "display/ui/vexa_embedded_window.h"
#include "display/ui/vexa_button_themes.h"
#include "display/ui/vexa_channel_window_pane.h"
#include "display/ui/vexa_popup_bar_window.h"
#include "display/ui/vexa_direction_buttons_window.h"
#include "display/ui/vexa_find_bar.h"
#include "display/ui/vexa_fkey_manager_window.h"
#include "display/ui/vexa_group_display_window.h"
#include "display/ui/vexa_hint_buttons_window.h"
#include "display/ui/vexa_input_window.h"
#include "display/ui/vexa_status_bar_window.h"
#include "display/ui/vexa_status_display_window.h"
#include "display/ui/vexa_textctrl_window.h"
#include "display/ui/vexa_screen_copy.h"
#include "display/ui/vexa_shared_fonts.h"
#include "display/vexa_ansi_palette.h"
#include "display/vexa_button_theme.h"
#include "display/vexa_background_theme.h"
#include "display/vexa_popup_manager.h"
#include "display/vexa_scrollback_review.h"
#include "net/connection_window.h"
#include "net/game_connection.h"
#include "net/vexa_login_state.h"
#include "speech/speech_output.h"

namespace {

// Set in the constructor and cleared in the destructor, so instance() is null outside the window's
// lifetime.
vexa_mw* the_main_window = nullptr;

// Reads the active configuration on every call, so callers always see the current character's
// value.
int setting(tolvik_setting which) { return TolvikConfig::instance().get(which); }

// Through the pane's own sizing, so that it hears of its new size.
void apply_placement(const vexa_pane_placement& p, vexa_embedded_window* pane) {
  // Visibility, size and refresh are independent, and each is applied only when the placement asks
  // for it.
  if (p.visibility != vexa_pane_visibility::unchanged) pane->Show(p.visibility == vexa_pane_visibility::shown);
  if (p.placed) pane->set_position_and_size(p.rect.x, p.rect.y, p.rect.w, p.rect.h);
  if (p.refresh) pane->refresh();
}

// The channel window is no window: it places its tab strip and text panes.
void place_channel_window(const vexa_pane_placement& p, vexa_channel_window& channels) {
  // Here the region is set before visibility, the reverse of apply_placement's order.
  if (p.placed) channels.set_region(p.rect.x, p.rect.y, p.rect.w, p.rect.h);
  if (p.visibility != vexa_pane_visibility::unchanged) channels.set_shown(p.visibility == vexa_pane_visibility::shown);
}

}  // namespace

vexa_mw* vexa_mw::instance() { return the_main_window; }

vexa_mw::vexa_mw(const wxString& title, const wxPoint& position, const wxSize& size)
    : vexa_frame(nullptr, wxID_ANY, title, position, size, wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN),
      tick_(*this),
      tick_timer_([this] { on_tick(); }),
      autosave_timer_(this, kAutosaveTimerId) {
  // Set before anything else, so code run while the panes are built that asks for instance()
  // already finds this window.
  the_main_window = this;
  // The menu bar comes first so set_check finds its items once the settings are applied.
  menus_ = create_menu_bar();
  SetMenuBar(menus_.bar);
  // The panes must exist before speech is created, the panes are named and the settings are
  // applied, since all of those reach into them.
  create_panes();
  create_speech();
  name_panes_for_screen_readers();
  SetBackgroundColour(*wxBLACK);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetIcons(application_icon());

  Bind(wxEVT_TIMER, &vexa_mw::on_autosave, this, kAutosaveTimerId);
  Bind(wxEVT_CLOSE_WINDOW, &vexa_mw::on_close, this);
  Bind(wxEVT_SIZE, &vexa_mw::on_resize, this);
  Bind(wxEVT_PAINT, &vexa_mw::on_paint, this);
  Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
  Bind(wxEVT_LEFT_DOWN, &vexa_mw::on_mouse, this);
  Bind(wxEVT_SET_FOCUS, &vexa_mw::on_focus, this);
  Bind(wxEVT_SHOW, &vexa_mw::on_show, this);
  Bind(wxEVT_MENU, &vexa_mw::on_menu, this);

  // The input line gets focus at once, before the settings are applied.
  focus_input_line();
  // The start shows the settings as a switch of character does.
  TolvikConfig::instance().set_effects(this);
  // Runs after set_effects(this) so every effect of the active settings lands on the panes just
  // created.
  TolvikConfig::instance().apply_active_config(true);
  // Printed after the settings are applied, so the listing shows their check marks.
  print_menu_bar_if_asked(*menus_.bar);

  // Until this point on_resize and place_main_display_overlays ignore their calls, since resize
  // events can arrive during construction.
  constructed_ = true;
  tick_.mark_constructed();
  // The timers start only once construction is marked done, so on_tick never runs on a half-built
  // window.
  tick_timer_.Start(main_window_tick::kTickMs);
  autosave_timer_.Start(kAutosaveMs);
  // May switch audio off in the config if it fails to start.
  delayed_initialization();

  // The connection is made last and needs the fully built window it reports to.
  connection_ = std::make_unique<game_connection>(*this);
  connect_rpc_server(0);
}

vexa_mw::~vexa_mw() {
  // Its search draws on the displays, which go with the other children.
  find_bar_->Destroy();
  // Stopping the timers first means no tick or autosave runs while the window is torn down.
  tick_timer_.Stop();
  autosave_timer_.Stop();
  // After this, setting changes no longer call into this window.
  TolvikConfig::instance().set_effects(nullptr);
  connection_.reset();
  // The log is flushed and closed; the display, a child window, outlives it.
  main_text_->set_text_tap(nullptr);
  session_log_.reset();
  // The popup bar, a child window, outlives the router.
  popup_bar_->manager().set_output_router(nullptr);
  // Cleared last, so instance() stays valid throughout the teardown above.
  the_main_window = nullptr;
}

// The layout gives every pane its place and size; only the automap's own
// size counts before that.
void vexa_mw::create_panes() {
  // Every pane starts at this small size; the first layout gives the real ones.
  const wxSize small(20, 20);
  main_display_ = new vexa_textctrl_window(this, "", small);
  // The main text control lives inside main_display_; most output goes through main_text_.
  main_text_ = &main_display_->make_control<vexa_main_ansi_display>(*this);
  make_session_log();
  find_bar_ = new vexa_find_bar(this, [this] { find_bar_closed(); });
  // Input actions need main_text_, so they are made after it.
  input_actions_ = std::make_unique<vexa_mw_input_actions>(*this, *main_text_);
  input_window_ = new vexa_input_window(this, wxID_ANY, "main input window", *input_actions_);
  // One button actions object serves the direction, hint, function key and popup panes.
  button_actions_ = std::make_unique<vexa_mw_button_actions>(*this);
  direction_buttons_ = new vexa_direction_buttons_window(this, *button_actions_);
  hint_buttons_ = new vexa_hint_buttons_window(this, *button_actions_);
  fkey_buttons_ = new vexa_fkey_manager_window(this, *button_actions_);
  popup_bar_ = new vexa_popup_bar_window(this, *button_actions_, *this, popup_geometry_, *this);
  // The router needs both the main text and the popup manager, and is then registered back with
  // the manager; the destructor unregisters it.
  output_router_ = std::make_unique<vexa_output_router>(*main_text_, popup_bar_->manager());
  popup_bar_->manager().set_output_router(output_router_.get());
  channel_window_ = new vexa_channel_window_pane(this, "channel window");
  group_display_ = new vexa_group_display_window(this, "main group display", *this);
  // The settings object must exist before the status display that reads it.
  status_display_settings_ = std::make_unique<vexa_status_display_settings>(TolvikConfig::instance(), *this);
  status_display_ = new vexa_status_display_window(this, *status_display_settings_);
  status_bar_ = new vexa_status_bar_window(this, *this);
  // A status icon that did not decode is passed as null.
  const vexa_bitmap* const icons[vexa_status_bar::kIcons] = {status_icon(0), status_icon(1), status_icon(2),
                                                              status_icon(3), status_icon(4)};
  status_bar_->set_icon_images(scroll_lock_icon(), icons);
  automap_frame_ = new vexa_automap_frame(this);
  // The automap's cell size comes from the setting at creation; later layouts read the map's own
  // size.
  automap_display_ = new vexa_automap_window(this, "main automap", *this, setting(tolvik_setting::automap_size));
  // The character's panes show once a character is in the game.
  group_display_->Hide();
  // They stay hidden until a later layout shows them.
  status_display_->Hide();
  status_bar_->Hide();
}

// The background bitmap is redrawn at the current client size with the theme's pattern and
// colours.
void vexa_mw::redraw_background() {
  const wxSize client = GetClientSize();
  const vexa_background_theme& theme = current_background_theme();
  background_.redraw(client.GetWidth(), client.GetHeight(), current_background_pattern(), theme.index,
                     theme.colors);
}

vexa_mw_layout_input vexa_mw::current_layout_input() {
  vexa_mw_layout_input input;
  const wxSize client = GetClientSize();
  input.client = {client.GetWidth(), client.GetHeight()};
  // The previous size recorded by on_resize, alongside the new one.
  input.last_client = last_client_;
  input.settings = vexa_mw_layout_settings_from(TolvikConfig::instance());
  input.login_state = tick_.login_state();
  // The map's own size, whatever a frame may have done to its window.
  input.panes.automap = {automap_display_->display().width(), automap_display_->display().height()};
  // The current cell size setting, read again for each layout.
  input.panes.automap_cell_size = setting(tolvik_setting::automap_size);
  input.panes.group_preferred_height = group_display_->preferred_height();
  input.panes.group_has_members = group_display_->has_members();
  input.panes.fkey_preferred_width = fkey_buttons_->keys().preferred_width(kButtonRowHeight);
  return input;
}

void vexa_mw::layout() {
  // The background is redrawn first, then the panes are placed, then the overlays; the overlays
  // use the same input as the panes.
  redraw_background();
  const vexa_mw_layout_input input = current_layout_input();
  apply_layout(vexa_mw_compute_layout(input));
  place_overlays(input);
}

// In the embedded layout the automap and group display float over the main
// display, which places them whenever it has been resized.
void vexa_mw::place_overlays(const vexa_mw_layout_input& layout_input) {
  // Nothing floats over the main display when current_layout is 1 or 2.
  if (layout_input.settings.current_layout == 1 || layout_input.settings.current_layout == 2) return;
  vexa_overlay_input input;
  input.display_width = main_display_->GetClientSize().GetWidth();
  input.automap_registered = 1;
  // An overlay counts as on the display only while the main display is its parent window.
  input.automap_on_display = automap_display_->GetParent() == main_display_;
  input.group_registered = 1;
  input.group_on_display = group_display_->GetParent() == main_display_;
  input.settings = layout_input.settings;
  input.login_state = layout_input.login_state;
  input.panes = layout_input.panes;
  const vexa_main_display_overlays overlays = vexa_place_main_display_overlays(input);
  apply_placement(overlays.automap, automap_display_);
  apply_placement(overlays.group_display, group_display_);
}

void vexa_mw::apply_layout(const vexa_mw_layout& layout) {
  struct pane_entry {
    const vexa_pane_placement& placement;
    vexa_embedded_window* window;
  };
  // The main display's placement passes through place_find_bar, and that result, not the layout's
  // own, is what gets applied.
  const vexa_pane_placement main_display = place_find_bar(layout.main_display);
  const pane_entry panes[] = {
      {layout.direction_buttons, direction_buttons_}, {layout.hint_buttons, hint_buttons_},
      {layout.automap, automap_display_},             {layout.group_display, group_display_},
      {layout.fkey_buttons, fkey_buttons_},           {layout.popup_buttons, popup_bar_},
      {layout.status_bar, status_bar_},               {layout.input_window, input_window_},
      {layout.status_display, status_display_},       {main_display, main_display_},
  };
  // The main display comes last in the array, so it is placed after every other pane.
  for (const pane_entry& pane : panes) apply_placement(pane.placement, pane.window);
  place_channel_window(layout.channel_window, channel_window_->channels());
  // The automap frame is fitted only when the layout placed it.
  if (layout.automap_frame.placed) automap_frame_->fit_to(layout.automap_frame.rect.w, layout.automap_frame.rect.h);
}

void vexa_mw::on_resize(wxSizeEvent&) {
  if (!constructed_) {
    if (log_level > 1) {
      log_printf("vexa_mw::OnResize() - windows bug triggered, constructor not yet finished.  Ignoring.\n");
    }
    return;
  }
  const wxSize client = GetClientSize();
  // A repeated event with the same client size does nothing.
  if (client.GetWidth() == last_client_.w && client.GetHeight() == last_client_.h) {
    if (log_level > 1) log_printf("vexa_mw::OnResize() - ignoring double resize.\n");
    return;
  }
  // A zero size is not recorded, but the layout still runs for it.
  if (client.GetWidth() > 0 && client.GetHeight() > 0) last_client_ = {client.GetWidth(), client.GetHeight()};
  layout();
  Refresh(true);
  // The layout just done makes the tick's pending layout unnecessary; the status is marked for
  // redrawing.
  tick_.clear_layout_dirty();
  tick_.set_status_dirty();
}

// A pane's repaint brings the window a paint of the pane's area too, where
// no background shows: with text pouring in that would be every frame.
void vexa_mw::on_paint(wxPaintEvent&) {
  // The early return comes before the paint DC is made.
  if (update_hidden_by_children(*this)) return;
  wxPaintDC dc(this);
  if (!background_.bitmap()) {
    if (log_level > 1) log_printf("Error in vexa_mw::repaint_handler() - no background image?\n");
    return;
  }
  draw_pixels(dc, *background_.bitmap(), 0, 0, background_screen_);
  paint_logo(dc);
}

void vexa_mw::paint_logo(wxDC& dc) {
  // The font is created once, on the first paint, and reused afterwards.
  if (!site_font_.IsOk()) {
    site_font_ = wxFont(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, true);
  }
  dc.SetFont(site_font_);
  dc.SetTextForeground(*wxWHITE);
  dc.SetTextBackground(*wxBLACK);
  wxCoord tw = 0;
  wxCoord th = 0;
  // The game's web site, painted under the logo; a click on either opens it.
  const wxString site = wxString::FromUTF8(web_site_host());
  dc.GetTextExtent(site, &tw, &th);
  const wxBitmap& logo = logo_bitmap();
  const int lw = logo.IsOk() ? logo.GetWidth() : 0;
  const int lh = logo.IsOk() ? logo.GetHeight() : 0;
  // The block is as wide as the wider of logo and text, and the text rises 5 pixels into the
  // logo's height.
  const int bw = std::max(lw, tw);
  const int bh = lh + th - 5;
  // Half the block width, used to centre logo and text on the same column.
  const int h = bw / 2;
  const wxSize client = GetClientSize();
  const int wc = client.GetWidth();
  const int hc = client.GetHeight();
  int logo_x = 0;
  int logo_y = 0;
  int text_x = 0;
  int text_y = 0;
  switch (setting(tolvik_setting::current_layout)) {
    case 2:
      logo_x = h - lw / 2, logo_y = 0, text_x = h - tw / 2, text_y = lh - 5;
      logo_block_ = {0, 0, bw, bh};
      break;
    case 1:
      logo_x = h - lw / 2, logo_y = hc - lh - th + 10, text_x = h - tw / 2, text_y = hc - th;
      logo_block_ = {0, hc - bh, bw, bh};
      break;
    default:
      // E.g. client width 984, logo 200 wide and text 120 wide: h is 100, the logo goes at x 784
      // and the text at x 824.
      logo_x = wc - lw / 2 - h, logo_y = hc - lh - th + 10, text_x = wc - tw / 2 - h, text_y = hc - th;
      // logo_block_ is the area on_mouse tests for a click on the site link.
      logo_block_ = {wc - bw, hc - bh, bw, bh};
      break;
  }
  // Without a decoded logo only the site text is drawn, with the logo's width and height counted
  // as 0.
  if (logo.IsOk()) dc.DrawBitmap(logo, logo_x, logo_y, true);
  dc.DrawText(site, text_x, text_y);
}

void vexa_mw::on_mouse(wxMouseEvent& event) {
  // Skipped so the click still reaches other handlers.
  event.Skip();
  const wxPoint at = event.GetPosition();
  const vexa_rect& b = logo_block_;
  // Strict comparisons, so the block's edge pixels don't count as inside.
  if (at.x > b.x && at.x < b.x + b.w && at.y > b.y && at.y < b.y + b.h) open_web_link(kWebSiteLinkId);
}

void vexa_mw::on_focus(wxFocusEvent&) {
  if (log_level > 1) log_printf("main window got focus\n");
  focus_input_line();
}

// Returns 1 after moving focus and 0 for a null window or one under another top-level window.
int vexa_mw::transfer_focus_main(wxWindow* window) {
  if (!window) {
    if (log_level > 1) log_printf("Error in transfer_focus_main() - null w?\n");
    return 0;
  }
  if (log_level > 1) log_printf("transfer_focus_main()\n");
  // Walks up the parents: reaching this frame first means the window is one of its panes.
  for (wxWindow* w = window; w; w = w->GetParent()) {
    if (w == this) {
      focus_input_line();
      tick_.request_focus_reassert();
      return 1;
    }
    if (w->IsTopLevel()) return 0;
  }
  // Reached only when the chain ends without meeting this frame or any top-level window.
  if (wxWindow* parent = window->GetParent()) parent->SetFocus();
  return 1;
}

// However busy the tick, the main text moves on screen every 100 ms.
void vexa_mw::on_tick() {
  // The tick runs first, then speech, then the text flush, so text queued during the tick is
  // flushed in the same pass.
  tick_.on_timer();
  speech_->tick();
  flush_text_views();
  print_listings_if_asked();
}

void vexa_mw::flush_text_views() {
  // Guards a tick that could come before the panes exist.
  if (!main_display_) return;
  main_display_->flush_view(kMainDisplayMaxWaitMs);
  channel_window_->flush_views(kMainDisplayMaxWaitMs);
  popup_bar_->flush_views(kMainDisplayMaxWaitMs);
}

// Sound starts with the window; a machine that has none plays silently.
void vexa_mw::delayed_initialization() {
  TolvikConfig& config = TolvikConfig::instance();
  // Nothing is done when audio is off in the config or start_audio succeeds.
  if (!config.get_system_audio() || ::start_audio()) return;
  if (log_level > 1) {
    log_printf("Warning in vexa_mw::delayed_initialization() - unable to open audio path.  Disabling in config.\n");
  }
  config.SetSystemAudio(0);  // with its check mark
}

void vexa_mw::on_autosave(wxTimerEvent&) {
  save_popup_positions();
  save_character_config();
}

void vexa_mw::on_close(wxCloseEvent& event) {
  // The tick decides and vetoes only when asked and the event allows it.
  if (tick_.on_close(event.CanVeto())) event.Veto();
}

// The network side.

void vexa_mw::process_tagged_data(const char* tag, const char* data, int length) {
  // Each tagged block from the server is handed to the packet dispatcher, which calls back into
  // this window's setters.
  dispatch_tagged_data(*this, tag, data, length);
}
void vexa_mw::set_hidden_input() {
  input_hidden_ = true;
  input_window_->editor().set_hidden_input();
}
void vexa_mw::clear_hidden_input() {
  input_hidden_ = false;
  input_window_->editor().clear_hidden_input();
}
void vexa_mw::ring_bell() { wxBell(); }
void vexa_mw::process_rx_kv_pair(const char* key, const char* value, int number) {
  dispatch_kv_pair(*this, key, value, number);
}
void vexa_mw::audio_playout(const vexa_client_rpc::audio_playout_data& packet) {
  audio_playout_request(packet.short_clip_filename(), TolvikConfig::instance().get_system_audio());
}
void vexa_mw::enemy_hp(const tolvik_rpc::enemy_hp_data& packet) { dispatch_enemy_hp(*this, packet); }
void vexa_mw::hpbar(const tolvik_rpc::hpbar_data& packet) { dispatch_hpbar(*this, packet); }
void vexa_mw::icon_bar(const tolvik_rpc::icon_bar_data& packet) { dispatch_icon_bar(*this, packet); }
void vexa_mw::sky_and_time(const tolvik_rpc::sky_and_time& packet) { dispatch_sky_and_time(*this, packet); }
void vexa_mw::main_display_scroll_to_end() { main_text_->unlock_scrolling(); }
void vexa_mw::main_display_reset_attrs() { main_text_->reset_colors(); }
void vexa_mw::main_display_set_attrs(int bold, int color) { main_text_->set_attrs(bold, color); }
void vexa_mw::main_display_write(const char* text) { main_text_->display_text(text); }
void vexa_mw::main_display_refresh() { main_display_->request_repaint(); }
void vexa_mw::use_history(const char* name) { input_window_->editor().use_history(name); }
void vexa_mw::set_login_state(int state) {
  // After the state is set, the automap, layout and session log react to the new state.
  tick_.set_login_state(state);
  // "Select Last Command" works only in the game.
  input_window_->editor().set_pushthrough(state == kLoggedIn ? setting(tolvik_setting::cmd_pushthrough) : 0);
  automap_display_->map().set_logged_in(state == kLoggedIn);
  tick_.set_layout_dirty();
  if (state == kLoggedIn) {
    // The session log is told on each login, with the setting for logging every session and the
    // default file name.
    session_log_->logged_in(setting(tolvik_setting::log_every_session) != 0, session_log_default_name());
  }
}
// A null title gives an empty one.
void vexa_mw::set_title(const char* title) { SetTitle(wxString::FromUTF8(title ? title : "")); }
// Empties every per-character pane, the group display and the automap included.
void vexa_mw::reset_character_panes() {
  direction_buttons_->buttons().reset();
  fkey_buttons_->keys().clear_descriptions();
  status_display_->gauges().reset();
  status_bar_->bar().reset();
  group_display_->clear();
  automap_display_->display().clear();
  popup_bar_->manager().clear();
}
void vexa_mw::show_connect_hints() { hint_buttons_->buttons().show_connect_hints(); }
void vexa_mw::set_lag(int ms) { status_bar_->bar().set_lag(ms); }
void vexa_mw::request_layout() { tick_.set_layout_dirty(); }
void vexa_mw::set_vitals(int hp, int hp_max, int mana, int mana_max, int move, int move_max) {
  status_display_->gauges().set_vitals(hp, hp_max, mana, mana_max, move, move_max);
}
void vexa_mw::set_enemy(const char* name, int percent) { status_display_->gauges().set_enemy(name, percent); }
void vexa_mw::set_exp(const char* list) { status_display_->gauges().set_exp(list); }
void vexa_mw::set_icons(const int* shown, int count) {
  int icons[vexa_status_bar::kIcons] = {};
  // Copies at most kIcons entries and leaves the rest 0; a negative count copies none.
  for (int i = 0; i < count && i < vexa_status_bar::kIcons; ++i) icons[i] = shown[i];
  status_bar_->bar().set_icons(icons[0], icons[1], icons[2], icons[3], icons[4]);
}
void vexa_mw::set_time_and_sky(const char* time_text, int outside, int sky_visible, int overcast, int fourth,
                               int minute) {
  status_bar_->bar().set_time_and_sky(time_text, outside, sky_visible, overcast, fourth, minute);
}
void vexa_mw::update_group(const char* text, int length) {
  // Copies exactly length bytes, so the text need not be null-terminated; a negative length gives
  // an empty update.
  group_display_->update(std::string(text, static_cast<size_t>(std::max(length, 0))).c_str());
}
void vexa_mw::setup_fkey_button(const char* tag, const char* text) { fkey_buttons_->keys().setup_button(tag, text); }
void vexa_mw::setup_hint_button(const char* tag, const char* text) {
  hint_buttons_->buttons().setup_button(tag, text);
}
void vexa_mw::reset_hint_buttons() { hint_buttons_->buttons().reset_all(); }
void vexa_mw::set_direction_buttons_enabled(int enabled) {
  if (enabled) {
    direction_buttons_->buttons().enable_all();
  } else {
    direction_buttons_->buttons().disable_all();
  }
}
// The exit mask goes to both the direction buttons and the automap.
void vexa_mw::set_exits(int mask) {
  direction_buttons_->buttons().set_exits(mask);
  automap_display_->map().set_exits(mask);
}
void vexa_mw::config_cmd_process(const char* text) { ::config_cmd_process(*this, TolvikConfig::instance(), text); }
// The function keys answer clicks while logged in.
void vexa_mw::enable_fkey_buttons() { fkey_buttons_->refresh(); }

// The server's config commands.

void vexa_mw::flash_hint_buttons() { hint_buttons_->buttons().flash_all(); }
void vexa_mw::flash_status_display() { status_display_->gauges().flash(); }
void vexa_mw::flash_main_display_frame() { main_text_->flash_frame(); }
void vexa_mw::flash_input_window() { input_window_->flash(); }

// The tick's hooks.

void vexa_mw::focus_input_line() { input_window_->text_control().SetFocus(); }
void vexa_mw::send_display_status() {
  // The status line is sent through the ordinary command path, without echo.
  process_command(display_status_line(TolvikConfig::instance()).c_str(), 0, command_origin::player);
}
void vexa_mw::show_notice(const char* text) { main_display_write(text); }
// True while the main text holds a line not yet ended by a newline.
bool vexa_mw::display_has_unflushed_text() { return main_text_->has_partial_line(); }
void vexa_mw::flush_display() { main_text_->flush_partial_line(); }
void vexa_mw::lay_out() {
  // Unlike layout(), this also repaints the whole window.
  layout();
  Refresh(true);
}
void vexa_mw::release_audio() { ::release_audio(); }
// Converts the config's nonzero result to true.
bool vexa_mw::save_character_config() { return TolvikConfig::instance().save_character_config_file() != 0; }
void vexa_mw::destroy_window() { Destroy(); }
void vexa_mw::verify_program_exit() { ::verify_program_exit(*this); }
void vexa_mw::exit_process(int code) { exit(code); }

// The settings' effects.

int vexa_mw::logged_in() { return tick_.login_state() == kLoggedIn; }
void vexa_mw::shared_main_font(vexa_string_buffer_base& description, int* point_size) {
  shared_text_font().describe(description, point_size);
}
void vexa_mw::shared_button_font(vexa_string_buffer_base& description, int* point_size) {
  shared_ui_font().describe(description, point_size);
}
void vexa_mw::set_check(int menu_id, int checked) {
  // An id not in the menu bar, or a bar not yet made, is ignored.
  if (wxMenuItem* item = menus_.bar ? menus_.bar->FindItem(menu_id) : nullptr) {
    // Only check and radio items take the mark.
    if (item->IsCheckable()) item->Check(checked != 0);
  }
}
void vexa_mw::set_layout_dirty() { tick_.set_layout_dirty(); }
void vexa_mw::set_status_dirty() { tick_.set_status_dirty(); }
void vexa_mw::apply_configuration() { ::apply_configuration(TolvikConfig::instance(), *this); }
// The argument is unused; the next layout decides whether the channel window shows.
void vexa_mw::show_channel_window(int) { tick_.set_layout_dirty(); }
void vexa_mw::show_status_display(int shown) { status_display_->Show(shown != 0); }
void vexa_mw::set_status_display_flags(int enemy_bar, int exp_bar, int hp_bars) {
  status_display_->gauges().set_show_flags(enemy_bar, exp_bar, hp_bars);
  // The gauges change height, so a layout is scheduled.
  tick_.set_layout_dirty();
}
void vexa_mw::show_status_bar(int shown) { status_bar_->Show(shown != 0); }
void vexa_mw::show_sky_display(int shown) { status_bar_->bar().show_sky(shown); }
void vexa_mw::hide_group_display() { group_display_->clear(); }
void vexa_mw::set_main_scrollbar(int shown) { main_text_->show_scrollbar(shown); }
void vexa_mw::set_tooltips(int enabled) { vexa_embedded_window::set_tooltips_enabled(enabled != 0); }
void vexa_mw::set_url_detection(int enabled) { vexa_textctrl::set_url_hotlinking(enabled); }
void vexa_mw::set_scrollback_lines(int lines) { main_text_->set_line_limit(lines); }
void vexa_mw::set_input_pushthrough(int enabled) { input_window_->editor().set_pushthrough(enabled); }
void vexa_mw::set_input_keypad_walking(int enabled) { input_window_->editor().set_keypad_walking(enabled); }
// The background is redrawn at once rather than waiting for a layout.
void vexa_mw::apply_background_theme(int color_theme, int style) {
  set_background_theme_color(color_theme);
  set_background_pattern(style);
  redraw_background();
  Refresh(true);
}
void vexa_mw::apply_button_theme(int color_theme) {
  ::apply_button_theme(color_theme);
  Refresh(true);
}
// Text already shown keeps its colours; new text takes the palette's.
void vexa_mw::select_palette(int palette) { set_palette(palette); }
// The main and button fonts are shared objects, so the change reaches every pane that uses them.
void vexa_mw::set_main_font(const char* description, int point_size) {
  shared_text_font().set(description, point_size);
}
void vexa_mw::set_button_font(const char* description, int point_size) {
  shared_ui_font().set(description, point_size);
}
void vexa_mw::set_main_font_compact(int compact) { shared_text_font().set_compact(compact != 0); }
// Shown in the main display's message block.
void vexa_mw::settings_not_saved(const char* character, const char* failure) {
  show_message(settings_not_saved_notice(character, failure).c_str());
}
int vexa_mw::start_audio() { return ::start_audio(); }
void vexa_mw::stop_audio() { ::stop_audio(); }

// Typed lines and the connection.

int vexa_mw::process_command(const char* text, int echo, command_origin origin) {
  // Speech hears of an echoed command before it is processed, with the cut setting deciding
  // whether pending speech is dropped.
  if (echo) speech_->command_entered(setting(tolvik_setting::speech_cut) != 0);
  return ::process_command(*this, TolvikConfig::instance(), text, echo, origin);
}
// False before the connection exists and after it is reset.
bool vexa_mw::connected() { return connection_ && connection_->is_connected(); }
void vexa_mw::send_command(const char* text) { connection_->send_command(text); }
void vexa_mw::connect_rpc_server(int port) { ::connect_rpc_server(*connection_, port); }
void vexa_mw::connect_text_server(int port) { ::connect_text_server(*connection_, port); }
void vexa_mw::disconnect_from_server(const char* message) { ::disconnect_from_server(*connection_, message); }
void vexa_mw::show_lag_report() { ::show_lag_report(*connection_); }
void vexa_mw::show_keyboard_help() { write_keyboard_help(*this, logged_in()); }
void vexa_mw::show_version() {
  write_version_screen(*this, launcher_version(), vexa_client_config_directory(), logged_in());
}
std::string vexa_mw::input_history_slot(int slot) {
  // Converted to UTF-8 within the command line's byte limit.
  return wide_to_utf8(input_window_->editor().history().slot(slot), vexa_command_line_keys::kMaxLineBytes);
}

// The client commands' own work on the main display.

void vexa_mw::set_main_display_suspended(int suspended) {
  if (suspended) {
    main_text_->suspend_updates();
  } else {
    main_text_->resume_updates();
  }
}
void vexa_mw::set_main_display_linewrap(int on) { main_text_->set_linewrap(on); }
int vexa_mw::scrollback_lines() { return setting(tolvik_setting::scrollback_lines); }
// Only the setting is stored here; the display's own limit follows from the setting's effect.
void vexa_mw::set_scrollback_lines_setting(int lines) {
  TolvikConfig::instance().set(tolvik_setting::scrollback_lines, lines);
}
void vexa_mw::main_display_clear_history() { main_text_->clear_history(); }
void vexa_mw::main_display_debug_fill() { main_text_->debug_fill(); }
void vexa_mw::main_display_parse_colorflash(const char* text) { main_text_->parse_colorflash(text); }

// The main display's needs.

void vexa_mw::paste_into_input_line() { input_window_->editor().manual_clipboard_paste(); }
void vexa_mw::refresh_status_bar() {
  // The status bar reads the lock state afresh, and its redraw waits for the tick.
  status_bar_->bar().scroll_lock_changed();
  tick_.set_status_dirty();
}
int vexa_mw::main_scrollbar_enabled() { return setting(tolvik_setting::mw_scrollbar_enable); }
void vexa_mw::place_main_display_overlays() {
  // Ignored until construction ends, when the panes it reads all exist.
  if (constructed_) place_overlays(current_layout_input());
}

// The status bar's needs.

int vexa_mw::main_display_locked() const { return main_text_->scroll_locked(); }
void vexa_mw::unlock_main_display() { main_text_->unlock_scrolling(); }
int vexa_mw::sky_bar_enable() const { return setting(tolvik_setting::sky_bar); }

// The group display's needs; its frame takes the button theme's accent.
vexa_group_display_settings vexa_mw::group_display_settings() {
  vexa_group_display_settings settings;
  // Read from the button theme in effect at each call.
  settings.accent = current_button_theme()[kAccent];
  settings.group_status_display = setting(tolvik_setting::group_status_display);
  settings.group_status_inverted_bars = setting(tolvik_setting::group_status_inverted_bars);
  settings.current_layout = setting(tolvik_setting::current_layout);
  return settings;
}
