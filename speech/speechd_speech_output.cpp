#include "speech/speechd_speech_output.h"

#include <libspeechd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#include "core/vexa_log.h"

struct speechd_speech_output::session {
  enum class kind { say, cancel, rate };
  struct request {
    kind what;
    std::string text;
    int rate;
  };

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<request> requests;
  bool stopping = false;
  bool finished = false;
  bool failed = false;         // the worker gave up
  bool failure_taken = false;  // the caller heard of it
  std::string failure;
};

namespace {

using session = speechd_speech_output::session;

// The library's reasons start "Error: " and may end in a line break.
std::string reason_of(const char* error) {
  std::string text = error ? error : "";
  if (text.compare(0, 7, "Error: ") == 0) text.erase(0, 7);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text.empty() ? "the speech service could not be reached" : text;
}

// Nobody listens any more once the output was closed.
void give_up(session& s, const std::string& reason) {
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.stopping) return;
  s.failed = true;
  s.failure = reason;
  s.requests.clear();
  if (log_level > 0) {
    const char* stop = !reason.empty() && reason.back() == '.' ? "" : ".";
    log_printf("Error in speechd_speech_output::run() - %s%s\n", reason.c_str(), stop);
  }
}

// The next request, or false once the caller closed the output.
bool next_request(session& s, session::request& out) {
  std::unique_lock<std::mutex> lock(s.mutex);
  s.wake.wait(lock, [&s] { return s.stopping || !s.requests.empty(); });
  if (s.stopping) return false;
  out = std::move(s.requests.front());
  s.requests.pop_front();
  return true;
}

// Every request, until the caller closes the output or the service fails.
void serve(session& s, SPDConnection* connection) {
  // The rate the service starts a client at: what "its own rate" restores.
  const int service_rate = spd_get_voice_rate(connection);
  session::request request{session::kind::say, std::string(), 0};
  while (next_request(s, request)) {
    int result = 0;
    switch (request.what) {
      case session::kind::say:
        result = spd_say(connection, SPD_MESSAGE, request.text.c_str());
        break;
      case session::kind::cancel:
        result = spd_cancel(connection);
        break;
      case session::kind::rate:
        result = spd_set_voice_rate(
            connection, request.rate == speech_output::kRateOfService ? service_rate : request.rate);
        break;
    }
    if (result < 0) {
      give_up(s, "the speech service stopped answering");
      return;
    }
  }
}

void run(std::shared_ptr<session> s, bool autospawn) {
  char* error = nullptr;
  SPDConnection* connection = spd_open2(speechd_speech_output::kClientName, "game", nullptr, SPD_MODE_SINGLE,
                                        nullptr, autospawn ? 1 : 0, &error);
  if (!connection) {
    give_up(*s, reason_of(error));
    free(error);
  } else {
    free(error);
    serve(*s, connection);
    spd_close(connection);
  }
  std::lock_guard<std::mutex> lock(s->mutex);
  s->finished = true;
  s->wake.notify_all();
}

}  // namespace

speechd_speech_output::~speechd_speech_output() { close(); }

void speechd_speech_output::open() {
  close();
  session_ = std::make_shared<session>();
  if (rate_ != kRateOfService) session_->requests.push_back({session::kind::rate, std::string(), rate_});
  std::thread(run, session_, autospawn_).detach();
}

// A worker stuck on a hung service is left to end with the process.
void speechd_speech_output::close() {
  if (!session_) return;
  std::shared_ptr<session> s = std::move(session_);
  std::unique_lock<std::mutex> lock(s->mutex);
  s->stopping = true;
  s->requests.clear();
  s->wake.notify_all();
  s->wake.wait_for(lock, std::chrono::milliseconds(kCloseWaitMs), [&s] { return s->finished; });
}

void speechd_speech_output::say(const std::string& text) {
  if (!session_) return;
  std::lock_guard<std::mutex> lock(session_->mutex);
  if (session_->failed) return;
  session_->requests.push_back({session::kind::say, text, 0});
  session_->wake.notify_all();
}

// What the worker has not said yet goes at once (a rate still waiting stays);
// the service drops the rest.
void speechd_speech_output::cancel() {
  if (!session_) return;
  std::lock_guard<std::mutex> lock(session_->mutex);
  if (session_->failed) return;
  std::deque<session::request>& requests = session_->requests;
  requests.erase(std::remove_if(requests.begin(), requests.end(),
                                [](const session::request& r) { return r.what == session::kind::say; }),
                 requests.end());
  session_->requests.push_back({session::kind::cancel, std::string(), 0});
  session_->wake.notify_all();
}

void speechd_speech_output::set_rate(int rate) {
  rate_ = rate;
  if (!session_) return;
  std::lock_guard<std::mutex> lock(session_->mutex);
  if (session_->failed) return;
  session_->requests.push_back({session::kind::rate, std::string(), rate});
  session_->wake.notify_all();
}

bool speechd_speech_output::take_failure(std::string& reason) {
  if (!session_) return false;
  std::lock_guard<std::mutex> lock(session_->mutex);
  if (!session_->failed || session_->failure_taken) return false;
  session_->failure_taken = true;
  reason = session_->failure;
  return true;
}
