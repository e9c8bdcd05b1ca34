#pragma once
// `orvo-play schema`: a JSON Schema (draft-07, which every editor that validates JSON reads) of
// the whole content format, written from the type catalogue: game.json, scene files, template
// files and record files; components and records by their "type", each with its fields and
// their kinds; enumerations by name or number; the references ({"object": …}, {"asset": …},
// {"scene": …}, {"template": …}, {"text": …}); vectors and colours; and records written in place,
// which may leave "type" out where only one type fits their field.
//
// One schema serves every kind of file: a file with "type" is a record file, one with "object" a
// template, one with "firstScene" or "name" game.json, any other a scene.
//
// What it cannot tell, the loader and `orvo-play check` still do: that a referenced file, id or
// object exists, the checks a type makes across its fields, JSON kept in a type's own form (an
// animator controller's layers), and a field a reader reads only for some values of another.
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace orvo::play {

class ContentTypes;

nlohmann::ordered_json ContentSchema(const ContentTypes& types);

// Writes the schema to `output` (a file; "" or "-": `out`). Exit codes: 0 written; 2 the file
// cannot be written.
int WriteSchema(const ContentTypes& types, const std::string& output, std::ostream& out, std::ostream& err);

}  // namespace orvo::play
