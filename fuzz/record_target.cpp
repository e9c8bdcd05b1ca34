// A record file (.asset), loaded into the sample game's record database with every file it
// refers to.
#include "content/assets.h"
#include "content/load_error.h"
#include "fuzz_content.h"
#include "fuzz_target.h"

ORVO_FUZZ_TARGET(record, ".asset") {
  using namespace orvo;
  fuzz::WriteContent("Assets/Fuzz/Fuzzed.asset", bytes);
  content::Assets assets(fuzz::ContentCopy(), fuzz::Registry());
  try {
    assets.Load("Assets/Fuzz/Fuzzed.asset");
  } catch (const content::LoadError&) {
  }
}
