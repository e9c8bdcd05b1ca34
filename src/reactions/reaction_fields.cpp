/*
 * Shared helpers for the reaction readers: they fill the caller's variables in place and report
 * bad content through the reader's Fail, under the name of the field at fault.
 */
#include "reactions/reaction_fields.h"

#include <string>

#include "content/field_reader.h"
#include "interaction/tween_names.h"

namespace orvo {

using content::FieldReader;

void ReadEase(FieldReader& r, std::string_view name, tween::Ease& field) { r.ReadEnum(name, field, TweenEaseNames()); }

void ReadLoops(FieldReader& r, int& loopCount, tween::LoopType& loopType) {
  r.Read("loopCount", loopCount);
  r.ReadEnum("loopType", loopType, LoopTypeNames());
  // Checked after the read, so the message can quote the value: -1 and 0 pass, -2 is reported.
  if (loopCount < -1) r.Fail("loopCount", "must be -1 (for ever), 0 or more, got " + std::to_string(loopCount));
}

void NeedsField(FieldReader& r, std::string_view name, std::initializer_list<std::string_view> standIns,
                bool standInSet) {
  if (standInSet || r.Has(name)) return;
  std::string problem = "a " + std::string(r.typeName()) + " needs this field";
  if (standIns.size() > 0) {
    problem += " (or one of";
    for (std::string_view option : standIns) problem += " `" + std::string(option) + "`";
    problem += ")";
  }
  r.Fail(name, problem);
}

void NeedsOneOf(FieldReader& r, std::string_view first, std::string_view second) {
  if (r.Has(first) || r.Has(second)) return;
  r.Fail(first, "a " + std::string(r.typeName()) + " needs this field or `" + std::string(second) + "`");
}

void NotNegative(FieldReader& r, std::string_view name, float value) {
  // 0 passes; -0.5 is reported as -0.500000, with the six decimals std::to_string gives.
  if (value < 0) r.Fail(name, "must be 0 or more, got " + std::to_string(value));
}

}  // namespace orvo
