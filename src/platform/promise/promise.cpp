/*
 * Holds the parts of promises that need no template: the process-wide list of unhandled-rejection
 * handlers and the errors raised for misuse. The templates in the header call
 * ReportUnhandledRejection when a rejection finds nobody to take it, and that runs the registered
 * handlers in turn. The list has no lock, in keeping with the single game thread.
 */
#include "platform/promise/promise.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"

namespace orvo {

namespace {

struct RejectionHandlers {
  // Ids start at 1 and are not reused after a removal, so a default HandlerId, whose value is 0,
  // matches no entry.
  std::uint64_t nextId = 1;
  std::vector<std::pair<Promises::HandlerId, Promises::RejectionHandler>> handlers;
};

// The one process-wide hook list the game owns.
RejectionHandlers& Handlers() {
  // Built on first use, so a handler can be added even while other globals are still being
  // initialised.
  static RejectionHandlers handlers;
  return handlers;
}

// Rethrowing is how the type behind the pointer is found out. The pointer must not be null.
std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return log::DescribeException(e);
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

std::string_view PromiseStateName(PromiseState state) {
  switch (state) {
    case PromiseState::Pending: return "Pending";
    case PromiseState::Resolved: return "Resolved";
    case PromiseState::Rejected: return "Rejected";
  }
  return "Unknown";
}

Promises::HandlerId Promises::AddUnhandledRejectionHandler(RejectionHandler handler) {
  if (!handler) throw std::invalid_argument("An unhandled-rejection handler must be callable");
  RejectionHandlers& all = Handlers();
  const HandlerId id{all.nextId++};
  all.handlers.emplace_back(id, std::move(handler));
  return id;
}

bool Promises::RemoveUnhandledRejectionHandler(HandlerId id) {
  auto& handlers = Handlers().handlers;
  const auto found = std::find_if(handlers.begin(), handlers.end(),
                                  [id](const auto& entry) { return entry.first == id; });
  if (found == handlers.end()) return false;
  handlers.erase(found);
  return true;
}

void Promises::ReportUnhandledRejection(const std::exception_ptr& error) {
  // A copy, so that a handler may add or remove handlers while the report is going on.
  const auto handlers = Handlers().handlers;
  // Because this walks the copy, a handler removed during the report still gets this error, and
  // one added waits for the next.
  for (const auto& [id, handler] : handlers) {
    try {
      handler(error);
    } catch (...) {
      log::ErrorF("Unhandled-rejection handler {} threw: {}", id.value, Describe(std::current_exception()));
    }
  }
}

namespace detail {

void ThrowAlreadySettled(std::string_view verb, std::string_view participle, PromiseState state) {
  throw std::logic_error("Attempt to " + std::string(verb) + " a promise that is already in state: " +
                         std::string(PromiseStateName(state)) + ", a promise can only be " +
                         std::string(participle) + " when it is still in state: Pending");
}

void ThrowNullRejection() {
  throw std::logic_error("Attempt to reject a promise with a null exception, a promise can only be "
                         "rejected with an error");
}

void ThrowValueNotReady(PromiseState state) {
  throw std::logic_error("Attempt to read the value of a promise in state: " +
                         std::string(PromiseStateName(state)) +
                         ", a value exists only in state: Resolved");
}

// Returned rather than thrown, because SettleFrom rejects the waiting promise with it.
std::exception_ptr SelfFollowError() {
  return std::make_exception_ptr(
      std::logic_error("A promise's continuation returned that same promise, it would never settle"));
}

void ThrowEmptyRace() {
  throw std::invalid_argument("Race needs at least one promise, an empty race would never settle");
}

}  // namespace detail

}  // namespace orvo
