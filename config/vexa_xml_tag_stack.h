// The open elements of an XML stream, innermost on top. Both the reader and
// the writer keep one to check that every closing tag matches.
#pragma once

#include <string>
#include <vector>

class vexa_xml_tag_stack {
 public:
  static constexpr int kMaxNameLength = 999;  // longer names are cut

  void push(const char* name);
  // Takes the top entry off into popped; 0 (and popped empty) when the stack
  // was empty.
  int pop(std::string* popped);
  int depth() const { return static_cast<int>(entries_.size()); }

 private:
  // Entries hold only their own length: a file of deeply nested tags must not
  // cost a full-length name per level.
  std::vector<std::string> entries_;
};
