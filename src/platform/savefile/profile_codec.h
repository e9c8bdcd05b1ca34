#pragma once
// The bytes of a save profile:
//
//   orvo-save 1 <body length in bytes> <XXH3-64 of the body, 16 lowercase hex digits>\n
//   <body>
//
// The body is one JSON object, written without blanks and followed by a newline: each key of the
// profile, in file order, to an object of its record's names and texts, in record order:
//
//   {"1":{"version":"3","storyBundleId":"1"},"global":{"version":"3","currentStoryBundleId":"1"}}
//
// The header lets a reader tell a foreign file, a file of another format version, a torn write
// (body shorter than announced) and flipped bits (checksum) apart before it trusts any record.
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/savefile/ordered_map.h"

namespace orvo::savefile {

inline constexpr int kProfileFormatVersion = 1;

// Why bytes are not a profile this build can read; the text completes "the profile ...".
class ProfileDecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws std::invalid_argument naming the record and entry when a key, name or text is not UTF-8.
std::string EncodeProfile(const ProfileRecords& records);

// Puts the header before a body, whatever the body holds (tests build damaged profiles with it).
std::string FrameProfile(std::string_view body);

// Throws ProfileDecodeError.
ProfileRecords DecodeProfile(std::string_view bytes);

}  // namespace orvo::savefile
