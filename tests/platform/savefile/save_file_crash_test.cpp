// A process that saves in a loop is killed at random moments; after every kill the profile must
// hold, whole, the last save that process finished or the one it was writing.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/savefile/save_file.h"
#include "save_fixture.h"

namespace orvo::savefile {
namespace {

using Clock = std::chrono::steady_clock;

// Save n, large enough that a kill often lands inside the writing of it; both records name n.
ProfileRecords CrashSave(int n) {
  ProfileRecords records = GameSave(n);
  StringMap story = records.At("1");
  story.Set("rememberedStates", std::string(64 * 1024, static_cast<char>('a' + n % 26)) + std::to_string(n));
  records.Set("1", story);
  return records;
}

int SaveNumber(const ProfileRecords& records) {
  if (records.empty()) return 0;
  return std::stoi(records.At("global").At("save"));
}

// What the saving process tells: a save started, a save done, or that it failed.
struct Report {
  char kind;
  int number;
};

void Tell(int pipe, Report report) {
  // One write below PIPE_BUF bytes reaches the reader whole or not at all.
  (void)!::write(pipe, &report, sizeof report);
}

[[noreturn]] void SaveUntilKilled(const std::filesystem::path& profile, int pipe) {
  try {
    SaveFile saveFile;
    int n = SaveNumber(saveFile.LoadAll(profile));
    for (;;) {
      ++n;
      Tell(pipe, {'S', n});
      saveFile.Save(CrashSave(n), profile);
      Tell(pipe, {'D', n});
    }
  } catch (...) {
    Tell(pipe, {'E', 0});
  }
  ::_exit(3);
}

bool Receive(int pipe, Report& report) {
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

class SaveFileCrashTest : public SaveFileTest {
 protected:
  struct Round {
    int started = 0;  // the last save the process began
    int done = 0;     // the last save it finished
    Clock::duration firstToLastStart{};
    bool failed = false;
  };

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
      SaveUntilKilled(profile, fds[1]);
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
};

TEST_F(SaveFileCrashTest, AKilledSaveLeavesThePreviousOrTheNewSaveWhole) {
  log::CaptureSink capture;
  log::SetConsole(log::ConsoleMode::Off);
  std::mt19937 random(2024);

  // How long one save takes here, so that the kills spread over all its steps.
  const Round first = KillDuringSaves(0, 6, Clock::duration::zero());
  ASSERT_FALSE(first.failed);
  const auto window = std::max<Clock::duration>(first.firstToLastStart * 2 / 5, std::chrono::microseconds(200));

  int saved = SaveNumber(SaveFile().LoadAll(profile));
  ASSERT_TRUE(saved == first.done || saved == first.started);
  int killedWhileSaving = 0;
  constexpr int kKills = 200;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE(kill);
    const int starts = 1 + static_cast<int>(random() % 3);
    const auto delay = std::chrono::duration_cast<Clock::duration>(window * (random() % 1000) / 1000);
    const Round round = KillDuringSaves(saved, starts, delay);
    ASSERT_FALSE(round.failed) << "the saving process failed";

    ProfileRecords records;
    ASSERT_NO_THROW(records = SaveFile().LoadAll(profile));
    const int loaded = SaveNumber(records);
    ASSERT_EQ(records, CrashSave(loaded)) << "not one whole save";
    if (round.started > round.done) {
      ++killedWhileSaving;
      ASSERT_TRUE(loaded == round.done || loaded == round.started)
          << "holds save " << loaded << " while save " << round.done << " was done and " << round.started
          << " under way";
    } else {
      ASSERT_EQ(loaded, round.done);
    }
    saved = loaded;
  }
  log::SetConsole(log::ConsoleMode::Plain);
  // The gap between two saves is a few instructions; a save is at least two syncs.
  EXPECT_GT(killedWhileSaving, kKills / 2);
  RecordProperty("killedWhileSaving", killedWhileSaving);
  RecordProperty("recoveredFromBackup", static_cast<int>(capture.Count(log::Level::Warning)));
}

}  // namespace
}  // namespace orvo::savefile
