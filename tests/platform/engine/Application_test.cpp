/*
 * Checks which addresses Application::OpenURL passes to the launcher and which it turns down. Each
 * address is tried with a fresh LauncherStandIn, which puts recording callbacks in place of the
 * URL opener and the log sink and restores the earlier ones when it goes out of scope. A refusal
 * must return false, launch nothing and log one warning; an acceptance must hand over the exact
 * text without a warning.
 */
#include "platform/engine/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace {

// Stands in for the browser launcher: what reaches it would have started a process.
class LauncherStandIn {
 public:
  LauncherStandIn() {
    // Both callbacks capture this, so the object must stay in place until its destructor has taken
    // them out again.
    previous_ = Application::SetUrlOpener([this](const std::string& url) {
      launched.push_back(url);
      return true;
    });
    previousSink_ = Log::SetSink([this](Log::Level level, std::string_view) {
      if (level == Log::Level::Warning) ++warnings;
    });
  }
  ~LauncherStandIn() {
    Application::SetUrlOpener(std::move(previous_));
    Log::SetSink(std::move(previousSink_));
  }
  std::vector<std::string> launched;
  int warnings = 0;

 private:
  Application::UrlOpener previous_;
  Log::Sink previousSink_;
};

TEST(ApplicationOpenURL, HandsOnOnlyWebAddressesAndRefusesTheRestWithoutLaunching) {
  // In the entry with a NUL, the explicit length 21 covers the 20 characters of the address and
  // the NUL after them; without a length the string would stop before the NUL.
  const std::vector<std::string> refused = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "mailto:pilot@example.com",
      "ftp://example.com/file",
      "xdg-open://x",
      "-http://example.com",  // would read as an option of the launcher
      "http://",
      "https:",
      "http:/example.com",
      " https://example.com",
      "https://example.com/a b",
      "https://example.com/\nrm -rf ~",
      std::string("https://example.com/\0x", 21),
      "https://example.com/\x7f",
  };
  for (const std::string& url : refused) {
    LauncherStandIn launcher;
    EXPECT_FALSE(Application::OpenURL(url)) << "'" << url << "'";
    EXPECT_TRUE(launcher.launched.empty()) << "'" << url << "'";
    EXPECT_EQ(launcher.warnings, 1) << "'" << url << "'";
  }

  const std::vector<std::string> accepted = {
      "https://example.com",
      "http://example.com:8080/path?q=1&r=2#top",
      "HTTPS://EXAMPLE.COM/",
      "https://example.com/?q=$(reboot);`id`",  // handed on as one argument: no shell reads it
  };
  for (const std::string& url : accepted) {
    LauncherStandIn launcher;
    EXPECT_TRUE(Application::OpenURL(url)) << url;
    EXPECT_EQ(launcher.launched, std::vector<std::string>{url});
    EXPECT_EQ(launcher.warnings, 0) << url;
  }
}

}  // namespace
