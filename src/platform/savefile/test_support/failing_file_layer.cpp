/*
 * Wraps another file layer and makes chosen operations fail, so that tests can break a save at an
 * exact step. Each operation describes itself in a line and passes it to Enter, which counts it,
 * adds it to the journal and returns a planned failure if one is due. Fail then throws in place of
 * the real work; otherwise the call goes on to the inner layer. Open files report to the same
 * layer, so their writes, syncs and closes share its counters and journal.
 */
#include "platform/savefile/test_support/failing_file_layer.h"

#include <system_error>

namespace orvo::savefile::test_support {
namespace {

namespace fs = std::filesystem;

// Leaves the folder out, so journal lines are the same wherever a test puts its files.
std::string Name(const fs::path& file) { return file.filename().string(); }

}  // namespace

// Keeps a reference to the layer that opened it, so it must not outlive that layer.
class FailingWritableFile final : public IWritableFile {
 public:
  FailingWritableFile(FailingFileLayer& layer, std::unique_ptr<IWritableFile> inner, std::string name)
      : layer_(layer), inner_(std::move(inner)), name_(std::move(name)) {}

  void Write(std::string_view bytes) override {
    const std::string line = "write " + name_;
    if (const auto* planned = layer_.Enter(FileOperation::Write, line)) {
      // Imitates a torn write: with 10 bytes and partialBytes 4, the first 4 reach the file before
      // the error. substr stops at the end, so a larger number writes everything and still fails.
      if (planned->partialBytes > 0) inner_->Write(bytes.substr(0, planned->partialBytes));
      layer_.Fail(*planned, line);
    }
    inner_->Write(bytes);
  }
  void Sync() override {
    const std::string line = "sync " + name_;
    if (const auto* planned = layer_.Enter(FileOperation::Sync, line)) layer_.Fail(*planned, line);
    inner_->Sync();
  }
  void Close() override {
    const std::string line = "close " + name_;
    if (const auto* planned = layer_.Enter(FileOperation::Close, line)) {
      // A failing close still closes.
      inner_->Close();
      layer_.Fail(*planned, line);
    }
    inner_->Close();
  }

 private:
  FailingFileLayer& layer_;
  std::unique_ptr<IWritableFile> inner_;
  std::string name_;
};

// Occurrences count from now: after 3 writes, occurrence 1 means the fourth. Plans add up, and
// each can match only once because Enter only raises the count.
void FailingFileLayer::FailAt(FileOperation operation, int occurrence, int error, std::size_t partialBytes) {
  planned_.push_back({operation, counts_[static_cast<std::size_t>(operation)] + occurrence, error, partialBytes});
}

// Counts calls of every kind together, which lets a test fail call 1, 2, 3 and so on through a
// whole save. A second FailCall replaces the first.
void FailingFileLayer::FailCall(int call, int error) {
  failingCall_ = calls_ + call;
  failingCallError_ = error;
}

void FailingFileLayer::Reset() {
  planned_.clear();
  // Zero switches the plan off, since Enter raises calls_ before comparing. The counters and
  // journal are kept, which does no harm because new plans are relative.
  failingCall_ = 0;
}

// The line is recorded before the plans are checked, so failed calls show up too. The returned
// pointer leads into this object's members and is meant for immediate use, before further plans or
// calls.
const FailingFileLayer::Planned* FailingFileLayer::Enter(FileOperation operation, std::string line) {
  const int count = ++counts_[static_cast<std::size_t>(operation)];
  ++calls_;
  journal_.push_back(std::move(line));
  // A FailCall plan wins over a FailAt plan for the same call, and its zero partialBytes means
  // that a failing write writes nothing.
  if (calls_ == failingCall_) {
    callFailure_ = {operation, count, failingCallError_, 0};
    return &callFailure_;
  }
  for (const Planned& planned : planned_) {
    if (planned.operation == operation && planned.occurrence == count) return &planned;
  }
  return nullptr;
}

void FailingFileLayer::Fail(const Planned& planned, const std::string& line) {
  // The last journal line belongs to this call only if no other operation has entered since Enter,
  // so Fail must follow it directly.
  journal_.back() += " (failed)";
  throw std::system_error(planned.error, std::generic_category(), line + " (injected)");
}

std::unique_ptr<IWritableFile> FailingFileLayer::OpenForWriting(const fs::path& file) {
  const std::string line = "open " + Name(file);
  if (const auto* planned = Enter(FileOperation::Open, line)) Fail(*planned, line);
  // The inner file is opened only past the check, so an injected failure here creates or empties
  // nothing.
  return std::make_unique<FailingWritableFile>(*this, inner_.OpenForWriting(file), Name(file));
}

void FailingFileLayer::Rename(const fs::path& from, const fs::path& to) {
  const std::string line = "rename " + Name(from) + " -> " + Name(to);
  if (const auto* planned = Enter(FileOperation::Rename, line)) Fail(*planned, line);
  inner_.Rename(from, to);
}

bool FailingFileLayer::Remove(const fs::path& file) {
  const std::string line = "remove " + Name(file);
  if (const auto* planned = Enter(FileOperation::Remove, line)) Fail(*planned, line);
  return inner_.Remove(file);
}

// An injected failure throws, which callers can tell from the empty optional of a missing file.
std::optional<std::string> FailingFileLayer::Read(const fs::path& file) {
  const std::string line = "read " + Name(file);
  if (const auto* planned = Enter(FileOperation::Read, line)) Fail(*planned, line);
  return inner_.Read(file);
}

bool FailingFileLayer::Exists(const fs::path& file) {
  const std::string line = "exists " + Name(file);
  if (const auto* planned = Enter(FileOperation::Exists, line)) Fail(*planned, line);
  return inner_.Exists(file);
}

void FailingFileLayer::SyncFolder(const fs::path& folder) {
  // The line carries no folder name, so syncs of different folders look alike in the journal.
  const std::string line = "sync-folder";
  if (const auto* planned = Enter(FileOperation::SyncFolder, line)) Fail(*planned, line);
  inner_.SyncFolder(folder);
}

void FailingFileLayer::CreateFolders(const fs::path& folder) {
  const std::string line = "create-folders";
  if (const auto* planned = Enter(FileOperation::CreateFolders, line)) Fail(*planned, line);
  inner_.CreateFolders(folder);
}

}  // namespace orvo::savefile::test_support
