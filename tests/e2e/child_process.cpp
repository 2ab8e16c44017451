/*
 * Runs a program for a test through vexa_child_process, with a piped input and the path searched,
 * and collects its output in output_. Every reading method appends to output_, and line_with
 * searches it. wait_for reads in slices of at most 50 ms until the text appears, the deadline
 * passes or a read fails.
 */
#include "tests/e2e/child_process.h"

#include <signal.h>

#include <chrono>

bool child_process::start(const std::vector<std::string>& argv, const std::string& cwd,
                          const std::vector<std::string>& env) {
  // A program that ends early must not end the test through its input pipe.
  signal(SIGPIPE, SIG_IGN);
  vexa_child_options options;
  options.cwd = cwd;
  options.env = env;
  options.search_path = true;
  options.input_pipe = true;
  return process_.start(argv, options);
}

bool child_process::wait_for(const std::string& text, int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (output_.find(text) == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    // Slices keep the deadline checked: 120 ms left reads 50, 50, then 20; after a failed read
    // only the output already held decides.
    if (!process_.read_output(&output_, static_cast<int>(left < 50 ? left : 50))) {
      return output_.find(text) != std::string::npos;
    }
  }
  return true;
}

std::string child_process::line_with(const std::string& text) const {
  const size_t at = output_.find(text);
  if (at == std::string::npos) return "";
  const size_t start = output_.rfind('\n', at);
  const size_t end = output_.find('\n', at);
  const size_t from = start == std::string::npos ? 0 : start + 1;
  return output_.substr(from, end == std::string::npos ? std::string::npos : end - from);
}
