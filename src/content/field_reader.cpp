/*
 * Reads one JSON object field by field into typed values and throws a LoadError naming the file,
 * the object and the field when a value does not fit. Take looks a field up and remembers its
 * name, the As functions convert the value, and Finish refuses keys that were not asked for, so it
 * has to run after the last read. References to records and scene objects that may not exist yet
 * are queued through Defer, with copies of all they need because the reader is gone by then. An
 * observer on the assets, when there is one, is told of fields, records and problems.
 */
#include "content/field_reader.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/assets.h"
#include "content/json_file.h"
#include "content/load_context.h"
#include "content/load_error.h"
#include "content/type_registry.h"
#include "platform/engine/content_path.h"
#include "platform/log/log.h"

namespace orvo::content {

std::string JsonNumberText(double value) {
  // JSON has no notation for infinity or NaN, so both are written as null.
  if (!std::isfinite(value)) return "null";
  // The shortest text that reads back as the same float, as an author would write it.
  std::string text = fmt::format("{}", static_cast<float>(value));
  // Drops a trailing ".0", so "12.0" becomes "12" while "0.5" stays. The length test keeps at
  // least one character in front of the dot.
  if (text.size() > 2 && text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}
std::string JsonIntegerText(std::int64_t value) { return std::to_string(value); }
std::string JsonUnsignedText(std::uint64_t value) { return std::to_string(value); }
// Goes through the JSON library so that quotes, backslashes and control characters come out
// escaped.
std::string JsonStringText(std::string_view text) { return Json(std::string(text)).dump(); }
// Writes the one-key form that ReferencePath accepts, such as {"asset": "Assets/A.asset"}; an
// empty path stands for no reference.
std::string JsonReferenceText(std::string_view key, std::string_view path) {
  if (path.empty()) return "null";
  return "{" + JsonStringText(key) + ": " + JsonStringText(path) + "}";
}

// The names, one after another in one text, each with its place in it. A look-up filters on a
// few bits of each name first, so a key no call asked for is seldom compared at all.
class FieldReader::AskedNames {
 public:
  // Takes a used buffer from this thread's pool when there is one, so that most readers need not
  // allocate. Nested readers each hold their own.
  static std::unique_ptr<AskedNames> Acquire() {
    std::vector<std::unique_ptr<AskedNames>>& spare = Pool();
    if (spare.empty()) return std::make_unique<AskedNames>();
    std::unique_ptr<AskedNames> names = std::move(spare.back());
    spare.pop_back();
    return names;
  }
  // Empties the buffer before it goes back, since Acquire hands it out as it is. The vector keeps
  // its capacity, which is the gain from pooling.
  static void Release(std::unique_ptr<AskedNames> names) {
    if (!names) return;
    names->text_.clear();
    names->spans_.clear();
    names->bloom_ = 0;
    Pool().push_back(std::move(names));
  }

  // A name asked for twice is kept twice; the list leaves out the repeats.
  void Add(std::string_view name) {
    bloom_ |= Bit(name);
    // The start is taken before the text grows. After "size" is stored at 0 with length 4,
    // "offset" gets start 4 and length 6 in "sizeoffset". Positions are kept instead of views
    // because appending may move the text.
    spans_.emplace_back(static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(name.size()));
    text_ += name;
  }
  bool Contains(std::string_view name) const {
    // A clear bit proves the name was never added. A set bit may come from another name, so the
    // comparison below decides.
    if (!(bloom_ & Bit(name))) return false;
    for (const auto& [at, size] : spans_)
      if (size == name.size() && std::string_view(text_).substr(at, size) == name) return true;
    return false;
  }
  bool empty() const { return spans_.empty(); }
  // "a, b, c": each name once, where it was first asked for.
  std::string List() const {
    std::string list;
    for (std::size_t i = 0; i < spans_.size(); ++i) {
      const std::string_view name = At(i);
      bool repeated = false;
      // Looks back over the earlier names for a repeat. The cost grows with the square of the
      // count, which is fine because the list is built only for an error message.
      for (std::size_t j = 0; j < i && !repeated; ++j) repeated = At(j) == name;
      if (repeated) continue;
      if (!list.empty()) list += ", ";
      list += name;
    }
    return list;
  }

 private:
  static std::vector<std::unique_ptr<AskedNames>>& Pool() {
    // One pool per thread, so taking and returning buffers needs no lock.
    thread_local std::vector<std::unique_ptr<AskedNames>> pool;
    return pool;
  }
  std::string_view At(std::size_t i) const { return std::string_view(text_).substr(spans_[i].first, spans_[i].second); }
  static std::uint64_t Bit(std::string_view name) {
    const unsigned char last = name.empty() ? 0 : static_cast<unsigned char>(name.back());
    // Picks one of 64 bits from the length and the last character. "size" gives 4 * 7 + 101 = 129,
    // and 129 % 64 = 1; "type" has the same length and ending, so it shares bit 1 and has to be
    // told apart by comparison.
    return std::uint64_t{1} << ((name.size() * 7 + last) % 64);
  }

  std::string text_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> spans_;  // start in text_, length
  std::uint64_t bloom_ = 0;
};

// Keeps the addresses of the context, the object path and the base path, so all three must outlive
// the reader; a temporary string must not be passed as objectPath.
FieldReader::FieldReader(const Json& object, FileContext& context, const std::string& objectPath,
                         const FieldPath* base, std::string_view typeName, Keys keys, std::shared_ptr<const Json> implied)
    : object_(object),
      context_(&context),
      objectPath_(&objectPath),
      base_(base),
      typeName_(typeName),
      keys_(keys),
      asked_(AskedNames::Acquire()),
      implied_(std::move(implied)) {}

// Also runs when a failed field unwinds the reader, so the buffer returns to the pool after an
// error too.
FieldReader::~FieldReader() { AskedNames::Release(std::move(asked_)); }

FieldReader::ImpliedScope::ImpliedScope(FieldReader& reader, Implied implied)
    : reader_(reader), before_(reader.impliedForInline_) {
  // Copies the fields of the enclosing scope and adds one, so nested scopes add up and an inner
  // one wins for the same key. The older object is not altered, because readers may still share
  // it.
  auto fields = std::make_shared<Json>(before_ ? *before_ : Json::object());
  (*fields)[std::string(implied.key)] = std::string(implied.value);
  reader_.impliedForInline_ = std::move(fields);
}

// Puts back what was there before this scope. Scopes must therefore end in the reverse order of
// their start, as local variables do.
FieldReader::ImpliedScope::~ImpliedScope() { reader_.impliedForInline_ = std::move(before_); }

bool FieldReader::Observing() const { return context_->assets.observer() != nullptr; }

void FieldReader::Note(std::string_view name, const FieldShape& shape, const std::string& defaultText, bool required,
                       const Json* value) const {
  LoadObserver* observer = context_->assets.observer();
  // Returns before any path text is built, so a load without an observer does not pay for it.
  if (!observer) return;
  const Place place{context_->file, *objectPath_, Key(name).str()};
  const std::string typeName(typeName_);
  observer->OnField({place, typeName, name, shape, defaultText, required, value});
}

// Unlike Fail, this does not throw: the load goes on. The problem goes either to the observer or
// to the log, not to both.
void FieldReader::Warn(std::string_view name, std::string problem) const {
  const LoadError found(context_->file, *objectPath_, Key(name).str(), std::move(problem));
  if (LoadObserver* observer = context_->assets.observer()) {
    observer->OnProblem(found);
  } else {
    log::Warning(found.what());
  }
}

std::string FieldReader::EnumText(std::int64_t value, const NameTable& names) {
  // The first matching entry wins when two names share a number; a number without a name is
  // printed as digits.
  for (const auto& [name, number] : names)
    if (number == value) return std::string(name);
  return std::to_string(value);
}

void FieldReader::CheckImplied(std::string_view name, const Json& written, const NameTable& names) const {
  if (!implied_) return;
  const auto it = implied_->find(name);
  // Take returns the implied value itself when the object lacks the key. The same address means
  // that nothing was written, so there is nothing to compare.
  if (it == implied_->end() || &written == &*it) return;
  const FieldPath field = Key(name);
  // Both sides are turned into numbers first, so a value written by name agrees with the same
  // value written by number. A written value outside the table still throws in AsEnum.
  const std::int64_t wanted = AsEnum(*it, field, names);
  const std::int64_t got = AsEnum(written, field, names);
  if (wanted == got) return;
  const std::string implied = EnumText(wanted, names);
  Warn(name, "the list this stands in runs it as `" + implied + "`, but it says `" + EnumText(got, names) +
                 "`; leave `" + std::string(name) + "` out, or write `" + implied + "`");
}

const std::string& FieldReader::file() const { return context_->file; }

// Sees only keys written in the object, not implied ones, and does not count as asking: a key
// tested here but never read is still refused by Finish.
bool FieldReader::Has(std::string_view name) const { return object_.contains(name); }

void FieldReader::Fail(std::string_view name, std::string problem) const { FailAt(Key(name), std::move(problem)); }

void FieldReader::CheckLater(std::function<void(const LaterFail& fail)> check) {
  // The check runs after the reader and its stack are gone. So the path links are turned into text
  // now, and the shared pointer keeps the file's context alive.
  context_->assets.Defer([context = context_->shared_from_this(), objectPath = *objectPath_,
                          base = base_ ? base_->str() : std::string(), check = std::move(check)] {
    check([&](std::string_view name, std::string problem) {
      // Joins the saved base with the field name as FieldPath would: base "onClick[0]" and name
      // "method" give "onClick[0].method".
      throw LoadError(context->file, objectPath, base.empty() ? std::string(name) : base + "." + std::string(name),
                      std::move(problem));
    });
  });
}

// Every failure of a field read here ends in this throw, and callers count on its not returning:
// TakeRequired dereferences its pointer right after the check, and AsEnum ends without a return.
void FieldReader::FailAt(const FieldPath& path, std::string problem) const {
  throw LoadError(context_->file, *objectPath_, path.str(), std::move(problem));
}

const Json* FieldReader::Take(std::string_view name) {
  // Remembered even when the field is absent, so that the message of Finish can list the optional
  // fields a type has.
  asked_->Add(name);
  // Straight over the object's members: a search through the JSON value's own iterators costs
  // more than the few keys an object holds.
  if (!object_.is_object()) return nullptr;
  for (const auto& [key, value] : object_.get_ref<const Json::object_t&>())
    if (key == name) return &value;
  // An implied field only fills a gap: a key written in the object has already been returned
  // above, even if its value is null.
  if (implied_)
    if (const auto it = implied_->find(name); it != implied_->end()) return &*it;
  return nullptr;
}

const Json& FieldReader::TakeRequired(std::string_view name) {
  const Json* value = Take(name);
  // Only an absent key fails here. A written null counts as present and is left to the conversion
  // that follows.
  if (!value) Fail(name, "required field is missing");
  return *value;
}

void FieldReader::Finish() const {
  if (!object_.is_object()) return;
  for (const auto& [key, value] : object_.get_ref<const Json::object_t&>()) {
    // With Keys::All even "type" and "id" are ordinary fields that must have been asked for. The
    // other modes let "type" pass, and ExceptTypeAndId lets "id" pass as well.
    if (keys_ != Keys::All && key == "type") continue;
    if (keys_ == Keys::ExceptTypeAndId && key == "id") continue;
    if (asked_->Contains(key)) continue;
    // Stops at the first stray key. A camera with "dept" is told that the field is unknown and
    // which names its reader asked for, "depth" among them.
    FailAt(Key(key), "unknown field; " + std::string(typeName_) +
                         (asked_->empty() ? " has no fields" : " has " + asked_->List()));
  }
}

bool FieldReader::IsNull(const Json& v) const { return v.is_null(); }

std::size_t FieldReader::AsArray(const Json& v, const FieldPath& path) const {
  if (!v.is_array()) FailAt(path, "expected a list, got " + Describe(v));
  return v.size();
}

// Has no range check of its own: i must be below the count AsArray returned for the same value.
const Json& FieldReader::Element(const Json& v, std::size_t i) const { return v[i]; }

bool FieldReader::AsBool(const Json& v, const FieldPath& path) const {
  if (!v.is_boolean()) FailAt(path, "expected true or false, got " + Describe(v));
  return v.get<bool>();
}

std::int64_t FieldReader::AsInteger(const Json& v, const FieldPath& path, std::int64_t min, std::int64_t max) const {
  // A number written with a fraction, even 2.0, is not an integer to the JSON library and is
  // refused.
  if (!v.is_number_integer()) FailAt(path, "expected an integer, got " + Describe(v));
  // The range is tested before get, which converts without checking and would wrap a value too
  // large for 64 signed bits.
  if (auto problem = IntegerRangeProblem(v, min, max)) FailAt(path, *problem);
  return v.get<std::int64_t>();
}

std::uint64_t FieldReader::AsUnsigned(const Json& v, const FieldPath& path, std::uint64_t max) const {
  if (!v.is_number_integer()) FailAt(path, "expected an integer, got " + Describe(v));
  // The parser stores integers without a minus sign as unsigned, so one that is not unsigned is
  // negative and out of range whatever max is.
  if (!v.is_number_unsigned() || v.get<std::uint64_t>() > max)
    FailAt(path, "the integer " + Describe(v) + " is out of range (0 to " + std::to_string(max) + ")");
  return v.get<std::uint64_t>();
}

double FieldReader::AsNumber(const Json& v, const FieldPath& path) const {
  // Integers pass too, so an author may write 3 for 3.0.
  if (!v.is_number()) FailAt(path, "expected a number, got " + Describe(v));
  return v.get<double>();
}

float FieldReader::AsFloat(const Json& v, const FieldPath& path) const {
  // The type is tested first, so a string is reported as no number, not as a number out of range.
  const double number = AsNumber(v, path);
  if (auto problem = FloatRangeProblem(v)) FailAt(path, *problem);
  return static_cast<float>(number);
}

std::string FieldReader::AsString(const Json& v, const FieldPath& path) const {
  if (!v.is_string()) FailAt(path, "expected a string, got " + Describe(v));
  return v.get<std::string>();
}

namespace {
bool NumberList(const Json& v, std::size_t min, std::size_t max) {
  return v.is_array() && v.size() >= min && v.size() <= max &&
         std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); });
}

// Returns -1 for a character that is no hex digit; AsColor relies on this to test the whole text
// before it computes a channel.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

float FieldReader::Coordinate(const Json& v, std::size_t i, const FieldPath& path) const {
  // A missing element counts as 0, which gives [x, y] a z of 0. The element has its own path, so a
  // number too large for a float is reported at "position[1]", not just "position".
  return v.size() > i ? AsFloat(v[i], FieldPath(path, i)) : 0.0f;
}

engine::Vector2 FieldReader::AsVector2(const Json& v, const FieldPath& path) const {
  if (!NumberList(v, 2, 2)) FailAt(path, "expected [x, y], got " + Describe(v));
  return {Coordinate(v, 0, path), Coordinate(v, 1, path)};
}

engine::Vector3 FieldReader::AsVector3(const Json& v, const FieldPath& path) const {
  // Two or three numbers are accepted: [3, 4] becomes (3, 4, 0).
  if (!NumberList(v, 2, 3)) FailAt(path, "expected [x, y, z] or [x, y], got " + Describe(v));
  return {Coordinate(v, 0, path), Coordinate(v, 1, path), Coordinate(v, 2, path)};
}

engine::Color FieldReader::AsColor(const Json& v, const FieldPath& path) const {
  const std::string expected = "expected a colour: [r, g, b, a] from 0 to 1, or \"#RRGGBB\" or \"#RRGGBBAA\"; got ";
  if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    // The whole text is checked before a digit is used: "#" and then six or eight hex digits, in
    // upper or lower case.
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        std::all_of(text.begin() + 1, text.end(), [](char c) { return HexDigit(c) >= 0; });
    if (!shaped) FailAt(path, expected + Describe(v));
    auto channel = [&](std::size_t i) {
      // Channel i takes the two digits from position 1 + 2 * i. In "#FF8000" channel 1 reads "80",
      // 8 * 16 + 0 = 128, and 128 / 255 is about 0.502. Without the last two digits alpha is 1.
      return static_cast<float>(HexDigit(text[1 + 2 * i]) * 16 + HexDigit(text[2 + 2 * i])) / 255.0f;
    };
    return {channel(0), channel(1), channel(2), text.size() == 9 ? channel(3) : 1.0f};
  }
  if (!NumberList(v, 3, 4)) FailAt(path, expected + Describe(v));
  // List channels are fractions, so [255, 128, 0] is refused here instead of being scaled.
  for (const Json& e : v)
    if (!(e.get<double>() >= 0 && e.get<double>() <= 1)) FailAt(path, expected + Describe(v));
  return {Coordinate(v, 0, path), Coordinate(v, 1, path), Coordinate(v, 2, path),
          v.size() == 4 ? Coordinate(v, 3, path) : 1.0f};
}

std::string FieldReader::ReferencePath(const Json& v, const FieldPath& path, std::string_view key,
                                       std::string_view example) const {
  const std::string expected = "expected {\"" + std::string(key) + "\": \"" + std::string(example) + "\"}, got ";
  // Exactly one entry is allowed, so begin() below is sure to be the value of the wanted key.
  if (!v.is_object() || v.size() != 1 || !v.contains(key) || !v.begin()->is_string())
    FailAt(path, expected + Describe(v));
  return v.begin()->get<std::string>();
}

SceneRef FieldReader::AsScene(const Json& v, const FieldPath& path) const {
  std::string scene = ReferencePath(v, path, "scene", "Assets/…/Name.scene");
  auto problem = engine::ScenePathProblem(scene);
  if (!problem) problem = context_->assets.PathProblem(scene);
  // The bundle spelling is checked as well, because the existence test below looks the scene up
  // under both paths. The later checks run only while no problem has been found, so the first one
  // is reported.
  if (!problem) problem = context_->assets.PathProblem("Bundles/" + scene);
  if (problem) FailAt(path, "the scene path `" + scene + "` is refused: " + *problem);
  // A scene of a downloadable bundle lives under Bundles/ until it is downloaded.
  if (!context_->assets.Exists(scene) && !context_->assets.Exists("Bundles/" + scene))
    FailAt(path, "the scene file `" + scene + "` does not exist (neither in the content nor in its bundles)");
  // The path is returned as authored, without "Bundles/", even when the file was found only there.
  return {std::move(scene)};
}

TemplateRef FieldReader::AsTemplate(const Json& v, const FieldPath& path) const {
  std::string file = ReferencePath(v, path, "template", "Assets/…/Name.template");
  // The path is checked before Exists is asked about it, so a refused path is reported as refused,
  // not as missing.
  if (auto problem = context_->assets.PathProblem(file)) FailAt(path, "the path `" + file + "` is refused: " + *problem);
  if (!file.ends_with(".template")) FailAt(path, "a template file's name ends with \".template\": `" + file + "`");
  if (!context_->assets.Exists(file)) FailAt(path, "the template file `" + file + "` does not exist");
  return {std::move(file)};
}

TextAsset FieldReader::AsText(const Json& v, const FieldPath& path) const {
  std::string file = ReferencePath(v, path, "text", "Assets/…/Name.txt");
  if (auto problem = context_->assets.PathProblem(file)) FailAt(path, "the path `" + file + "` is refused: " + *problem);
  if (!context_->assets.Exists(file)) FailAt(path, "the text file `" + file + "` does not exist");
  // Fetched before the return moves the path away, since the look-up still needs it.
  auto content = context_->assets.SharedText(file);
  return {std::move(file), std::move(content)};
}

AssetPath FieldReader::AsAssetPath(const Json& v, const FieldPath& path) const {
  if (!v.is_string()) FailAt(path, "expected a content path, got " + Describe(v));
  std::string file = v.get<std::string>();
  // Only the path is tested; unlike a scene, template or text reference, no Exists call follows,
  // so a missing file is not reported here.
  if (auto problem = context_->assets.PathProblem(file)) FailAt(path, "the path `" + file + "` is refused: " + *problem);
  return {std::move(file)};
}

PendingField FieldReader::AsPending(const Json& v, const FieldPath& path) const {
  // Keeps the value as JSON text along with its place, so it can be read later without the
  // document or the stack-held path.
  return {v.dump(), context_->file, *objectPath_, path.str()};
}

std::int64_t FieldReader::AsEnum(const Json& v, const FieldPath& path, const NameTable& names) const {
  // Builds the list of allowed values, as in "Additive (1), Single (0)", only when an error needs
  // it.
  auto allowed = [&] {
    std::string list;
    for (const auto& [name, value] : names)
      list += (list.empty() ? "" : ", ") + std::string(name) + " (" + std::to_string(value) + ")";
    return list;
  };
  if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    // Names must match exactly, including case.
    for (const auto& [name, value] : names)
      if (name == text) return value;
    FailAt(path, "unknown value `" + text + "`; the values are " + allowed());
  }
  if (v.is_number_integer()) {
    // Unsigned numbers are compared as unsigned, with a test that the table's value is not
    // negative. Without that test 18446744073709551615 would equal an entry numbered -1 after the
    // cast.
    for (const auto& [name, value] : names)
      if (v.is_number_unsigned() ? v.get<std::uint64_t>() == static_cast<std::uint64_t>(value) && value >= 0
                                 : v.get<std::int64_t>() == value)
        return value;
    FailAt(path, "no value is numbered " + Describe(v) + "; the values are " + allowed());
  }
  FailAt(path, "expected a value name or number, got " + Describe(v) + "; the values are " + allowed());
}

void FieldReader::RecordReference(const Json& v, const FieldPath& path, const RecordType& expected,
                                  std::function<void(Record&)> assign) {
  // Null means no record: assign is not called, so the field keeps what it had.
  if (v.is_null()) return;
  LoadObserver* observer = context_->assets.observer();
  // Anything but a reference is a record written in place; where only one type fits, it may
  // leave its "type" out.
  if (v.is_object() && (v.contains("type") || !v.contains("asset"))) {
    // The record is made and handed over before its own fields are read, and the observer hears of
    // it before them too. Fill still runs before this returns, so an inline record is complete for
    // the caller, as the camera rig needs for its bounds.
    const FileContext::Made made = context_->Make(v, *objectPath_, &path, expected);
    assign(made.record);
    if (observer) observer->OnRecord(made.record, {context_->file, *objectPath_, path.str()});
    // The fields of an ImpliedScope are passed on here, so they reach records written in place but
    // not records named by reference.
    context_->Fill(made, v, *objectPath_, &path, impliedForInline_);
    return;
  }
  const std::string reference = ReferencePath(v, path, "asset", "Assets/…/Name.asset");
  // Splits the file from the id. "Assets/A.asset#door" names the record "door" in that file,
  // "#door" one in this file, and "Assets/A.asset" the file's top record.
  const std::size_t hash = reference.find('#');
  const std::string file = reference.substr(0, hash);
  const std::string id = hash == std::string::npos ? "" : reference.substr(hash + 1);
  if (hash != std::string::npos && id.empty()) FailAt(path, "the id after \"#\" is empty in `" + reference + "`");

  // Runs now or deferred, so it holds what it needs by value.
  auto bind = [context = context_->shared_from_this(), objectPath = *objectPath_, path = path.str(), expected, assign](Record& record) {
    // The record's real type is known only now that it has been found. It is tested before assign,
    // which may then treat the record as the expected type.
    if (!expected.matches(record)) {
      const TypeRegistry& registry = context->assets.registry();
      throw LoadError(context->file, objectPath, path,
                      "expected a " + registry.NameOf(expected.type) + ", got a " + registry.NameOf(typeid(record)));
    }
    assign(record);
    if (LoadObserver* observer = context->assets.observer()) observer->OnRecord(record, {context->file, objectPath, path});
  };

  // Starts with this file's ids and switches to the other file's below. The shared pointer keeps
  // the table alive until the deferred look-up has run.
  std::shared_ptr<IdTable> ids = context_->ids;
  std::string where = "this file";
  if (!file.empty()) {
    if (auto problem = context_->assets.PathProblem(file))
      FailAt(path, "the path `" + file + "` is refused: " + *problem);
    if (!file.ends_with(".asset")) FailAt(path, "a record file's name ends with \".asset\": `" + file + "`");
    if (!context_->assets.Exists(file)) FailAt(path, "dangling reference: the file `" + file + "` does not exist");
    Assets::Entry& entry = context_->assets.File(file);
    if (id.empty()) {
      // The top record exists from the moment its file started loading, even in a cycle.
      bind(*entry.top);
      return;
    }
    ids = entry.ids;
    where = "`" + file + "`";
  }
  // The id may be written further on in its file, or in a file still being read.
  context_->assets.Defer([context = context_->shared_from_this(), objectPath = *objectPath_, path = path.str(), ids, id, where, bind]() {
    // Looks in the shared table itself, not a copy, so ids added since the reference was read are
    // found. Only an id still missing now is an error.
    const auto it = ids->find(id);
    if (it == ids->end())
      throw LoadError(context->file, objectPath, path,
                      "dangling reference: " + where + " has no record with the id `" + id + "`");
    bind(*it->second);
  });
}

void FieldReader::ObjectReference(const Json& v, const FieldPath& path, std::type_index wanted,
                                  std::function<bool(engine::GameObject&)> bind) {
  // Tested before the file kind, so a null is accepted even in an .asset file, where a real object
  // reference is refused.
  if (v.is_null()) return;
  if (context_->kind == FileKind::Asset)
    FailAt(path, "records in .asset files cannot refer to scene objects (they outlive scenes)");
  const std::string target = ReferencePath(v, path, "object", "Root/Child");
  if (!context_->findObject) FailAt(path, "no scene object can be referred to here");
  // Objects may be written after the field that names them: resolved once the tree is built.
  context_->assets.Defer([context = context_->shared_from_this(), objectPath = *objectPath_, path = path.str(), target, wanted, bind]() {
    // The path is looked up in the tree of the file that holds the reference, through the context
    // the closure keeps alive.
    engine::GameObject* object = context->findObject(target);
    const std::string in = context->kind == FileKind::Template ? "this template" : "this scene";
    if (!object)
      throw LoadError(context->file, objectPath, path, "dangling reference: no object `" + target + "` in " + in);
    // bind returns false when the object lacks what the field wants. The wanted type serves only
    // to name it in the message; the test itself is in bind.
    if (!bind(*object))
      throw LoadError(context->file, objectPath, path,
                      "dangling reference: `" + target + "` has no " + context->assets.registry().NameOf(wanted));
  });
}

}  // namespace orvo::content
