/*
 * Stores each opened name, cut at kMaxNameLength bytes, and hands the top one back on pop.
 */
#include "config/vexa_xml_tag_stack.h"

#include <cstring>

void vexa_xml_tag_stack::push(const char* name) {
  entries_.emplace_back(name, strnlen(name, kMaxNameLength));
}

int vexa_xml_tag_stack::pop(std::string* popped) {
  popped->clear();
  if (entries_.empty()) return 0;
  popped->swap(entries_.back());
  entries_.pop_back();
  return 1;
}
