/*
 * Speaks text by running espeak-ng as a child process and reading back the WAV it writes. The
 * constructor finds the program and makes a temp folder, each Say writes, reads and deletes one
 * file there, and the destructor removes the folder. Failures come back as an empty result.
 */
#include "Speech.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "WavFile.h"

extern char** environ;

namespace {

// Searches PATH in order and returns the first executable match, or an empty string. Empty entries
// are skipped, not taken as the current folder.
std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (!dir.empty()) {
      std::string candidate = dir + "/" + name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return {};
}

}  // namespace

Speech::Speech() {
  program_ = FindProgram("espeak-ng");
  if (program_.empty()) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "skyfray-speech-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  // mkdtemp fills in the X's in place, hence the writable copy. On failure program_ is cleared, so
  // Available() covers both conditions.
  if (mkdtemp(buf.data()) == nullptr) {
    program_.clear();
    return;
  }
  tempDir_ = buf.data();
}

Speech::~Speech() {
  if (tempDir_.empty()) return;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(tempDir_, ec);
}

std::optional<Signal> Speech::Say(const std::string& text, const Voice& voice, const std::string& tag) const {
  // Text starting with a dash would be read as an option.
  if (!Available() || text.empty() || text.front() == '-') return std::nullopt;
  // The tag names the file, so calls running at the same time need different tags.
  std::string file = tempDir_ + "/" + tag + ".wav";
  std::vector<std::string> args = {program_,  "-v", voice.name, "-s", std::to_string(voice.wordsPerMinute),
                                   "-p",      std::to_string(voice.pitch), "-w", file, text};
  std::vector<char*> argv;
  // These pointers refer into args, which must stay unchanged until the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return std::nullopt;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal can interrupt the wait, so only other errors give up.
    if (errno != EINTR) return std::nullopt;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  std::optional<Signal> s = WavFile::Read(file);
  std::error_code ec;
  std::filesystem::remove(file, ec);
  return s;
}
