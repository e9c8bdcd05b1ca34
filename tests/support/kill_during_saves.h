#pragma once
// A process that saves in a loop, killed with SIGKILL at seeded random moments: after every kill
// the save must hold, whole, the last save that process finished or the one it was writing.
//
// The test gives what one save is (`save(n)` writes save number n, in the child) and how a program
// started afresh reads the profile (`loaded()`: the number of the save it holds, 0 for none; it
// fails the test and gives -1 when the profile is not one whole save).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

namespace orvo::test {

class SaveKiller {
 public:
  using Clock = std::chrono::steady_clock;

  SaveKiller(std::function<void(int)> save, std::function<int()> loaded)
      : save_(std::move(save)), loaded_(std::move(loaded)) {}

  // Kills the saving process `kills` times; the moments are spread over about two saves' length,
  // measured first. Returns how many kills landed while a save was under way (-1 after a failure).
  int KillAtRandom(int kills, std::uint32_t seed) {
    std::mt19937 random(seed);
    const Round first = KillDuringSaves(0, 6, Clock::duration::zero());
    if (first.failed) {
      ADD_FAILURE() << "the saving process failed";
      return -1;
    }
    const auto window = std::max<Clock::duration>(first.firstToLastStart * 2 / 5, std::chrono::microseconds(200));
    int saved = loaded_();
    if (saved != first.done && saved != first.started) {
      ADD_FAILURE() << "holds save " << saved << " after the first round";
      return -1;
    }
    int killedWhileSaving = 0;
    for (int kill = 0; kill < kills; ++kill) {
      const int starts = 1 + static_cast<int>(random() % 3);
      const auto delay = std::chrono::duration_cast<Clock::duration>(window * (random() % 1000) / 1000);
      const Round round = KillDuringSaves(saved, starts, delay);
      if (round.failed) {
        ADD_FAILURE() << "kill " << kill << ": the saving process failed";
        return -1;
      }
      const int now = loaded_();
      if (now < 0) {
        ADD_FAILURE() << "kill " << kill << ": not one whole save";
        return -1;
      }
      if (round.started > round.done) {
        ++killedWhileSaving;
        if (now != round.done && now != round.started) {
          ADD_FAILURE() << "kill " << kill << ": holds save " << now << " while save " << round.done
                        << " was done and " << round.started << " under way";
          return -1;
        }
      } else if (now != round.done) {
        ADD_FAILURE() << "kill " << kill << ": holds save " << now << " after save " << round.done;
        return -1;
      }
      saved = now;
    }
    return killedWhileSaving;
  }

 private:
  struct Round {
    int started = 0;  // the last save the process began
    int done = 0;     // the last save it finished
    Clock::duration firstToLastStart{};
    bool failed = false;
  };
  // What the saving process tells: a save started ('S'), a save done ('D'), or that it failed ('E').
  struct Report {
    char kind;
    int number;
  };

  static void Tell(int pipe, Report report) {
    // One write below PIPE_BUF bytes reaches the reader whole or not at all.
    (void)!::write(pipe, &report, sizeof report);
  }

  [[noreturn]] void SaveUntilKilled(int saved, int pipe) {
    try {
      for (int n = saved + 1;; ++n) {
        Tell(pipe, {'S', n});
        save_(n);
        Tell(pipe, {'D', n});
      }
    } catch (...) {
      Tell(pipe, {'E', 0});
    }
    ::_exit(3);
  }

  static bool Receive(int pipe, Report& report) {
    char* at = reinterpret_cast<char*>(&report);
    std::size_t left = sizeof report;
    while (left > 0) {
      const ssize_t got = ::read(pipe, at, left);
      if (got == 0) return false;
      if (got < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      at += got;
      left -= static_cast<std::size_t>(got);
    }
    return true;
  }

  // Starts a saving process, waits until it has begun `starts` saves, lets it run `delay` longer
  // and kills it.
  Round KillDuringSaves(int saved, int starts, Clock::duration delay) {
    Round round{saved, saved};
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
      ::close(fds[0]);
      SaveUntilKilled(saved, fds[1]);
    }
    ::close(fds[1]);

    Report report{};
    Clock::time_point firstStart;
    int startsSeen = 0;
    const auto take = [&](const Report& got) {
      if (got.kind == 'S') round.started = got.number;
      if (got.kind == 'D') round.done = got.number;
      if (got.kind == 'E') round.failed = true;
    };
    while (startsSeen < starts && Receive(fds[0], report)) {
      take(report);
      if (report.kind == 'E') break;
      if (report.kind == 'S' && ++startsSeen == 1) firstStart = Clock::now();
    }
    round.firstToLastStart = Clock::now() - firstStart;
    // A busy wait, not a sleep: the kill must land at a moment of its own choosing.
    for (const Clock::time_point until = Clock::now() + delay; Clock::now() < until;) {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) round.failed = true;
    while (Receive(fds[0], report)) take(report);
    ::close(fds[0]);
    return round;
  }

  std::function<void(int)> save_;
  std::function<int()> loaded_;
};

}  // namespace orvo::test
