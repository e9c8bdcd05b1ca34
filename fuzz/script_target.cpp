// A runner script, read whole as the runner reads it before playing.
#include "fuzz_target.h"
#include "script.h"

ORVO_FUZZ_TARGET(script, ".script") {
  try {
    orvo::play::ParseScript(bytes, "fuzzed.script");
  } catch (const orvo::play::ScriptError&) {
  }
}
