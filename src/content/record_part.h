#pragma once
// A record field whose reference may resolve only after the reader returns (an id further on in
// the file). The returned function gives the part of the record a component keeps once it is
// known, and null before that or when the field names none; components call it when they wake.
#include <functional>
#include <memory>
#include <string_view>

#include "content/field_reader.h"

namespace orvo::content {

template <class R, class Part>
std::function<const Part*()> ReadRecordPart(FieldReader& r, std::string_view field, Part R::*part) {
  auto slot = std::make_shared<const R*>(nullptr);
  r.Read(field, *slot);
  return [slot, part]() -> const Part* { return *slot ? &((*slot)->*part) : nullptr; };
}

}  // namespace orvo::content
