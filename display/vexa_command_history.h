// The input line's named command histories, one per connection state. Each
// has size + 2 slots: slot 0 is always empty (showing it clears the line),
// slot 1 keeps the line being edited while the player browses, and slots 2
// and up hold entered commands, newest first. Each history keeps its own
// browsing position.
#pragma once

#include <memory>
#include <string>
#include <vector>

class vexa_command_history {
 public:
  explicit vexa_command_history(int size);

  // Saves the position in the current history and switches to the named one
  // (made when missing; null means "default"), restoring its position.
  void use_history(const char* name);
  const std::string& current_name() const { return current_->name; }

  int slot_count() const { return static_cast<int>(current_->slots.size()); }
  // Slots outside the history read as empty; writes to them are dropped.
  const std::wstring& slot(int index) const;
  void set_slot(int index, const std::wstring& text);
  // Into slot 2; the others move down and the oldest is dropped.
  void insert(const std::wstring& text);

  int position() const { return position_; }
  void set_position(int position) { position_ = position; }

 private:
  struct named_history {
    std::string name;
    std::vector<std::wstring> slots;
    int saved_position = 1;
  };

  named_history* find_or_add(const std::string& name);

  int size_;
  std::vector<std::unique_ptr<named_history>> histories_;
  named_history* current_ = nullptr;
  int position_ = 1;
};
