/*
 * Hashes registered parts of the state into one number and lists their names and summaries. Sorted
 * puts the parts in name order first, so the order in which differently named parts were added
 * doesn't matter. A part may lack a hash or a summary function.
 */
#include "platform/engine/state_hash.h"

#include <algorithm>

#include <fmt/format.h>

namespace orvo::engine {

void StateHasher::Bytes(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash_ ^= bytes[i];
    hash_ *= 1099511628211ull;
  }
}

void StateHasher::Add(std::string_view text) {
  // The length goes in first to keep neighbours apart: "ab", "c" feeds 2ab1c, while "a", "bc"
  // feeds 1a2bc.
  Add(static_cast<std::int64_t>(text.size()));
  Bytes(text.data(), text.size());
}

void StateHasher::Add(std::int64_t number) {
  // Little-endian whatever the machine, so a hash is the same everywhere.
  unsigned char bytes[8];
  // 258 gives the bytes 2, 1 and six zeros; -1 gives eight bytes of 255.
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(number) >> (8 * i));
  Bytes(bytes, sizeof bytes);
}

SubscriptionId StateParts::Add(Part part) {
  parts_.emplace_back(++lastId_, std::move(part));
  return lastId_;
}

void StateParts::Remove(SubscriptionId id) {
  parts_.erase(std::remove_if(parts_.begin(), parts_.end(), [id](const auto& p) { return p.first == id; }),
               parts_.end());
}

std::vector<std::pair<SubscriptionId, StateParts::Part>> StateParts::Sorted() const {
  auto sorted = parts_;
  // Stable, so parts that share a name keep the order they were added in.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second.name < b.second.name; });
  return sorted;
}

std::uint64_t StateParts::Hash() const {
  StateHasher hasher;
  for (const auto& [id, part] : Sorted()) {
    // The name enters the hash even when the part has no hash function.
    hasher.Add(part.name);
    if (part.hash) part.hash(hasher);
  }
  return hasher.value();
}

std::vector<std::pair<std::string, std::string>> StateParts::Summaries() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [id, part] : Sorted())
    if (part.summary) out.emplace_back(part.name, part.summary());
  return out;
}

std::vector<std::string> StateParts::Names() const {
  std::vector<std::string> out;
  for (const auto& [id, part] : Sorted()) out.push_back(part.name);
  return out;
}

// Padded to 16 digits: 255 gives 00000000000000ff.
std::string StateParts::Hex(std::uint64_t hash) { return fmt::format("{:016x}", hash); }

}  // namespace orvo::engine
