/*
 * Turns mangled names into readable ones through the C++ ABI's demangler, and strips qualifiers in
 * one left-to-right pass without parsing templates.
 */
#include "platform/mediation/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace orvo::mediation {

std::string Demangle(const char* mangled) {
  int status = 0;
  // The demangler returns a buffer from malloc, hence std::free as the deleter.
  const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                              &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

std::string WithoutNamespaces(std::string_view name) {
  static constexpr std::string_view anonymous = "(anonymous namespace)::";
  std::string out;
  out.reserve(name.size());
  // Start of the identifier being copied; a "::" after it drops it again.
  std::size_t segment = 0;
  for (std::size_t i = 0; i < name.size();) {
    if (name.substr(i, anonymous.size()) == anonymous) {
      i += anonymous.size();
      continue;
    }
    if (name.substr(i, 2) == "::") {
      // In "a::Box<b::Item>" the first "::" drops "a"; the "<" then moves segment to 4, so the
      // second drops only "b".
      out.resize(segment);
      i += 2;
      continue;
    }
    const char c = name[i];
    out += c;
    ++i;
    const bool identifier = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!identifier) segment = out.size();
  }
  return out;
}

}  // namespace orvo::mediation
