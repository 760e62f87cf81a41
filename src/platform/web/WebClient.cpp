#include "platform/web/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>

namespace hs {

namespace {

std::once_flag curlStarted;

bool startsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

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
  std::lock_guard lock(*t->mutex);
  return *t->stopping ? 1 : 0;
}

}  // namespace

WebClient::WebClient(Options options) : options_(options) {
  std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebClient::~WebClient() {
  std::unique_lock lock(mutex_);
  stopping_ = true;
  idle_.wait(lock, [&] { return running_ == 0; });
}

std::shared_ptr<WebRequest> WebClient::get(const std::string& url) {
  auto request = std::make_shared<WebRequest>(url);
  const bool web = startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
  const bool file = startsWithNoCase(url, "file://");
  std::string refusal;
  if (!web && !file) refusal = "Unsupported URL: only http, https and file addresses are fetched";
  else if (web && online_ && !online_()) refusal = "No network connection";
  std::lock_guard lock(mutex_);
  ++undelivered_;
  if (!refusal.empty()) {
    finished_.push_back({request, refusal, {}});
    return request;
  }
  ++running_;
  std::thread([this, request] { transfer(request); }).detach();
  return request;
}

void WebClient::transfer(std::shared_ptr<WebRequest> request) {
  Transfer t;
  t.cap = options_.maxBodyBytes;
  t.stopping = &stopping_;
  t.mutex = &mutex_;
  char detail[CURL_ERROR_SIZE] = {0};
  std::string error;

  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    error = "Couldn't start a web transfer";
  } else {
    curl_easy_setopt(curl, CURLOPT_URL, request->url().c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A redirect never leads to a local file.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options_.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options_.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Hornstorm");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (t.overCap || rc == CURLE_FILESIZE_EXCEEDED) {
      error = "Response is larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
    } else if (rc == CURLE_OPERATION_TIMEDOUT) {
      error = "Request timed out after " + std::to_string(options_.timeoutMs) + " ms";
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
      error = "Request cancelled";
    } else if (rc != CURLE_OK) {
      error = detail[0] != 0 ? std::string(detail) : std::string(curl_easy_strerror(rc));
    } else if (status >= 400) {
      error = "HTTP " + std::to_string(status);
    }
    curl_easy_cleanup(curl);
  }

  std::lock_guard lock(mutex_);
  finished_.push_back({std::move(request), std::move(error), std::move(t.body)});
  --running_;
  idle_.notify_all();
}

void WebClient::poll() {
  std::vector<Finished> done;
  {
    std::lock_guard lock(mutex_);
    done.swap(finished_);
    undelivered_ -= done.size();
  }
  for (auto& f : done) f.request->complete(std::move(f.error), std::move(f.body));
}

void WebClient::waitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return running_ == 0; });
}

std::size_t WebClient::pending() const {
  std::lock_guard lock(mutex_);
  return undelivered_;
}

}  // namespace hs
