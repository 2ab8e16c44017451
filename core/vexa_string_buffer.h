// Fixed-capacity text buffers: appends truncate silently, and a lost tail is
// reported when the buffer is cleared or destroyed.
#pragma once

// The operations shared by the stack buffer and the heap buffer; functions
// that append to "a string buffer" take this type.
class vexa_string_buffer_base {
 public:
  vexa_string_buffer_base(const vexa_string_buffer_base&) = delete;
  vexa_string_buffer_base& operator=(const vexa_string_buffer_base&) = delete;

  vexa_string_buffer_base& append(const char* text);  // null appends "(null)"
  vexa_string_buffer_base& append_char(char c);
  vexa_string_buffer_base& append_int(long long n);
  vexa_string_buffer_base& append_line(const char* text);  // up to the first newline
  vexa_string_buffer_base& append_word(const char* text);  // up to the first space, tab or newline
  vexa_string_buffer_base& clear();
  vexa_string_buffer_base& set_quiet(int quiet);

  const char* text() const { return text_; }
  int length() const { return length_; }
  int capacity() const { return capacity_; }
  // Characters may have been lost (a buffer filled exactly to capacity counts too).
  bool overflowed() const { return length_ >= capacity_ && capacity_ > 0; }

 protected:
  vexa_string_buffer_base(char* storage, int capacity);
  ~vexa_string_buffer_base() = default;
  void report_overflow_if_needed() const;

  char* text_;
  int capacity_;
  int quiet_ = 0;
  int length_ = 0;
};

// A text of at most 5999 characters in its own storage; never allocates.
class vexa_string_buffer : public vexa_string_buffer_base {
 public:
  static constexpr int kCapacity = 5999;
  vexa_string_buffer() : vexa_string_buffer_base(storage_, kCapacity) {}
  ~vexa_string_buffer();

 private:
  char storage_[kCapacity + 1];
};

// Same operations with heap storage of a chosen capacity, wiped when freed:
// it holds key material.
class vexa_heap_string_buffer : public vexa_string_buffer_base {
 public:
  explicit vexa_heap_string_buffer(int capacity);
  ~vexa_heap_string_buffer();

 private:
  char empty_storage_[1] = {0};
};
