/*
 * Checks the update code in two layers. Version order, body decoding and the source rule run as
 * tables of inputs and expected results, with no network. The fetch tests drive check_for_update
 * or update_checker through real transfers against a loopback server that runs on its own thread.
 * Answers are registered by path before a check asks for them, and the server's request count
 * shows which sources were contacted.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/write.h"
#include "host/update/curl_client.h"
#include "host/update/source_rule.h"
#include "host/update/text_decoding.h"
#include "host/update/update_check.h"
#include "host/update/update_task.h"
#include "host/update/version.h"

using namespace vellumtide;
using namespace vellumtide::host::update;
using namespace std::chrono_literals;

namespace {

// Plays two parts: the TLS server presents it, and the fetch fixture gives it to curl as the CA
// file, which is why a self-run server passes verification.
const std::string kCertificate = VELLUMTIDE_FIXTURES "/update/loopback.crt";
const std::string kKey = VELLUMTIDE_FIXTURES "/update/loopback.key";

TEST(VersionRule, ComparesNumbersPlaceByPlace) {
  struct row {
    const char* candidate;
    const char* current;
    bool newer;
  };
  for (auto [candidate, current, newer] : {
           row{"0.1.9", "0.1.8", true},       row{"0.1.10", "0.1.9", true},    row{"0.1.8", "0.1.8", false},
           row{"0.1.7", "0.1.8", false},      row{"v0.2", "0.1.8", true},      row{"vv0.1.9", "0.1.8", true},
           row{"0.1.8.1", "0.1.8", true},     row{"0.1.8.0", "0.1.8", false},  row{" 0.1.9\n", "0.1.8", true},
           row{"1.0.0-beta", "1.0.0", false}, row{"V0.1.9", "0.1.8", true},    row{"0.x.9", "0.1.8", true},
           row{"18446744073709551616.1", "0.1.8", true}, row{"", "0.0.0", false},
       }) {
    EXPECT_EQ(is_newer_version(candidate, current), newer) << candidate << " vs " << current;
  }
  // A piece without digits, or too large for 64 bits, counts as no piece at all: "V0.1.9"
  // reads as 1, 9 and so passes 0.1.8.
  EXPECT_EQ(version_numbers("1.x.2"), (std::vector<std::uint64_t>{1, 2}));
  // 18446744073709551616 is 2^64, one more than a 64-bit number can hold.
  EXPECT_EQ(version_numbers("18446744073709551616.3"), (std::vector<std::uint64_t>{3}));
  // A piece gives its leading digits, so "2rc1" is 2 and the later 1 is lost; "07" is decimal 7.
  EXPECT_EQ(version_numbers("2rc1.07"), (std::vector<std::uint64_t>{2, 7}));
}

TEST(BodyText, FollowsTheByteOrderMarkThenTheCharsetAndNeverFails) {
  struct row {
    std::string body;
    const char* content_type;
    std::string text;
  };
  // The second row declares iso-8859-1 but opens with FF FE, so the mark wins and the bytes read
  // as UTF-16. The UTF-16 rows need an explicit length of 6, as a plain literal would end at its
  // first zero byte. An unknown charset falls back to UTF-8, where a bad byte becomes U+FFFD (EF
  // BF BD). "a\xFF" is split from "b" because b would otherwise be read as another hex digit.
  for (const auto& [body, content_type, text] : {
           row{"\xEF\xBB\xBF{}", "application/json", "{}"},
           row{std::string("\xFF\xFE{\0}\0", 6), "application/json; charset=iso-8859-1", "{}"},
           row{std::string("\xFE\xFF\0{\0}", 6), "", "{}"},
           row{"caf\xE9", "text/plain; charset=\"ISO-8859-1\"", "caf\xC3\xA9"},
           row{"\x80", "text/plain;charset=windows-1252", "\xE2\x82\xAC"},
           row{"a\xFF" "b", "application/json", "a\xEF\xBF\xBD" "b"},
           row{"a\xE9", "text/plain; charset=no-such-charset", "a\xEF\xBF\xBD"},
       }) {
    EXPECT_EQ(decode_body(body, charset_of(content_type)), text) << content_type;
  }
}

TEST(SourceRule, HttpsOnlyAndPlainHttpOnLoopback) {
  struct row {
    std::string url;
    bool allowed;
  };
  for (const auto& [url, allowed] : {
           row{"https://releases.example.org/latest.json", true},
           row{"http://releases.example.org/latest.json", false},
           row{"HTTP://releases.example.org/latest.json", false},
           row{"http://127.0.0.1:8123/app/latest.json", true},
           row{"http://127.2.3.4/latest.json", true},
           row{"http://localhost:8123/latest.json", true},
           row{"http://[::1]:8123/latest.json", true},
           row{"http://127.0.0.1@releases.example.org/latest.json", false},
           row{"http://releases.example.org#@127.0.0.1/", false},
           row{"http://127.0.0.1.example.org/", false},
           row{"ftp://127.0.0.1/latest.json", false},
           row{"file:///etc/passwd", false},
           row{"not an address", false},
       }) {
    EXPECT_EQ(is_allowed_source(url), allowed) << url;
  }
  // The fetcher would hand back a valid, newer manifest, so a call to it would turn the expected
  // failure into a success. The refusal therefore has to come before the fetch.
  int asked = 0;
  auto answer = check_for_update(std::vector<std::string>{"http://releases.example.org/latest.json"}, "0.1.8",
                                 [&](const std::string&) -> result<http_response> {
                                   ++asked;
                                   return http_response{200, "application/json", R"({"version": "9"})"};
                                 });
  ASSERT_FALSE(answer.ok());
  EXPECT_EQ(answer.error().message, kSourceNotHttps);
  EXPECT_EQ(asked, 0) << "a plain http source is never asked";
}

// A manifest server on loopback, plain or over TLS, with answers chosen per path.
class loopback_server {
 public:
  struct answer {
    std::string response;  // status line, headers and body
    // Waited out after the request is read and before the first byte of the reply.
    std::chrono::milliseconds delay{0};
  };

  // The socket is bound and listening before the thread starts, so a client may connect as soon as
  // the constructor returns. SIGPIPE is ignored for the whole process because SSL_write has no
  // counterpart to MSG_NOSIGNAL, and a client may hang up in the middle of a reply.
  explicit loopback_server(bool tls) {
    ::signal(SIGPIPE, SIG_IGN);
    if (tls) {
      tls_ = SSL_CTX_new(TLS_server_method());
      SSL_CTX_use_certificate_file(tls_, kCertificate.c_str(), SSL_FILETYPE_PEM);
      SSL_CTX_use_PrivateKey_file(tls_, kKey.c_str(), SSL_FILETYPE_PEM);
    }
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which lets the system pick a free one; getsockname then reads back the
    // choice for url().
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  // Shutting the listener down wakes the blocked accept with an error, which ends serve(). The
  // join comes before the close and the SSL_CTX_free because the thread uses both until it
  // returns, and it also waits for a reply still in its delay.
  ~loopback_server() {
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
    if (tls_ != nullptr) SSL_CTX_free(tls_);
  }

  std::string url(const std::string& path) const {
    return std::string(tls_ != nullptr ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
  }
  // The map has no lock and the serving thread reads it, so register answers before the first
  // request is sent. A second answer for the same path replaces the first.
  void on(const std::string& path, answer a) { answers_[path] = std::move(a); }
  int requests() const { return requests_; }

  // The body need not be JSON; tests pass HTML too. Content-Length counts bytes, so a byte-order
  // mark is included.
  static answer json(const std::string& body, const std::string& content_type = "application/json") {
    return {"HTTP/1.1 200 OK\r\nContent-Type: " + content_type + "\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body};
  }

 private:
  // Connections are handled one after another, so a delayed reply also holds back those queued
  // behind it. Each connection carries one request and is then closed.
  void serve() {
    for (;;) {
      int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) return;
      // Counted on accept, so a connection whose TLS handshake fails still counts.
      ++requests_;
      SSL* session = nullptr;
      if (tls_ != nullptr) {
        session = SSL_new(tls_);
        SSL_set_fd(session, connection);
        // A client that rejects the certificate can end the handshake here; the server drops that
        // connection and goes on to the next.
        if (SSL_accept(session) != 1) {
          SSL_free(session);
          ::close(connection);
          continue;
        }
      }
      std::string request;
      char buffer[4096];
      // A request may arrive in several reads, so they are gathered until the blank line that ends
      // the headers.
      while (request.find("\r\n\r\n") == std::string::npos) {
        int n = session != nullptr ? SSL_read(session, buffer, sizeof buffer)
                                   : static_cast<int>(::recv(connection, buffer, sizeof buffer, 0));
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
      }
      auto path = request.substr(4, request.find(' ', 4) - 4);
      auto found = answers_.find(path);
      // A path nobody registered gets a 404, which the "/missing" row relies on.
      answer reply = found != answers_.end() ? found->second
                                             : answer{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"};
      std::this_thread::sleep_for(reply.delay);
      if (session != nullptr) {
        SSL_write(session, reply.response.data(), static_cast<int>(reply.response.size()));
        SSL_shutdown(session);
        SSL_free(session);
      } else {
        ::send(connection, reply.response.data(), reply.response.size(), MSG_NOSIGNAL);
      }
      ::close(connection);
    }
  }

  // Null means plain HTTP; url() picks its scheme by the same test.
  SSL_CTX* tls_ = nullptr;
  int listener_ = -1;
  int port_ = 0;
  std::map<std::string, answer> answers_;
  // Atomic because the serving thread adds to it while the test thread reads it.
  std::atomic<int> requests_{0};
  std::thread thread_;
};

// The extra "pub_date" is no obstacle to the manifest and does not appear in the result.
constexpr const char* kNewer = R"({"version": "v0.1.9", "notes": "Faster.", "pageUrl": "https://example.org/downloads", "pub_date": "x"})";

// No server listens on this port of the loopback address.
std::string unreachable_source() {
  // Binding to port zero reserves a free port and reveals its number. The socket never listens and
  // is closed again, so a connection there is refused.
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/latest.json";
}

// Every check runs as version 0.1.8 and reads http at the moment of the fetch, so a test changes
// the time limit or CA file before it calls check().
struct UpdateFetch : ::testing::Test {
  result<update_check_result> check(const std::vector<std::string>& sources) {
    return check_for_update(sources, "0.1.8", [this](const std::string& url) { return curl_get(url, http); });
  }
  static std::string text(const update_check_result& r) {
    return json::write(update_result_document(r).root(), json::layout::compact);
  }
  curl_options http{std::chrono::milliseconds(5000), kCertificate};
};

// Checks asked for while one runs join it: one request, every caller answered alike.
TEST(UpdateChecker, ASecondCheckJoinsTheRunningOne) {
  loopback_server server(false);
  // The half second keeps the first check running while the loop below makes its other 19 calls.
  server.on("/latest.json", {loopback_server::json(kNewer).response, 500ms});
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<std::string> answers;
  {
    // The second argument runs each task at once on whichever thread hands it over, so the
    // callbacks may run away from the test thread and need the mutex.
    update_checker checker({{server.url("/latest.json")}, "0.1.8", {}}, [](std::function<void()> task) { task(); });
    for (int i = 0; i < 20; ++i) {
      // The callback holds references to the mutex, the condition and the answers. They are
      // declared outside the checker's block and the test waits for all 20 calls, so they outlive
      // the checker.
      checker.start([&](bool ok, std::string body) {
        std::lock_guard lock(mutex);
        answers.push_back(ok ? body : "failed: " + body);
        arrived.notify_all();
      });
    }
  }  // the running check outlives its checker
  std::unique_lock lock(mutex);
  ASSERT_TRUE(arrived.wait_for(lock, 30s, [&] { return answers.size() == 20; }));
  EXPECT_EQ(server.requests(), 1);
  for (const auto& answer : answers) EXPECT_EQ(answer, answers.front());
  EXPECT_TRUE(answers.front().starts_with(R"({"currentVersion":"0.1.8","update":{"version":"v0.1.9")")) << answers.front();
}

TEST_F(UpdateFetch, TheFirstValidManifestWinsAndLaterSourcesAreNotAsked) {
  loopback_server plain(false);
  loopback_server secure(true);
  plain.on("/latest.json", loopback_server::json(kNewer));
  secure.on("/latest.json", loopback_server::json("\xEF\xBB\xBF{\"version\": \"0.1.8\"}", "application/json; charset=utf-8"));

  // The unreachable source is passed over, the plain server's manifest is valid, and the search
  // stops there. Members absent from the manifest come out as null.
  auto found = check({unreachable_source(), plain.url("/latest.json"), secure.url("/latest.json")});
  ASSERT_TRUE(found.ok()) << found.error().message;
  EXPECT_EQ(text(*found),
            R"({"currentVersion":"0.1.8","update":{"version":"v0.1.9","notes":"Faster.","url":null,"linuxUrl":null,"pageUrl":"https://example.org/downloads"}})");
  EXPECT_EQ(secure.requests(), 0);

  // Over verified TLS, a manifest behind a byte-order mark, and no newer version.
  auto current = check({secure.url("/latest.json")});
  ASSERT_TRUE(current.ok()) << current.error().message;
  EXPECT_EQ(text(*current), R"({"currentVersion":"0.1.8","update":null})");
}

// When every source fails, the answer is the last source's failure, whatever the others did.
TEST_F(UpdateFetch, FailsWithTheLastSourcesText) {
  loopback_server server(false);
  server.on("/not-json", loopback_server::json("<html>"));
  server.on("/no-version", loopback_server::json(R"({"notes": "x"})"));
  server.on("/bad-notes", loopback_server::json(R"({"version": "1", "notes": 5})"));
  // The server's own reason phrase is "Whatever", yet the expected text says "Gone": the wording
  // follows the status code.
  server.on("/gone", {"HTTP/1.1 410 Whatever\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"});
  // 2 << 20 is 2,097,152 bytes of notes, twice the 1 MiB limit.
  server.on("/huge", loopback_server::json(R"({"version": "1", "notes": ")" + std::string(2 << 20, 'x') + "\"}"));
  // The target would be accepted as a source by itself, since it is on loopback, but a redirect to
  // plain http is refused.
  server.on("/to-http", {"HTTP/1.1 302 Found\r\nLocation: " + server.url("/not-json") +
                         "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"});
  server.on("/slow", {loopback_server::json(kNewer).response, 1500ms});

  struct row {
    std::string last;
    std::string failure;  // exact, or a prefix when it ends in "…"
  };
  for (const auto& [last, failure] : {
           row{server.url("/missing"), "Update check failed (404 Not Found)"},
           row{server.url("/gone"), "Update check failed (410 Gone)"},
           row{server.url("/no-version"), "Invalid update manifest: missing field `version`"},
           row{server.url("/bad-notes"), "Invalid update manifest: `notes` must be a string or null"},
           row{server.url("/not-json"), "Invalid update manifest: …"},
           row{server.url("/huge"), "The update manifest is larger than 1 MiB."},
           row{server.url("/to-http"), "Protocol \"http\" not supported…"},
       }) {
    // The two sources ahead fail in other ways, so a message kept from either of them would not
    // match.
    auto answer = check({unreachable_source(), server.url("/not-json"), last});
    ASSERT_FALSE(answer.ok()) << last;
    // The ellipsis takes three bytes in UTF-8, hence the 3 removed to get the prefix.
    if (failure.ends_with("…")) {
      EXPECT_TRUE(answer.error().message.starts_with(failure.substr(0, failure.size() - 3))) << answer.error().message;
    } else {
      EXPECT_EQ(answer.error().message, failure) << last;
    }
  }

  // The reply comes after 1500 ms, well past this limit. It is set after the table so that those
  // rows keep the five seconds.
  http.time_limit = 200ms;
  auto slow = check({server.url("/slow")});
  ASSERT_FALSE(slow.ok());
  EXPECT_TRUE(slow.error().message.starts_with("Operation timed out")) << slow.error().message;
}

TEST_F(UpdateFetch, RefusesACertificateNobodyVouchesFor) {
  loopback_server secure(true);
  secure.on("/latest.json", loopback_server::json(kNewer));
  // An empty CA file leaves nothing to trust, so the certificate accepted in the tests above now
  // fails.
  http.ca_file = "/dev/null";
  auto answer = check({secure.url("/latest.json")});
  ASSERT_FALSE(answer.ok());
  EXPECT_NE(answer.error().message.find("certificate"), std::string::npos) << answer.error().message;
}

}  // namespace
