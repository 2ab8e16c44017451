/*
 * Runs the demo world's chatter and popup windows over a reference_world_output. enter defines
 * three popups and sends one line on each channel. After that, tick sends one rotating chat line
 * every kChatMs and, while the who window is open, resends the who list every kWhoMs. Window
 * commands set the open flags that send_who and score_changed check. Popup contents go out as text
 * wrapped in divert or append tags, and most sends are also passed to note_world.
 */
#include "tools/reference_server/reference_social.h"

#include "client_interface/pkz_rpc_base.pb.h"
#include "client_interface/tolvik_rpc_messages.pb.h"
#include "tools/reference_server/reference_transcript.h"
#include "tools/reference_server/reference_world.h"

namespace {

struct chat_line {
  const char* channel;
  const char* text;
};

// Enough channels for two pages of tabs; colours with the game's tilde codes.
const chat_line kChatter[] = {
    {"gossip", "Aldric: anyone seen the rat king lately?"},
    {"newbie", "Guide: type ~Ylook~O to see where you are."},
    {"auction", "Auctioneer: a rusty sword, 10 gold.  Going once..."},
    {"clan", "Morwen: meet at the square at dusk."},
    {"trade", "Pell: buying rat tails, 2 copper each."},
    {"quest", "Herald: the mayor seeks brave adventurers."},
    {"music", "Bard: ~Ctra la la~O"},
    {"ooc", "Kestrel: brb, tea"},
    {"grats", "Aldric: grats on the level, Tester!"},
    {"immortal", "Zed: reboot in a while, no hurry."},
    {"pk", "Vex: the moors are safe tonight."},
    {"roleplay", "Ysolde *waves from the fountain*"},
};

const char* const kWho[] = {"Aldric", "Morwen", "Pell", "Kestrel", "Ysolde", "Tester"};

}  // namespace

void reference_social::enter() {
  entered_ = true;
  define_popup("who", "Who is online", 32, 8, "noscroll");
  define_popup("score", "Score", 48, 6, "");
  define_popup("notes", "Notes & hints", 40, 5, "menuonly");
  for (const chat_line& line : kChatter) send_channel(line.channel, line.text);
}

void reference_social::define_popup(const char* name, const char* title, int columns, int rows,
                                    const char* options) {
  send_popup(name, title, columns, rows, options);
  note_world(std::string("popup defined ") + name);
}

void reference_social::define_many(long count) {
  long sent = 0;
  // The count is capped at kMostPopups, and zero or a negative count sends none. Only the total is
  // noted, so a count of 3 sends flood1 to flood3 and notes "popups defined 3".
  for (; sent < count && sent < kMostPopups; ++sent) {
    const std::string name = "flood" + std::to_string(sent + 1);
    send_popup(name.c_str(), ("Flood " + std::to_string(sent + 1)).c_str(), 20, 4, "");
  }
  note_world("popups defined " + std::to_string(sent));
}

void reference_social::send_popup(const char* name, const char* title, int columns, int rows,
                                  const char* options) {
  tolvik_rpc::popup_window popup;
  popup.set_name(name);
  popup.set_display_name(title);
  popup.set_columns(columns);
  popup.set_rows(rows);
  popup.set_options(options);
  out_.send_packet("popup_window_create", popup);
}

void reference_social::window_command(const std::string& words) {
  // Only words starting with "open " or "close " are handled; the rest is the name, so "open who"
  // opens who. Closing notes, or naming an unknown window, only notes the command.
  const bool open = words.compare(0, 5, "open ") == 0;
  const bool close = words.compare(0, 6, "close ") == 0;
  if (!open && !close) return;
  const std::string name = words.substr(open ? 5 : 6);
  note_world(std::string("popup ") + (open ? "open " : "close ") + name);
  // Opening who or score sends its contents at once; closing only clears the flag that tick and
  // score_changed check.
  if (name == "who") {
    who_open_ = open;
    if (open) send_who();
  } else if (name == "score") {
    score_open_ = open;
    if (open) score_changed(-1);
  } else if (name == "notes" && open) {
    send_tag("append", "notes");
    out_.send_text("\nChat with \"chat <text>\"; fight with \"kill rat\".\n");
    send_tag("unappend", "");
  }
}

// A divert replaces what the window showed once the undivert comes.
void reference_social::send_who() {
  // ANSI escape sequences colour a bold white heading and each name in green.
  std::string list = "\x1b[1;37mPlayers online\x1b[0m\n";
  for (const char* name : kWho) list += std::string("  \x1b[0;32m") + name + "\x1b[0m\n";
  send_tag("divert", "who");
  out_.send_text(list);
  send_tag("undivert", "");
  note_world("popup who " + std::to_string(sizeof kWho / sizeof kWho[0]));
}

// An append adds to what the window shows; -1: the sheet as it stands.
void reference_social::score_changed(int exp) {
  // Nothing is sent unless the score window is open; exp 250 appends "Experience: 250 of 1000.".
  if (!score_open_) return;
  send_tag("append", "score");
  out_.send_text(exp < 0 ? "\nTester, a novice of the square.\n"
                         : "\nExperience: " + std::to_string(exp) + " of 1000.\n");
  send_tag("unappend", "");
  note_world("popup score");
}

void reference_social::chat(const std::string& text) {
  send_channel("gossip", "You: " + text);
}

void reference_social::tick(uint64_t now_ms) {
  if (!entered_) return;
  // Both deadlines are set on the first tick after enter, so the first timed chat line comes
  // kChatMs later.
  if (next_chat_ms_ == 0) next_chat_ms_ = now_ms + kChatMs;
  if (next_who_ms_ == 0) next_who_ms_ = now_ms + kWhoMs;
  if (now_ms >= next_chat_ms_) {
    next_chat_ms_ = now_ms + kChatMs;
    // Lines rotate through kChatter's twelve entries; with next_line_ at 13 the newbie line goes
    // out.
    const chat_line& line = kChatter[next_line_++ % (sizeof kChatter / sizeof kChatter[0])];
    send_channel(line.channel, line.text);
  }
  if (now_ms >= next_who_ms_) {
    next_who_ms_ = now_ms + kWhoMs;
    if (who_open_) send_who();
  }
}

void reference_social::send_channel(const char* channel, const std::string& text) {
  vexa_client_rpc::channel_send_data packet;
  packet.set_channel_name(channel);
  packet.set_sent_message(text);
  out_.send_packet("channelsend", packet);
  note_world(std::string("channel ") + channel);
}

// Tag data never holds ';', the tag character.
void reference_social::send_tag(const char* tag, const std::string& data) {
  // Untagged outputs get nothing. Empty data sends the short form, so ("unappend", "") becomes
  // ";tunappend;", while ("append", "score") becomes ";sappend;score;eappend;".
  if (!out_.tagged()) return;
  out_.send_text(data.empty() ? std::string(";t") + tag + ";" : std::string(";s") + tag + ";" + data + ";e" + tag + ";");
}
