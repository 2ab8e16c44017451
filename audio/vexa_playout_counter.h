// How many playouts of one sound are alive. Playouts change it as they are
// made and destroyed; the soundpack reads it to cap copies of one sound.
#pragma once

#include <mutex>

class vexa_playout_counter {
 public:
  void increase() {
    std::lock_guard<std::mutex> hold(mutex_);
    ++count_;
  }
  void decrease() {
    std::lock_guard<std::mutex> hold(mutex_);
    --count_;
  }
  int count() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return count_;
  }

 private:
  mutable std::mutex mutex_;
  int count_ = 0;
};
