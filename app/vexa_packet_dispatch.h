// The server's gauge, icon and sky packets, unpacked into the operations of
// the panes that show them.
#pragma once

class vexa_mw_interface;

namespace tolvik_rpc {
class enemy_hp_data;
class hpbar_data;
class icon_bar_data;
class sky_and_time;
}  // namespace tolvik_rpc

void dispatch_hpbar(vexa_mw_interface& window, const tolvik_rpc::hpbar_data& packet);
void dispatch_enemy_hp(vexa_mw_interface& window, const tolvik_rpc::enemy_hp_data& packet);
// Six flags on the wire; the status bar has five icons.
void dispatch_icon_bar(vexa_mw_interface& window, const tolvik_rpc::icon_bar_data& packet);
void dispatch_sky_and_time(vexa_mw_interface& window, const tolvik_rpc::sky_and_time& packet);
