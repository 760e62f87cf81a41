// The browser build's web client: the browser's fetch does the transfer, on its own event loop,
// so no thread is needed. A finished transfer waits in the same queue as on the desktop and
// turns done only at poll(), at the frame's platform-events step.
//
// What differs from libcurl: the browser follows redirects itself (up to its own limit, never to
// a file), and a page may only read servers that allow it (CORS). file:// addresses name files
// of the page's own file system (the promotion's cache), read at once.

#include "platform/web/WebClient.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace hs {

namespace {

bool startsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

struct Pending {
  WebClient* client;
  std::shared_ptr<WebRequest> request;
};
std::map<int, Pending>& pendingTransfers() {
  static std::map<int, Pending> all;
  return all;
}
int nextTransfer = 1;

std::string percentDecoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

EM_JS(void, hs_fetch_start, (int id, const char* url, double maxBytes, double timeoutMs), {
  var address = UTF8ToString(url);
  var controller = new AbortController();
  var finished = false;
  var why = "";
  var finish = function(error, bytes) {
    if (finished) return;
    finished = true;
    clearTimeout(timer);
    delete Module.hsTransfers[id];
    var e = stringToNewUTF8(error);
    var n = bytes ? bytes.length : 0;
    var p = _malloc(n > 0 ? n : 1);
    if (n > 0) HEAPU8.set(bytes, p);
    _hs_web_finished(id, e, p, n);
    _free(e);
    _free(p);
  };
  var stop = function(reason) { why = reason; controller.abort(); };
  var timer = setTimeout(function() { stop("Request timed out after " + timeoutMs + " ms"); }, timeoutMs);
  Module.hsTransfers = Module.hsTransfers || {};
  Module.hsTransfers[id] = function() { why = "Request cancelled"; controller.abort(); finished = true; clearTimeout(timer); };
  fetch(address, {signal: controller.signal, redirect: "follow", credentials: "omit"}).then(function(response) {
    if (response.status >= 400) { finish("HTTP " + response.status, null); controller.abort(); return; }
    var reader = response.body.getReader();
    var chunks = [];
    var total = 0;
    var pump = function() {
      return reader.read().then(function(r) {
        if (r.done) {
          var all = new Uint8Array(total);
          var at = 0;
          chunks.forEach(function(c) { all.set(c, at); at += c.length; });
          finish("", all);
          return;
        }
        total += r.value.length;
        if (total > maxBytes) { stop("Response is larger than " + maxBytes + " bytes"); finish(why, null); return; }
        chunks.push(r.value);
        return pump();
      });
    };
    return pump();
  }).catch(function(e) {
    finish(why !== "" ? why : ("Couldn't connect: " + (e && e.message ? e.message : String(e))), null);
  });
});

EM_JS(void, hs_fetch_cancel, (int id), {
  if (Module.hsTransfers && Module.hsTransfers[id]) {
    Module.hsTransfers[id]();
    delete Module.hsTransfers[id];
  }
});

}  // namespace

// Called by the page's script when a transfer ends; queues it for the next poll().
extern "C" EMSCRIPTEN_KEEPALIVE void hs_web_finished(int id, const char* error, const char* body, int length) {
  auto it = pendingTransfers().find(id);
  if (it == pendingTransfers().end()) return;
  Pending p = std::move(it->second);
  pendingTransfers().erase(it);
  p.client->deliverLater(std::move(p.request), error ? error : "", std::string(body, static_cast<std::size_t>(length)));
}

WebClient::WebClient(Options options) : options_(options) {}

WebClient::~WebClient() {
  shared_->stopping = true;
  for (auto it = pendingTransfers().begin(); it != pendingTransfers().end();) {
    if (it->second.client == this) {
      hs_fetch_cancel(it->first);
      it = pendingTransfers().erase(it);
    } else {
      ++it;
    }
  }
}

std::shared_ptr<WebRequest> WebClient::get(const std::string& url) {
  auto request = std::make_shared<WebRequest>(url);
  const bool web = startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
  const bool file = startsWithNoCase(url, "file://");
  ++shared_->undelivered;
  if (!web && !file) {
    shared_->finished.push_back({request, "Unsupported URL: only http, https and file addresses are fetched", {}});
  } else if (web && online_ && !online_()) {
    shared_->finished.push_back({request, "No network connection", {}});
  } else if (file) {
    // Plain files only, as on the desktop: anything else is no cached list or picture.
    const std::string path = percentDecoded(url.substr(7));
    struct stat st {};
    const bool plain = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    std::ifstream in;
    if (plain) in.open(path, std::ios::binary);
    std::ostringstream body;
    if (in) body << in.rdbuf();
    std::string bytes = body.str();
    if (!plain) shared_->finished.push_back({request, "Not a plain file: " + path, {}});
    else if (!in) shared_->finished.push_back({request, "Couldn't read file " + path, {}});
    else if (bytes.size() > options_.maxBodyBytes)
      shared_->finished.push_back({request, "Response is larger than " + std::to_string(options_.maxBodyBytes) + " bytes", {}});
    else shared_->finished.push_back({request, {}, std::move(bytes)});
  } else {
    const int id = nextTransfer++;
    pendingTransfers()[id] = Pending{this, request};
    ++shared_->running;
    hs_fetch_start(id, url.c_str(), static_cast<double>(options_.maxBodyBytes), static_cast<double>(options_.timeoutMs));
  }
  return request;
}

void WebClient::deliverLater(std::shared_ptr<WebRequest> request, std::string error, std::string body) {
  shared_->finished.push_back({std::move(request), std::move(error), std::move(body)});
  --shared_->running;
}

void WebClient::poll() {
  std::vector<Finished> done;
  done.swap(shared_->finished);
  shared_->undelivered -= done.size();
  for (auto& f : done) f.request->complete(std::move(f.error), std::move(f.body));
}

// The browser delivers only between frames: waiting here would wait for ever.
void WebClient::waitIdle() {}

std::size_t WebClient::pending() const { return shared_->undelivered; }

}  // namespace hs
