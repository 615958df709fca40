#include "app/QuitSignals.h"

#include <csignal>

#include "platform/engine/Application.h"

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

// Only a lock-free store happens here, which is safe inside a signal handler.
extern "C" void AskToQuit(int /*signal*/) { Application::Quit(); }

}  // namespace

void QuitSignals::Install() {
  struct sigaction action {};
  action.sa_handler = AskToQuit;
  sigemptyset(&action.sa_mask);
  // The handler goes after its first call, so a second Ctrl-C kills a game that hangs.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

void QuitSignals::Uninstall() {
  for (int signal : kSignals) std::signal(signal, SIG_DFL);
}
