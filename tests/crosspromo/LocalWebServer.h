#pragma once
// A web server on 127.0.0.1 at a free port, serving the files of a temporary folder, for the
// tests of web requests and promotion downloads. It counts the requests per path; /cut promises
// more body than it sends. A second listener that accepts connections and never answers stands
// for a stalled server.

#include <httplib.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace hs::test {

class LocalWebServer {
public:
  LocalWebServer() {
    dir_ = std::filesystem::temp_directory_path() /
           ("hs_web_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
    std::filesystem::create_directories(dir_);
    server_.Get(R"(/cut)", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
        sink.write("{\"Version\": 3, \"AppsList-Android\": [", 36);
        return false;  // drops the connection with most of the promised body unsent
      });
    });
    server_.Get(R"(/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string name = req.matches[1];
      {
        std::lock_guard lock(mutex_);
        ++hits_[name];
      }
      std::ifstream in(dir_ / name, std::ios::binary);
      if (name.find("..") != std::string::npos || !in) {
        res.status = 404;
        return;
      }
      std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      res.set_content(body, "application/octet-stream");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~LocalWebServer() {
    server_.stop();
    thread_.join();
    if (stalled_ >= 0) ::close(stalled_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string url(const std::string& name) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + name; }
  void put(const std::string& name, const std::string& body) const {
    std::ofstream(dir_ / name, std::ios::binary) << body;
  }
  int hits(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(name);
    return it == hits_.end() ? 0 : it->second;
  }

  // An address whose server takes the connection and never says a word.
  std::string stalledUrl() {
    stalled_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(stalled_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(stalled_, 4);
    socklen_t len = sizeof a;
    ::getsockname(stalled_, reinterpret_cast<sockaddr*>(&a), &len);
    return "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/list.json";
  }

private:
  static std::atomic<int>& counter() {
    static std::atomic<int> n{0};
    return n;
  }
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  int stalled_ = -1;
  std::filesystem::path dir_;
  mutable std::mutex mutex_;
  std::map<std::string, int> hits_;
};

}  // namespace hs::test
