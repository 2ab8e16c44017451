// Turns the game's received byte stream into plain text, inline tags and
// the few telnet actions the client knows. State carries across blocks, so a
// command or tag cut by the end of one block continues in the next.
#pragma once

class vexa_mw_interface;

class telnet_protocol_parser {
 public:
  static constexpr int kNameChars = 64;     // names hold up to 63 characters
  static constexpr int kDataChars = 15000;  // data holds up to 14999 characters
  static constexpr int kTextRun = 10000;    // text is handed on in runs of this size

  enum state_code : int {
    kText = 1,
    kAfterIac = 10,
    kAfterVerb = 11,
    kAfterTagChar = 20,
    kStartTagName = 21,
    kEndTagName = 22,
    kTagData = 23,
    kBareTagName = 30,
  };

  telnet_protocol_parser() { reset(); }

  void reset();

  // Parses one block and delivers it to the window. Tags exist only in
  // tagged mode (text of the RPC connection); elsewhere ';' is plain text.
  void process_tagged_rx_text(vexa_mw_interface& window, const char* bytes, int length, bool tagged);

  int state() const { return state_; }

 private:
  class text_run;

  void after_tag_char(text_run& run, char c);
  static void warn_stray_semicolon(const char* block, int length);
  void start_tag_name(char c);
  void tag_data(vexa_mw_interface& window, char c);
  void end_tag_name(char c);
  void bare_tag_name(vexa_mw_interface& window, char c);
  void clear_names();
  // The 64th character of a name discards it ("tvs", "tve" or "tvt" name).
  void add_name_char(char* name, char c, const char* kind);

  int state_;
  unsigned char last_command_;
  char start_tag_[kNameChars + 1];
  char end_tag_[kNameChars + 1];
  char data_[kDataChars + 1];
  int index_;
};
