/*
 * Fetches web addresses with libcurl and file addresses with plain reads, each on its own detached
 * thread. get() either queues a refusal or starts a thread; transfer() puts the outcome in the
 * shared finished list, and poll() moves it from there to the request. The mutex in Shared guards
 * that list, both counters and the stop flag. Threads hold Shared by shared_ptr and never touch
 * the client, so they may outlive it.
 */
#include "platform/web/WebClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace hs {

namespace {

// One flag for the process, so a second client does not initialise curl again.
std::once_flag curlStarted;

bool startsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// The state one transfer shares with its curl callbacks. The body belongs to the worker thread
// alone and needs no lock; stopping points into Shared and is read under mutex.
struct Transfer {
  std::string body;
  std::size_t cap = 0;
  bool overCap = false;
  const bool* stopping = nullptr;
  std::mutex* mutex = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Checked before appending, so the body never grows past the cap, though one of exactly cap
  // bytes is accepted. overCap lets transfer() tell this from other write errors.
  if (t->body.size() + n > t->cap) {
    t->overCap = true;
    return 0;  // makes curl stop with a write error
  }
  t->body.append(data, n);
  return n;
}

// Called about once a second even on a silent connection: lets shutdown cut a transfer short.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  // The destructor sets the flag from another thread.
  std::lock_guard lock(*t->mutex);
  // A non-zero result makes curl return CURLE_ABORTED_BY_CALLBACK, which transfer() reports as a
  // cancelled request.
  return *t->stopping ? 1 : 0;
}

// A file address read without curl: it would open a pipe as it opens a file, and wait in that
// open for a writer that never comes. Empty on success, else the error text.
std::string readFileAddress(const std::string& url, std::size_t cap, std::string& body) {
  CURLU* parsed = curl_url();
  std::string path;
  std::string error;
  // Both start as null so that the frees below can run whichever step failed.
  char* host = nullptr;
  char* part = nullptr;
  if (parsed == nullptr || curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      curl_url_get(parsed, CURLUPART_PATH, &part, CURLU_URLDECODE) != CURLUE_OK) {
    error = "Malformed file address";
  } else {
    path = part;
    if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host != nullptr && *host != 0 &&
        std::strcmp(host, "localhost") != 0)
      error = "Only local file addresses are read";
  }
  curl_free(host);
  curl_free(part);
  curl_url_cleanup(parsed);
  if (!error.empty()) return error;
  if (path.find('\0') != std::string::npos) return "Malformed file address";

  // O_NONBLOCK lets the open of a pipe return at once, so the fstat below can reject it. That
  // check uses the open descriptor, not the path, so the file checked is the file read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::string("Couldn't open file ") + path + ": " + std::strerror(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return "Not a plain file: " + path;
  }
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before it got any data, so it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::string("Couldn't read file ") + path + ": " + std::strerror(errno);
      break;
    }
    if (n == 0) break;
    if (body.size() + static_cast<std::size_t>(n) > cap) {
      error = "Response is larger than " + std::to_string(cap) + " bytes";
      break;
    }
    body.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // A failed read hands over no partial content.
  if (!error.empty()) body.clear();
  return error;
}

}  // namespace

WebClient::WebClient(Options options) : options_(options) {
  std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebClient::~WebClient() {
  // Transfers notice within about a second (curl asks its progress callback at least that
  // often); one that does not is left to finish on its own, holding only the shared state.
  std::unique_lock lock(shared_->mutex);
  shared_->stopping = true;
  // The wait gives up the lock, which the threads need to see the flag and to report that they
  // have ended.
  shared_->idle.wait_for(lock, std::chrono::milliseconds(1000), [&] { return shared_->running == 0; });
}

// A refusal is queued like a finished transfer, so the caller learns of it at a poll and needs no
// separate error path. online_ runs before the mutex is taken, so it may call back into the client
// without a deadlock.
std::shared_ptr<WebRequest> WebClient::get(const std::string& url) {
  auto request = std::make_shared<WebRequest>(url);
  const bool web = startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
  const bool file = startsWithNoCase(url, "file://");
  std::string refusal;
  if (!web && !file) refusal = "Unsupported URL: only http, https and file addresses are fetched";
  else if (web && online_ && !online_()) refusal = "No network connection";
  std::lock_guard lock(shared_->mutex);
  // Counts a request until poll() takes it, while running counts only threads: one refused and one
  // under way make undelivered 2 and running 1.
  ++shared_->undelivered;
  if (!refusal.empty()) {
    shared_->finished.push_back({request, refusal, {}});
    return request;
  }
  // Raised before the thread starts, so a waitIdle() right after get() cannot miss it.
  ++shared_->running;
  // The thread captures copies and not this, which is what allows it to outlive the client.
  std::thread([shared = shared_, options = options_, request] { transfer(shared, options, request); }).detach();
  return request;
}

void WebClient::transfer(std::shared_ptr<Shared> shared, Options options, std::shared_ptr<WebRequest> request) {
  Transfer t;
  t.cap = options.maxBodyBytes;
  // These pointers stay valid because the shared parameter keeps the state alive until the
  // function returns.
  t.stopping = &shared->stopping;
  t.mutex = &shared->mutex;
  char detail[CURL_ERROR_SIZE] = {0};
  std::string error;

  CURL* curl = nullptr;
  if (startsWithNoCase(request->url(), "file://")) {
    error = readFileAddress(request->url(), options.maxBodyBytes, t.body);
  } else if ((curl = curl_easy_init()) == nullptr) {
    error = "Couldn't start a web transfer";
  } else {
    curl_easy_setopt(curl, CURLOPT_URL, request->url().c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect never leads to a local file.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    // Keeps curl from using signals for its timeouts, which would not suit a process with several
    // transfer threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Refuses early when the server announces too large a size; onBody() still covers a body whose
    // length was not announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Hornstorm");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // Curl calls the progress function only with this switched off; without it a shutdown could
    // not cut a transfer short.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // Tested first, because a stop by onBody() would otherwise show up as a general write error.
    if (t.overCap || rc == CURLE_FILESIZE_EXCEEDED) {
      error = "Response is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
    } else if (rc == CURLE_OPERATION_TIMEDOUT) {
      error = "Request timed out after " + std::to_string(options.timeoutMs) + " ms";
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
      error = "Request cancelled";
    } else if (rc != CURLE_OK) {
      // The buffer holds the more specific text when curl filled it; the generic one is the
      // fallback.
      error = detail[0] != 0 ? std::string(detail) : std::string(curl_easy_strerror(rc));
    } else if (status >= 400) {
      // Curl counts an answer such as 404 as a completed transfer, so the status needs its own
      // test. The body received goes along with the error.
      error = "HTTP " + std::to_string(status);
    }
    curl_easy_cleanup(curl);
  }

  std::lock_guard lock(shared->mutex);
  // Queued under the same lock that lowers running, so once waitIdle() returns, the next poll()
  // finds every result.
  shared->finished.push_back({std::move(request), std::move(error), std::move(t.body)});
  --shared->running;
  shared->idle.notify_all();
}

void WebClient::poll() {
  std::vector<Finished> done;
  {
    // Only the swap happens under the lock. complete() runs after it, so code it leads to may call
    // get(), which takes the same mutex; results arriving meanwhile wait for the next poll.
    std::lock_guard lock(shared_->mutex);
    done.swap(shared_->finished);
    shared_->undelivered -= done.size();
  }
  for (auto& f : done) f.request->complete(std::move(f.error), std::move(f.body));
}

void WebClient::waitIdle() {
  std::unique_lock lock(shared_->mutex);
  // Refused requests never raise running, so with only those queued this returns at once.
  shared_->idle.wait(lock, [&] { return shared_->running == 0; });
}

std::size_t WebClient::pending() const {
  std::lock_guard lock(shared_->mutex);
  // Includes refused and finished requests not yet polled, so it can be above zero after
  // waitIdle().
  return shared_->undelivered;
}

}  // namespace hs
