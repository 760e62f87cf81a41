/*
 * Exercises WebClient against a small local server and against files on disk, with no outside host
 * needed. A test takes the same path through the client: get() hands back a shared request,
 * waitIdle() lets the transfer finish, and poll() is what marks the request done, after which its
 * text or error is read. The server is declared before the client, so it outlives the transfers
 * that talk to it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "crosspromo/LocalWebServer.h"
#include "platform/web/WebClient.h"

namespace hs::test {
namespace {

struct Case {
  const char* name;
  // Captureless lambdas convert to this plain function pointer; the server is passed in so that a
  // row can ask the running one for its address.
  std::string (*url)(LocalWebServer&);
  const char* body;   // expected body, or nullptr when an error is expected
  const char* error;  // expected error text (prefix), or nullptr
};

TEST(WebClient, CompletesOnlyWhenPolledWithBodyOrError) {
  LocalWebServer server;
  server.put("list.json", "{\"Version\": 3}");
  // 3000 bytes against the 2048 allowed below, so this body must be refused rather than handed
  // over in part.
  server.put("big.bin", std::string(3000, 'x'));
  const Case cases[] = {
      {"file served", [](LocalWebServer& s) { return s.url("list.json"); }, "{\"Version\": 3}", nullptr},
      {"missing file", [](LocalWebServer& s) { return s.url("none.json"); }, nullptr, "HTTP 404"},
      {"body cut short", [](LocalWebServer& s) { return s.url("cut"); }, nullptr, "transfer closed"},
      {"body past the cap", [](LocalWebServer& s) { return s.url("big.bin"); }, nullptr,
       "Response is larger than 2048 bytes"},
      {"server never answers", [](LocalWebServer& s) { return s.stalledUrl(); }, nullptr,
       "Request timed out after 300 ms"},
      {"other scheme", [](LocalWebServer&) { return std::string("ftp://127.0.0.1/list.json"); }, nullptr,
       "Unsupported URL: only http, https and file addresses are fetched"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebClient web({.maxBodyBytes = 2048, .timeoutMs = 300, .maxRedirects = 5});
    auto request = web.get(c.url(server));
    web.waitIdle();
    // The transfer has ended here, yet the request must still read as unfinished: callers see
    // results change only inside poll().
    EXPECT_FALSE(request->isDone()) << "done before the platform-events step";
    web.poll();
    ASSERT_TRUE(request->isDone());
    if (c.body) {
      EXPECT_EQ(request->error(), "");
      EXPECT_EQ(request->text(), c.body);
      EXPECT_EQ(request->bytes().size(), std::string(c.body).size());
    } else {
      // rfind with position 0 can match only at the start, so this is a prefix test: "HTTP 404"
      // accepts whatever text follows it.
      EXPECT_EQ(request->error().rfind(c.error, 0), 0u) << request->error();
      EXPECT_EQ(request->text(), "");
    }
  }
}

// A file address is read only when it names a plain file: a pipe would hold its transfer (and
// the game's closing, which waits for it) until a writer comes, which is never.
TEST(WebClient, FileAddressesNameOnlyPlainFiles) {
  // The process id keeps test runs going on at once out of each other's folders; mkfifo fails if
  // the pipe already exists.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("hs_web_files_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "folder");
  // The unnamed stream closes at the end of this statement, so the text is on disk before it is
  // fetched.
  std::ofstream(dir / "list json") << "{\"Version\": 1}";
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  struct FileCase {
    const char* name;
    std::string url;
    const char* body;
    std::string error;
  };
  const std::string root = "file://" + dir.string();
  const FileCase cases[] = {
      {"plain file, name encoded", root + "/list%20json", "{\"Version\": 1}", ""},
      {"pipe", root + "/pipe", nullptr, "Not a plain file: " + (dir / "pipe").string()},
      {"folder", root + "/folder", nullptr, "Not a plain file: " + (dir / "folder").string()},
      {"missing", root + "/none", nullptr, "Couldn't open file " + (dir / "none").string() + ": No such file or directory"},
      {"another host", "file://example.com" + dir.string() + "/list%20json", nullptr, "Malformed file address"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    WebClient web;
    auto request = web.get(c.url);
    web.waitIdle();
    web.poll();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), c.error);
    EXPECT_EQ(request->text(), c.body ? c.body : "");
  }
  std::filesystem::remove_all(dir);
}

// Going away with a transfer under way cuts it short instead of waiting for its server.
TEST(WebClient, ClosingDoesNotWaitForATransfer) {
  LocalWebServer server;
  std::shared_ptr<WebRequest> request;
  {
    // A ten-minute limit, so a quick end to the block can't be put down to the timeout.
    WebClient web({.maxBodyBytes = 2048, .timeoutMs = 600'000, .maxRedirects = 5});
    request = web.get(server.stalledUrl());
  }
  // The shared request outlives its client, and with no poll() it was never marked done.
  EXPECT_FALSE(request->isDone());
}

TEST(WebClient, OfflineRefusesWebAddressesWithoutTouchingTheNetwork) {
  LocalWebServer server;
  server.put("list.json", "{}");
  WebClient web;
  web.setOnline([] { return false; });
  auto request = web.get(server.url("list.json"));
  // No waitIdle() first: a refusal starts no transfer, so one poll is enough.
  web.poll();
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->error(), "No network connection");
  EXPECT_EQ(server.hits("list.json"), 0);
}

}  // namespace
}  // namespace hs::test
