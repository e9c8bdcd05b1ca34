#pragma once
// Reads the fields of one component or record from its JSON object. A registration's reader
// function names each field it knows; whatever key the object holds that no call named is an
// "unknown field" error once the reader returns (besides "type", and "id" on records).
//
//   Read(name, field)      leaves the field's default when the key is absent;
//   Required(name, field)  makes an absent key an error;
//   Read(name, field, Implied{key, value})  as Read, and the records written inline in the field
//                          may leave `key` out: it then reads as `value` (an operation's
//                          operationType from the list it stands in). Writing another value is a
//                          content problem (see Warn).
//
// Field types: bool, integers, float/double, std::string, engine::Vector2/Vector3/Color,
// SceneRef, TemplateRef, TextAsset, AssetPath, PendingField, std::optional<T>, std::vector<T>, pointers to
// records (an inline record {"type": …} or a reference {"asset": "…"}), engine::GameObject* and
// pointers or handles to components ({"object": "Room/Lamp1"}). Enumerations go through ReadEnum
// with the table of their names.
//
// References to other records by id and to scene objects are resolved once the whole file (and
// every file it pulled in) has been read, so they may point forward; until then the field keeps
// its address in mind. A reader therefore reads straight into the field it keeps, never into a
// local it copies afterwards.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "content/enum_names.h"
#include "content/field_path.h"
#include "content/load_observer.h"
#include "content/record.h"
#include "content/references.h"
#include "platform/engine/engine_object.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace orvo::content {

using Json = nlohmann::ordered_json;

struct FileContext;
class Assets;
class SceneLoader;
struct Game;

// A field whose type belongs to a part of the game that is not built yet. It keeps the value as it
// was authored (compact JSON text, key order kept) and where it came from, so such content loads
// and loses nothing; the part that builds the type gives the field its real type instead. Inline
// records inside the value are not made, so nothing can refer to their ids yet.
struct PendingField {
  std::string json;        // empty when the key was absent
  std::string file;        // content-relative
  std::string objectPath;  // the scene object or record type, as in load errors
  std::string field;       // "chapters[0].hints"
  bool empty() const { return json.empty(); }
};

template <class E>
using EnumNames = std::initializer_list<EnumName<E>>;

// A field that the records written inline in another field take when they leave it out.
struct Implied {
  std::string_view key;
  std::string_view value;  // a name, as the field is written ("OnClick")
};

// JSON text of plain values, for the defaults the type reference shows.
std::string JsonNumberText(double value);
std::string JsonIntegerText(std::int64_t value);
std::string JsonUnsignedText(std::uint64_t value);
std::string JsonStringText(std::string_view text);
std::string JsonReferenceText(std::string_view key, std::string_view path);  // null when path is empty

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<engine::Handle<T>> : std::true_type {
  using Target = T;
};

template <class T>
concept RecordPointer = std::is_pointer_v<T> && std::is_base_of_v<Record, std::remove_cv_t<std::remove_pointer_t<T>>>;
template <class T>
concept ObjectPointer =
    std::is_pointer_v<T> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, engine::GameObject>;
template <class T>
concept ComponentPointer =
    std::is_pointer_v<T> && std::is_base_of_v<engine::Component, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <class F>
struct EnumOf {
  using type = F;
};
template <class E>
struct EnumOf<std::optional<E>> {
  using type = E;
};
template <class E, class A>
struct EnumOf<std::vector<E, A>> {
  using type = E;
};

template <class>
inline constexpr bool kUnsupported = false;

template <class T>
FieldShape ShapeOf() {
  using K = FieldShape::Kind;
  FieldShape shape;
  if constexpr (std::is_same_v<T, bool>) {
    shape.kind = K::Boolean;
  } else if constexpr (std::is_integral_v<T>) {
    shape.kind = K::Integer;
    shape.min = static_cast<std::int64_t>(std::numeric_limits<T>::min());
    shape.max = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
  } else if constexpr (std::is_floating_point_v<T>) {
    shape.kind = K::Number;
  } else if constexpr (std::is_same_v<T, std::string>) {
    shape.kind = K::Text;
  } else if constexpr (std::is_same_v<T, engine::Vector2>) {
    shape.kind = K::Vector2;
  } else if constexpr (std::is_same_v<T, engine::Vector3>) {
    shape.kind = K::Vector3;
  } else if constexpr (std::is_same_v<T, engine::Color>) {
    shape.kind = K::Colour;
  } else if constexpr (std::is_same_v<T, SceneRef>) {
    shape.kind = K::Scene;
  } else if constexpr (std::is_same_v<T, TemplateRef>) {
    shape.kind = K::Template;
  } else if constexpr (std::is_same_v<T, TextAsset>) {
    shape.kind = K::TextFile;
  } else if constexpr (std::is_same_v<T, AssetPath>) {
    shape.kind = K::Path;
  } else if constexpr (IsOptional<T>::value) {
    shape.kind = K::Optional;
    shape.element = std::make_shared<const FieldShape>(ShapeOf<typename T::value_type>());
  } else if constexpr (IsVector<T>::value) {
    shape.kind = K::List;
    shape.element = std::make_shared<const FieldShape>(ShapeOf<typename T::value_type>());
  } else if constexpr (RecordPointer<T>) {
    shape.kind = K::Record;
    shape.record = RecordType::Of<std::remove_cv_t<std::remove_pointer_t<T>>>();
  } else if constexpr (ObjectPointer<T>) {
    shape.kind = K::Object;
  } else if constexpr (ComponentPointer<T>) {
    shape.kind = K::Component;
    shape.component = typeid(std::remove_cv_t<std::remove_pointer_t<T>>);
  } else if constexpr (IsHandle<T>::value) {
    using C = typename IsHandle<T>::Target;
    shape.kind = std::is_same_v<C, engine::GameObject> ? K::Object : K::Component;
    if constexpr (!std::is_same_v<C, engine::GameObject>) shape.component = typeid(C);
  }
  return shape;
}

template <class T>
std::string DefaultText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    return JsonIntegerText(value);
  } else if constexpr (std::is_integral_v<T>) {
    return JsonUnsignedText(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return JsonNumberText(static_cast<double>(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return JsonStringText(value);
  } else if constexpr (std::is_same_v<T, engine::Vector2>) {
    return "[" + JsonNumberText(value.x) + ", " + JsonNumberText(value.y) + "]";
  } else if constexpr (std::is_same_v<T, engine::Vector3>) {
    return "[" + JsonNumberText(value.x) + ", " + JsonNumberText(value.y) + ", " + JsonNumberText(value.z) + "]";
  } else if constexpr (std::is_same_v<T, engine::Color>) {
    return "[" + JsonNumberText(value.r) + ", " + JsonNumberText(value.g) + ", " + JsonNumberText(value.b) + ", " +
           JsonNumberText(value.a) + "]";
  } else if constexpr (std::is_same_v<T, SceneRef>) {
    return JsonReferenceText("scene", value.path);
  } else if constexpr (std::is_same_v<T, TemplateRef>) {
    return JsonReferenceText("template", value.path);
  } else if constexpr (std::is_same_v<T, TextAsset>) {
    return JsonReferenceText("text", value.path);
  } else if constexpr (std::is_same_v<T, AssetPath>) {
    return value.empty() ? "null" : JsonStringText(value.path);
  } else if constexpr (std::is_same_v<T, PendingField>) {
    return "null";
  } else if constexpr (IsOptional<T>::value) {
    return value ? DefaultText(*value) : "null";
  } else if constexpr (IsVector<T>::value) {
    std::string out = "[";
    for (const auto& element : value) out += (out.size() > 1 ? ", " : "") + DefaultText(static_cast<typename T::value_type>(element));
    return out + "]";
  } else {
    // Records, objects and components: nothing by default.
    return "null";
  }
}
}  // namespace detail

class FieldReader {
 public:
  FieldReader(const FieldReader&) = delete;
  FieldReader& operator=(const FieldReader&) = delete;

  template <class T>
  void Read(std::string_view name, T& field) {
    const Json* value = Take(name);
    if (Observing()) Note(name, detail::ShapeOf<T>(), detail::DefaultText(field), false, value);
    if (value) Value(*value, Key(name), field);
  }
  template <class T>
  void Read(std::string_view name, T& field, Implied implied) {
    // Only a field that is written holds records to imply anything to; most lists are left out.
    if (!Has(name)) {
      Read(name, field);
      return;
    }
    const ImpliedScope scope(*this, implied);
    Read(name, field);
  }
  template <class T>
  void Required(std::string_view name, T& field) {
    const Json& value = TakeRequired(name);
    if (Observing()) Note(name, detail::ShapeOf<T>(), detail::DefaultText(field), true, &value);
    Value(value, Key(name), field);
  }

  // An enumeration (or an optional or a list of one), by name or by number.
  template <class F>
  void ReadEnum(std::string_view name, F& field,
                std::type_identity_t<EnumNames<typename detail::EnumOf<F>::type>> names) {
    Enum(name, field, Table(names), false);
  }
  template <class F>
  void RequiredEnum(std::string_view name, F& field,
                    std::type_identity_t<EnumNames<typename detail::EnumOf<F>::type>> names) {
    Enum(name, field, Table(names), true);
  }
  // The same with the enumeration's own name table.
  template <class F>
  void ReadEnum(std::string_view name, F& field,
                std::span<const EnumName<typename detail::EnumOf<F>::type>> names) {
    Enum(name, field, Table(names), false);
  }

  // A content problem at one of this object's fields: the value loads as written, but is most
  // likely a mistake. The content check reports it; a game logs it as a warning.
  void Warn(std::string_view name, std::string problem) const;
  // A number that should not be below `min` (a negative delay, duration, speed or capacity): a
  // content problem (see Warn) when it is.
  template <class N>
  void ExpectAtLeast(std::string_view name, N value, N min, std::string_view what) const {
    if (!(value >= min))
      Warn(name, std::string(what) + " cannot be less than " + detail::DefaultText(min) + ", got " +
                     detail::DefaultText(value));
  }

  // Whether the object holds this key (it still has to be read to count as known).
  bool Has(std::string_view name) const;
  // A load error at one of this object's fields, for checks a reader makes itself.
  [[noreturn]] void Fail(std::string_view name, std::string problem) const;
  // For checks that look at the records the fields point to: `check` runs once every reference of
  // the load is resolved, and reports through its argument, which fails as Fail does.
  using LaterFail = std::function<void(std::string_view name, std::string problem)>;
  void CheckLater(std::function<void(const LaterFail& fail)> check);

  const std::string& file() const;
  const std::string& objectPath() const { return *objectPath_; }
  std::string_view typeName() const { return typeName_; }

  ~FieldReader();

 private:
  friend struct FileContext;
  friend class SceneLoader;
  friend struct Game;

  // Keys a reader never has to name.
  enum class Keys { All, ExceptType, ExceptTypeAndId };
  using NameTable = std::vector<std::pair<std::string_view, std::int64_t>>;

  // The object path and the type name must outlive the reader, and so must `base`: the field the
  // object sits at in the reader that holds it (null for a file's top or an object of a scene).
  // The file's context must outlive the reader; it is always owned by a shared_ptr, of which what
  // resolves later keeps a share.
  FieldReader(const Json& object, FileContext& context, const std::string& objectPath, const FieldPath* base,
              std::string_view typeName, Keys keys, std::shared_ptr<const Json> implied = nullptr);

  // Makes `implied` the fields of the records written inline while it lasts.
  class ImpliedScope {
   public:
    ImpliedScope(FieldReader& reader, Implied implied);
    ~ImpliedScope();
    ImpliedScope(const ImpliedScope&) = delete;
    ImpliedScope& operator=(const ImpliedScope&) = delete;

   private:
    FieldReader& reader_;
    std::shared_ptr<const Json> before_;
  };

  bool Observing() const;
  void Note(std::string_view name, const FieldShape& shape, const std::string& defaultText, bool required,
            const Json* value) const;
  static std::string EnumText(std::int64_t value, const NameTable& names);
  // An enumeration written where the holder implies another value.
  void CheckImplied(std::string_view name, const Json& written, const NameTable& names) const;

  template <class F>
  void Enum(std::string_view name, F& field, const NameTable& names, bool required) {
    const Json* value = required ? &TakeRequired(name) : Take(name);
    if (Observing()) {
      FieldShape shape = EnumShape<F>(names);
      std::string defaultText = "null";
      if constexpr (std::is_enum_v<F>) defaultText = JsonStringText(EnumText(static_cast<std::int64_t>(field), names));
      if constexpr (detail::IsVector<F>::value) defaultText = field.empty() ? "[]" : "null";
      Note(name, shape, defaultText, required, value);
    }
    if (!value) return;
    EnumField(*value, Key(name), field, names);
    CheckImplied(name, *value, names);
  }
  template <class F>
  static FieldShape EnumShape(const NameTable& names) {
    FieldShape shape;
    if constexpr (std::is_enum_v<F>) {
      shape.kind = FieldShape::Kind::Enumeration;
      for (const auto& [n, v] : names) shape.values.emplace_back(std::string(n), v);
    } else {
      shape.kind = detail::IsOptional<F>::value ? FieldShape::Kind::Optional : FieldShape::Kind::List;
      shape.element = std::make_shared<const FieldShape>(EnumShape<typename F::value_type>(names));
    }
    return shape;
  }
  // The object's path becomes known only once its name is read; it must outlive the reader too.
  void SetObjectPath(const std::string& objectPath) { objectPath_ = &objectPath; }
  // Reports the first key no call named.
  void Finish() const;

  const Json* Take(std::string_view name);
  const Json& TakeRequired(std::string_view name);
  // A field of this object.
  FieldPath Key(std::string_view name) const { return FieldPath(base_, name); }
  [[noreturn]] void FailAt(const FieldPath& path, std::string problem) const;

  template <class E>
  static NameTable Table(std::span<const EnumName<E>> names) {
    NameTable table;
    for (const auto& n : names) table.emplace_back(n.name, static_cast<std::int64_t>(n.value));
    return table;
  }
  template <class E>
  static NameTable Table(EnumNames<E> names) {
    NameTable table;
    for (const auto& n : names) table.emplace_back(n.name, static_cast<std::int64_t>(n.value));
    return table;
  }

  template <class F>
  void EnumField(const Json& v, const FieldPath& path, F& out, const NameTable& names) {
    if constexpr (std::is_enum_v<F>) {
      out = static_cast<F>(AsEnum(v, path, names));
    } else if constexpr (detail::IsOptional<F>::value) {
      if (IsNull(v)) {
        out.reset();
      } else {
        out.emplace();
        EnumField(v, path, *out, names);
      }
    } else if constexpr (detail::IsVector<F>::value) {
      const std::size_t n = AsArray(v, path);
      out.assign(n, {});
      for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<typename F::value_type>(AsEnum(Element(v, i), FieldPath(path, i), names));
    } else {
      static_assert(detail::kUnsupported<F>, "ReadEnum takes an enumeration, or an optional or vector of one");
    }
  }

  template <class T>
  void Value(const Json& v, const FieldPath& path, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
      out = AsBool(v, path);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      out = static_cast<T>(AsInteger(v, path, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_integral_v<T>) {
      out = static_cast<T>(AsUnsigned(v, path, std::numeric_limits<T>::max()));
    } else if constexpr (std::is_same_v<T, float>) {
      out = AsFloat(v, path);
    } else if constexpr (std::is_floating_point_v<T>) {
      out = static_cast<T>(AsNumber(v, path));
    } else if constexpr (std::is_same_v<T, std::string>) {
      out = AsString(v, path);
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
      out = AsVector2(v, path);
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
      out = AsVector3(v, path);
    } else if constexpr (std::is_same_v<T, engine::Color>) {
      out = AsColor(v, path);
    } else if constexpr (std::is_same_v<T, SceneRef>) {
      out = AsScene(v, path);
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
      out = AsTemplate(v, path);
    } else if constexpr (std::is_same_v<T, TextAsset>) {
      out = AsText(v, path);
    } else if constexpr (std::is_same_v<T, AssetPath>) {
      out = AsAssetPath(v, path);
    } else if constexpr (std::is_same_v<T, PendingField>) {
      out = AsPending(v, path);
    } else if constexpr (detail::IsOptional<T>::value) {
      if (IsNull(v)) {
        out.reset();
      } else {
        out.emplace();
        Value(v, path, *out);
      }
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
      const std::size_t n = AsArray(v, path);
      out.assign(n, false);
      for (std::size_t i = 0; i < n; ++i) out[i] = AsBool(Element(v, i), FieldPath(path, i));
    } else if constexpr (detail::IsVector<T>::value) {
      // Sized first: deferred references keep the elements' addresses.
      const std::size_t n = AsArray(v, path);
      out.clear();
      out.resize(n);
      for (std::size_t i = 0; i < n; ++i) Value(Element(v, i), FieldPath(path, i), out[i]);
    } else if constexpr (detail::RecordPointer<T>) {
      using R = std::remove_cv_t<std::remove_pointer_t<T>>;
      out = nullptr;
      // RecordReference checks the record against R before it assigns.
      RecordReference(v, path, RecordType::Of<R>(), [&out](Record& r) { out = static_cast<R*>(&r); });
    } else if constexpr (detail::ObjectPointer<T>) {
      out = nullptr;
      ObjectReference(v, path, typeid(engine::GameObject), [&out](engine::GameObject& o) {
        out = &o;
        return true;
      });
    } else if constexpr (detail::ComponentPointer<T>) {
      using C = std::remove_cv_t<std::remove_pointer_t<T>>;
      out = nullptr;
      ObjectReference(v, path, typeid(C), [&out](engine::GameObject& o) {
        out = o.GetComponent<C>();
        return out != nullptr;
      });
    } else if constexpr (detail::IsHandle<T>::value) {
      using C = typename detail::IsHandle<T>::Target;
      out = nullptr;
      if constexpr (std::is_same_v<C, engine::GameObject>) {
        ObjectReference(v, path, typeid(C), [&out](engine::GameObject& o) {
          out = engine::MakeHandle(o);
          return true;
        });
      } else {
        static_assert(std::is_base_of_v<engine::Component, C>, "handle fields hold objects or components");
        ObjectReference(v, path, typeid(C), [&out](engine::GameObject& o) {
          C* c = o.GetComponent<C>();
          if (c) out = engine::Handle<C>(c);
          return c != nullptr;
        });
      }
    } else if constexpr (std::is_enum_v<T>) {
      static_assert(detail::kUnsupported<T>, "read enumerations with ReadEnum, which knows their names");
    } else {
      static_assert(detail::kUnsupported<T>, "FieldReader cannot read this field type");
    }
  }

  bool IsNull(const Json& v) const;
  std::size_t AsArray(const Json& v, const FieldPath& path) const;
  const Json& Element(const Json& v, std::size_t i) const;
  bool AsBool(const Json& v, const FieldPath& path) const;
  std::int64_t AsInteger(const Json& v, const FieldPath& path, std::int64_t min, std::int64_t max) const;
  std::uint64_t AsUnsigned(const Json& v, const FieldPath& path, std::uint64_t max) const;
  double AsNumber(const Json& v, const FieldPath& path) const;
  // A number that fits a float; anything larger is an error rather than an infinity.
  float AsFloat(const Json& v, const FieldPath& path) const;
  // Element `i` of a list of numbers already checked, or 0 past its end.
  float Coordinate(const Json& v, std::size_t i, const FieldPath& path) const;
  std::string AsString(const Json& v, const FieldPath& path) const;
  engine::Vector2 AsVector2(const Json& v, const FieldPath& path) const;
  engine::Vector3 AsVector3(const Json& v, const FieldPath& path) const;
  engine::Color AsColor(const Json& v, const FieldPath& path) const;
  SceneRef AsScene(const Json& v, const FieldPath& path) const;
  TemplateRef AsTemplate(const Json& v, const FieldPath& path) const;
  TextAsset AsText(const Json& v, const FieldPath& path) const;
  AssetPath AsAssetPath(const Json& v, const FieldPath& path) const;
  PendingField AsPending(const Json& v, const FieldPath& path) const;
  std::int64_t AsEnum(const Json& v, const FieldPath& path, const NameTable& names) const;
  // `assign` may run later, once ids in files still being read are known.
  void RecordReference(const Json& v, const FieldPath& path, const RecordType& expected,
                       std::function<void(Record&)> assign);
  // `bind` runs once the tree is built; it returns false when the object lacks what the field
  // wants (`wanted`: the component type, or GameObject for the object itself).
  void ObjectReference(const Json& v, const FieldPath& path, std::type_index wanted,
                       std::function<bool(engine::GameObject&)> bind);
  // The one string a reference object {"<key>": "…"} holds.
  std::string ReferencePath(const Json& v, const FieldPath& path, std::string_view key,
                            std::string_view example) const;

  // Every name a call asked for, present or not, in call order, for the message of an unknown key.
  // Its storage comes from a pool of the thread and goes back to it, so that once a few objects
  // were read, reading a field allocates nothing.
  class AskedNames;

  const Json& object_;
  FileContext* context_;
  const std::string* objectPath_;
  const FieldPath* base_;
  std::string_view typeName_;
  Keys keys_;
  std::unique_ptr<AskedNames> asked_;
  // Fields this object takes when it leaves them out, and those of the inline records of the
  // field being read now.
  std::shared_ptr<const Json> implied_;
  std::shared_ptr<const Json> impliedForInline_;
};

}  // namespace orvo::content
