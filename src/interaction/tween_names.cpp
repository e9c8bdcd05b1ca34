/*
 * Keeps the content names of eases, loop types and path types in three tables and serves each
 * table in two ways: as a span of name and value pairs, and as a lookup from a value to its text.
 * Each lookup goes through the span function of its own table, so both uses read the same rows.
 * The tables have static storage, so a returned span stays valid for the whole run.
 */
#include "interaction/tween_names.h"

namespace orvo {

namespace {

using tween::Ease;

// The strings are what content is written with, so changing one breaks content that uses the old
// name. A new ease needs a row here before content can name it.
constexpr content::EnumName<Ease> kEaseNames[] = {
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},         {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},       {"OutQuart", Ease::OutQuart},       {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},         {"OutExpo", Ease::OutExpo},         {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},         {"InOutBack", Ease::InOutBack},
    {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},     {"OutBounce", Ease::OutBounce},     {"InOutBounce", Ease::InOutBounce},
};

constexpr content::EnumName<tween::LoopType> kLoopTypeNames[] = {{"Restart", tween::LoopType::Restart},
                                                                 {"Yoyo", tween::LoopType::Yoyo},
                                                                 {"Incremental", tween::LoopType::Incremental}};

// "Linear" is also an ease name; the tables are typed by their enumeration, so the two cannot be
// confused.
constexpr content::EnumName<tween::PathType> kPathTypeNames[] = {{"Linear", tween::PathType::Linear},
                                                                 {"CatmullRom", tween::PathType::CatmullRom}};

}  // namespace

// Points into the table itself, without a copy.
std::span<const content::EnumName<Ease>> TweenEaseNames() { return kEaseNames; }
// Ease::InOutQuad, for example, gives "InOutQuad".
std::string TweenEaseName(Ease value) { return content::EnumText(TweenEaseNames(), value); }
std::span<const content::EnumName<tween::LoopType>> LoopTypeNames() { return kLoopTypeNames; }
std::string LoopTypeName(tween::LoopType value) { return content::EnumText(LoopTypeNames(), value); }
std::span<const content::EnumName<tween::PathType>> PathTypeNames() { return kPathTypeNames; }
std::string PathTypeName(tween::PathType value) { return content::EnumText(PathTypeNames(), value); }

}  // namespace orvo
