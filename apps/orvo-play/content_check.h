#pragma once
// `orvo-play check CONTENT_DIR`: loads every scene, template and record of a game without playing
// it and reports every problem, one line each in the loader's "file: object path: field:
// problem" form, then a count. Besides what the loader refuses: scenes that no chapter lists,
// items used where their chapter does not list them, the scene checks (the kind a scene declares
// against the kind it is opened as, the camera depth of its kind, two shared-objects views), the
// records' own checks (requirements against their catalogue, scene entries, chapters in story
// bundles, sound records), pictures that are not there, scenes that open each other as they start,
// values out of range, operations whose type disagrees with their list, settings the game cannot
// do without, and labels without a text.
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "content/load_observer.h"

namespace orvo {
class GameSession;
class GameSettings;
}  // namespace orvo

namespace orvo::play {

// What a check found, in the order found; each problem once.
class Problems {
 public:
  void Add(std::string line);
  void Add(const content::Place& place, const std::string& problem);
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  std::set<std::string> seen_;
};

// What the loads of a check saw, file by file, for the checks that come after.
struct CheckedContent {
  struct FieldSeen {
    content::Place place;
    std::string typeName;
    std::string name;
    std::string value;  // a text value as written
    bool path = false;  // a picture or sound file
  };
  struct RecordSeen {
    content::Place place;
    const content::Record* record;
  };
  GameSession* session = nullptr;
  const GameSettings* settings = nullptr;  // null when the settings do not load
  // Content paths of the scene files ("Assets/…", a bundle's scene by its Assets/ path) and the
  // file each was read from.
  std::map<std::string, std::string> sceneFiles;
  // Text-valued fields (paths, labels, scene references) and the records fields held, by the
  // file they were read in.
  std::vector<FieldSeen> fields;
  std::vector<RecordSeen> records;
};

// One check over what was loaded; the label check (labels.cpp) is one of them.
using ContentCheck = std::function<void(const CheckedContent& content, Problems& problems)>;
// The checks `check` runs after the loads, in order.
const std::vector<ContentCheck>& ContentChecks();
void CheckLabels(const CheckedContent& content, Problems& problems);

// Exit codes: 0 no problem; 1 problems found; 2 the folder is no game (no readable game.json).
int CheckContent(const std::filesystem::path& content, std::ostream& out, std::ostream& err);

}  // namespace orvo::play
