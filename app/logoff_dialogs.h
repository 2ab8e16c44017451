// Quitting and disconnecting while a character is in the game: which of the
// five confirmation dialogs to raise, their words, and what their buttons
// do (log the character off cleanly, disconnect, or end the program). The
// toolkit window only shows the words and reports the button.
#pragma once

enum class logoff_dialog {
  vexa_newbie_quit_dialog,
  vexa_save_quit_dialog,
  vexa_pgm_exit_dialog,
  vexa_newbie_disconnect_dialog,
  vexa_disconnect_dialog,
};
constexpr int kLogoffDialogs = 5;

// The affirmative button has the toolkit's OK id, the negative one its No id.
enum class logoff_dialog_button { affirmative, negative, cancel };

struct logoff_dialog_text {
  const char* title;
  const char* message;
  const char* affirmative;
  const char* negative;  // null: the dialog has none
};

const logoff_dialog_text& logoff_dialog_words(logoff_dialog dialog);

class logoff_dialog_target {
 public:
  virtual ~logoff_dialog_target() = default;
  virtual bool connected() = 0;
  // 0 at the login prompt, 1 creating a new character, 2 in the game,
  // 3 logging off.
  virtual int login_state() = 0;
  // Centred on the main window, without blocking it.
  virtual void show_logoff_dialog(logoff_dialog dialog) = 0;
  // A line as the player's own (client commands run), echoed or not.
  virtual void run_player_command(const char* text, int echo) = 0;
  virtual void system_shutdown_handler() = 0;
  virtual void begin_notice() = 0;
  virtual void main_display_write(const char* text) = 0;
  virtual void main_display_refresh() = 0;
};

// The File menu's "Disconnect".
void verify_disconnect(logoff_dialog_target& target);
// The File menu's "Save and Quit".
void save_and_quit(logoff_dialog_target& target);
// The window's close box.
void verify_program_exit(logoff_dialog_target& target);
// A button of a shown dialog ("Cancel" only hides it, which the window does).
void logoff_dialog_choice(logoff_dialog_target& target, logoff_dialog dialog, logoff_dialog_button button);
