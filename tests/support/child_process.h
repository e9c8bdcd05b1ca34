#pragma once
// A program run by a test, its output read line by line as it comes. Used where a test drives a
// real program (the windowed runner under a virtual X server); everything waits on the program's
// output with a deadline, never on the clock alone.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace orvo::test {

class ChildProcess {
 public:
  // Starts `program` with `arguments`, its environment the test's with `environment` over it.
  // Its standard output and error both come to the test; `extraFd`, when given, is a second pipe
  // the program gets as that descriptor (Xvfb tells its display number on one).
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::map<std::string, std::string>& environment = {}, std::optional<int> extraFd = {}) {
    // Close-on-exec, so no other program started meanwhile holds these pipes open.
    int out[2], extra[2] = {-1, -1};
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for " + program);
    if (extraFd && ::pipe2(extra, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for " + program);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (extraFd) {
      posix_spawn_file_actions_adddup2(&actions, extra[1], *extraFd);
      posix_spawn_file_actions_addclose(&actions, extra[0]);
    }
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const auto eq = entry.find('=');
      if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : environment) env[name] = value;
    std::vector<std::string> entries;
    for (const auto& [name, value] : env) entries.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& e : entries) envp.push_back(e.data());
    envp.push_back(nullptr);
    const int failed = ::posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (extraFd) ::close(extra[1]);
    out_ = out[0];
    extra_ = extra[0];
    if (failed != 0) {
      pid_ = -1;
      throw std::runtime_error("cannot start " + program);
    }
  }
  // A program still running is asked to end (so Xvfb cleans up after itself), then killed if it
  // has not ended within a few seconds.
  ~ChildProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      Wait(5);
    }
    // Wait forgets the program once it has ended, so this never signals anything else.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
    if (extra_ >= 0) ::close(extra_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Reads output until `text` comes, after what the previous successful wait found, or `seconds`
  // pass; true when it came. Everything read stays in output().
  bool WaitFor(const std::string& text, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::size_t from = seen_;
    while (true) {
      const auto found = output_.find(text, from);
      if (found != std::string::npos) {
        seen_ = found + text.size();
        return true;
      }
      from = std::max(seen_, output_.size() > text.size() ? output_.size() - text.size() : 0);
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !Read(out_, static_cast<int>(left.count()), output_)) return false;
    }
  }
  // Everything the program wrote so far.
  const std::string& output() const { return output_; }

  // The first line on the extra pipe.
  std::string ReadExtraLine(double seconds) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (text.find('\n') == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !Read(extra_, static_cast<int>(left.count()), text)) break;
    }
    return text.substr(0, text.find('\n'));
  }

  // Waits for the program to end, reading what it still writes; its exit code, or nothing when it
  // did not end in time (or died of a signal).
  std::optional<int> Wait(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        std::string rest;
        while (Read(out_, 0, rest)) {
        }
        output_ += rest;
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        return std::nullopt;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      // Output or its end wakes the wait; a program that writes nothing more is polled in short steps.
      Read(out_, static_cast<int>(std::min<long long>(left.count(), 50)), output_);
    }
  }

  int pid() const { return pid_; }

 private:
  // Appends what `fd` has within `milliseconds`; false at its end or when nothing came.
  static bool Read(int fd, int milliseconds, std::string& into) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, milliseconds) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int extra_ = -1;
  std::string output_;
  std::size_t seen_ = 0;
};

// Runs a program to its end and gives what it wrote; throws when it fails.
inline std::string RunToEnd(const std::string& program, const std::vector<std::string>& arguments,
                            const std::map<std::string, std::string>& environment = {}, double seconds = 30) {
  ChildProcess child(program, arguments, environment);
  const std::optional<int> code = child.Wait(seconds);
  if (code != 0)
    throw std::runtime_error(program + " failed (" + (code ? "exit " + std::to_string(*code) : "no exit") +
                             "): " + child.output());
  return child.output();
}

}  // namespace orvo::test
