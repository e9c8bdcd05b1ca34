#pragma once
// A credential of the build (an API key, a project or app id, a tracker id). It holds its text for
// the one call that hands it to a service, and prints as "<redacted>" everywhere else: streams,
// fmt and the recorded calls of the stand-in services. It does not convert to a string, so it
// cannot end up in a log line, an analytics parameter or crash-report metadata by accident.
#include <ostream>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace orvo::online {

class Secret {
 public:
  static constexpr std::string_view REDACTED = "<redacted>";
  // How an empty secret prints, so that a build missing a key says so without showing any.
  static constexpr std::string_view NOT_SET = "<not set>";

  Secret() = default;
  explicit Secret(std::string value) : value_(std::move(value)) {}

  bool empty() const { return value_.empty(); }
  // The credential itself: only for handing it to the service that needs it.
  const std::string& Reveal() const { return value_; }
  // NOT_SET or REDACTED.
  std::string_view Printed() const { return empty() ? NOT_SET : REDACTED; }

  friend bool operator==(const Secret&, const Secret&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Secret& secret) { return out << secret.Printed(); }

 private:
  std::string value_;
};

}  // namespace orvo::online

template <>
struct fmt::formatter<orvo::online::Secret> : fmt::formatter<std::string_view> {
  template <class Context>
  auto format(const orvo::online::Secret& secret, Context& ctx) const {
    return fmt::formatter<std::string_view>::format(secret.Printed(), ctx);
  }
};
