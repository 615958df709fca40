/*
 * Backs the Application calls that need more than a stored value: handing a web address to the
 * desktop and switching fullscreen. OpenURL checks the address first and only then passes it to
 * the current opener, which is SpawnBrowser until SetUrlOpener swaps it. The opener and the
 * fullscreen switch live in function-local statics, so each is built on first use.
 */
#include "platform/engine/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "platform/log/Log.h"

extern char** environ;

namespace {

bool SpawnBrowser(const std::string& url) {
  // xdg-open gets the address as one argument: no shell ever parses it.
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("could not start xdg-open to open " + url);
    return false;
  }
  // Reap it off the main thread so the frame never waits on the browser.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

Application::UrlOpener& opener() {
  static Application::UrlOpener o = SpawnBrowser;
  return o;
}

}  // namespace

bool Application::IsWebAddress(std::string_view url) {
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as a control
    // character without this cast.
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f || c == ' ';
  });
}

bool Application::OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Warning("refused to open an address that is not http or https");
    return false;
  }
  return opener()(std::string(url));
}

Application::UrlOpener Application::SetUrlOpener(UrlOpener o) {
  UrlOpener previous = std::move(opener());
  // An empty opener restores SpawnBrowser, so OpenURL always has something to call.
  opener() = o ? std::move(o) : UrlOpener(SpawnBrowser);
  return previous;
}

Application::FullscreenSwitch& Application::fullscreenSwitch() {
  static FullscreenSwitch apply;
  return apply;
}

void Application::SetFullscreen(bool on) {
  fullscreen_ = fullscreenSwitch() ? fullscreenSwitch()(on) : on;
}

void Application::LogLine(std::string_view line) { Log::Info(line); }
