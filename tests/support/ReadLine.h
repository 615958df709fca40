#pragma once

#include <chrono>
#include <string>

#include <poll.h>
#include <unistd.h>

// One line from a child process's output, without its newline; what came when `timeoutMs`
// runs out or the output ends.
inline std::string ReadLine(int fd, int timeoutMs) {
  std::string line;
  char c;
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    if (read(fd, &c, 1) != 1) break;
    if (c == '\n') return line;
    line += c;
  }
  return line;
}
