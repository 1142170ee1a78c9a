// The web view served in this process over loopback: the token on every route, the routes and
// nothing else, the downloads, and twenty clients at once.
#include "remote/web/web_view.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "remote/access_token.h"
#include "support/temp_dir.h"

namespace remote {
namespace {

constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

class WebViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WebContent content;
        content.panel.stateWord = [] { return std::string("DRYER RUNNING"); };
        content.history = [] {
            return std::vector<HistoryEntry>{
                {"REAR DISCHARGE <PLUGGED>", "MAIN I/O", "2026-12-01T10:00:00"}};
        };
        content.historyText = [] {
            return std::optional<std::string>("W;MAIN I/O;Dec 01, 2026;10:00 AM;\n");
        };
        content.longTermLog = [] { return std::optional<std::string>(); };
        content.framePng = [this] {
            ++frames_;
            return std::vector<uint8_t>{0x89, 'P', 'N', 'G'};
        };
        content.frameNumber = [] { return uint64_t{3}; };
        WebOptions options;
        options.token = kToken;
        options.dryerName = "North";
        std::string error;
        ASSERT_TRUE(view_.start(options, std::move(content), watch_, error)) << error;
    }
    httplib::Client client() {
        httplib::Client c("127.0.0.1", view_.port());
        c.set_connection_timeout(5, 0);
        c.set_read_timeout(5, 0);
        return c;
    }
    httplib::Headers bearer() { return {{"Authorization", std::string("Bearer ") + kToken}}; }

    std::atomic<int> frames_{0};
    LinkWatch watch_{[] { return uint64_t{0}; }};
    WebView view_;
};

TEST_F(WebViewTest, EveryRouteNeedsTheToken) {
    auto c = client();
    for (const char* path : {"/", "/api/status", "/api/history", "/history", "/frame.png",
                             "/download/DryerShutdownHistory.txt", "/nothing"}) {
        auto r = c.Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 401) << path;
        EXPECT_EQ(r->body.find("REAR"), std::string::npos);
        r = c.Get(path, {{"Authorization", "Bearer 0123456789abcdef0123456789abcdee"}});
        EXPECT_EQ(r->status, 401) << path;
        r = c.Get(path, {{"Cookie", "orvane_token=wrong"}});
        EXPECT_EQ(r->status, 401) << path;
    }
    EXPECT_EQ(frames_.load(), 0);
}

TEST_F(WebViewTest, TokenLoginSetsACookieThatOpensThePage) {
    auto c = client();
    auto login = c.Get((std::string("/?token=") + kToken).c_str());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 303);
    const std::string cookie = login->get_header_value("Set-Cookie");
    EXPECT_NE(cookie.find(std::string("orvane_token=") + kToken), std::string::npos);
    EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
    auto page = c.Get("/", {{"Cookie", std::string("theme=dark; orvane_token=") + kToken}});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("DRYER RUNNING"), std::string::npos);
    EXPECT_NE(page->body.find("<h1>North</h1>"), std::string::npos);
    EXPECT_NE(page->body.find("/frame.png?n=3"), std::string::npos);
}

TEST_F(WebViewTest, RoutesAnswerAndNothingElseDoes) {
    auto c = client();
    auto status = c.Get("/api/status", bearer());
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status, 200);
    EXPECT_EQ(status->get_header_value("Content-Type"), "application/json");
    EXPECT_NE(status->body.find(R"("state":"DRYER RUNNING")"), std::string::npos);
    EXPECT_NE(status->body.find(R"("frame":3})"), std::string::npos);

    auto history = c.Get("/api/history", bearer());
    EXPECT_EQ(
        history->body,
        R"([{"time":"2026-12-01T10:00:00","node":"MAIN I/O","warning":"REAR DISCHARGE <PLUGGED>"}])");
    auto table = c.Get("/history", bearer());
    EXPECT_NE(table->body.find("REAR DISCHARGE &lt;PLUGGED&gt;"), std::string::npos);

    auto file = c.Get("/download/DryerShutdownHistory.txt", bearer());
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->get_header_value("Content-Disposition"),
              "attachment; filename=\"DryerShutdownHistory.txt\"");
    EXPECT_EQ(file->body, "W;MAIN I/O;Dec 01, 2026;10:00 AM;\n");
    EXPECT_EQ(c.Get("/download/LongTermDataLog.csv", bearer())->status, 404);

    auto png = c.Get("/frame.png", bearer());
    EXPECT_EQ(png->get_header_value("Content-Type"), "image/png");

    for (const char* path : {"/../Registry.dat", "/download/../web-token", "/api", "/api/status/x",
                             "/download/Registry.dat", "//etc/passwd"}) {
        EXPECT_EQ(c.Get(path, bearer())->status, 404) << path;
    }
    // Read only: nothing but GET is served.
    auto post = c.Post("/api/status", bearer(), "x", "text/plain");
    ASSERT_TRUE(post);
    EXPECT_GE(post->status, 400);
    auto big = c.Post("/", bearer(), std::string(100000, 'x'), "text/plain");
    EXPECT_TRUE(!big || big->status >= 400);
}

TEST_F(WebViewTest, TwentyClientsAtOnceAreAllServed) {
    std::atomic<int> ok{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < 20; ++i) {
        clients.emplace_back([&] {
            auto c = client();
            for (int k = 0; k < 5; ++k) {
                auto r = c.Get("/api/status", bearer());
                if (r && r->status == 200) ++ok;
            }
        });
    }
    for (auto& t : clients)
        t.join();
    EXPECT_EQ(ok.load(), 100);
}

TEST(WebAddress, HostAndPort) {
    std::string host;
    int port = -1;
    EXPECT_TRUE(parseWebAddress("127.0.0.1:0", host, port));
    EXPECT_EQ(host, "127.0.0.1");
    EXPECT_EQ(port, 0);
    EXPECT_TRUE(parseWebAddress("[::1]:8080", host, port));
    EXPECT_EQ(host, "::1");
    EXPECT_EQ(port, 8080);
    for (const char* bad : {"", "8080", ":8080", "host:", "host:65536", "host:-1", "host:80x"})
        EXPECT_FALSE(parseWebAddress(bad, host, port)) << bad;
}

TEST(AccessToken, MadeOnceOwnerOnlyAndKept) {
    testsupport::TempDir dir;
    const std::string file = (dir.path() / "web-token").string();
    const std::string token = loadOrCreateAccessToken(file);
    ASSERT_EQ(token.size(), 32u);
    const auto perms = std::filesystem::status(file).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(loadOrCreateAccessToken(file), token);
    // A file that holds no token is replaced by a new one.
    std::ofstream(file, std::ios::trunc) << "short\n";
    const std::string fresh = loadOrCreateAccessToken(file);
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, token);
    EXPECT_TRUE(sameToken(fresh, fresh));
    EXPECT_FALSE(sameToken(fresh, token));
    EXPECT_FALSE(sameToken(fresh, fresh.substr(1)));
}

}  // namespace
}  // namespace remote
