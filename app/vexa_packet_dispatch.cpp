/*
 * Unpacks the server's gauge, enemy, icon and sky packets into calls on the main window's
 * interface, passing each field through unchanged so the panes get plain values in place of
 * protocol messages.
 */
#include "app/vexa_packet_dispatch.h"

#include "client_interface/tolvik_rpc_messages.pb.h"
#include "net/vexa_mw_interface.h"

void dispatch_hpbar(vexa_mw_interface& window, const tolvik_rpc::hpbar_data& p) {
  window.set_vitals(p.hp(), p.hp_max(), p.mana(), p.mana_max(), p.move(), p.move_max());
}

void dispatch_enemy_hp(vexa_mw_interface& window, const tolvik_rpc::enemy_hp_data& p) {
  window.set_enemy(p.enemy_name().c_str(), p.enemy_percent());
}

void dispatch_icon_bar(vexa_mw_interface& window, const tolvik_rpc::icon_bar_data& p) {
  // The five icon fields go into a local array in wire order so that set_icons gets a pointer and
  // a count; the array lives only until the call returns.
  const int shown[] = {p.icon_1(), p.icon_2(), p.icon_3(), p.icon_4(), p.icon_5()};
  window.set_icons(shown, 5);
}

void dispatch_sky_and_time(vexa_mw_interface& window, const tolvik_rpc::sky_and_time& p) {
  // The c_str pointer stays valid for the call because the packet outlives it.
  window.set_time_and_sky(p.printed_time_of_day_string().c_str(), p.outside(), p.sky_visible(), p.overcast(),
                          p.sky_value_4(), p.minute());
}
