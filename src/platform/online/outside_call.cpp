#include "platform/online/outside_call.h"

namespace orvo::online {

namespace {

std::string Joined(const Parameters& parameters) {
  std::string text;
  for (const auto& [name, value] : parameters) {
    // Empty only before the first entry, since each entry adds at least its punctuation.
    if (!text.empty()) text += ", ";
    text += name;
    text += ": `" + ParameterText(value) + "`";
  }
  return text;
}

}  // namespace

std::string DescribeCall(const OutsideCall& call) {
  std::string text = call.operation + "(" + Joined(call.arguments) + ")";
  // A LogEvent named win with level 3 reads LogEvent(name: `win`) {level: `3`}.
  if (!call.parameters.empty()) text += " {" + Joined(call.parameters) + "}";
  return text;
}

std::vector<std::string> CallRecorder::operations() const {
  std::vector<std::string> names;
  for (const OutsideCall& call : calls_) names.push_back(call.operation);
  return names;
}

std::vector<std::string> CallRecorder::Described() const {
  std::vector<std::string> lines;
  for (const OutsideCall& call : calls_) lines.push_back(DescribeCall(call));
  return lines;
}

void CallRecorder::Record(std::string operation, Parameters arguments, Parameters parameters) {
  // Appended before the throw, so a failed call still shows in calls().
  calls_.push_back({std::move(operation), std::move(arguments), std::move(parameters)});
  if (!failure_.empty()) throw OutsideServiceError(failure_);
}

}  // namespace orvo::online
