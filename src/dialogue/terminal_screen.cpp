/*
 * Finds the authored entry for an input and runs its calls, or logs that there is none.
 */
#include "dialogue/terminal_screen.h"

#include "platform/log/log.h"

namespace orvo {

namespace {
constexpr content::EnumName<Input> kInputNames[] = {
    {"Enter", Input::Enter}, {"Esc", Input::Esc},   {"Left", Input::Left},
    {"Right", Input::Right}, {"Up", Input::Up},     {"Down", Input::Down},
};
}  // namespace

std::span<const content::EnumName<Input>> InputNames() { return kInputNames; }

std::string InputName(Input input) { return content::EnumText(InputNames(), input); }

// Inside this class plain Input means the nested record, so the enumeration needs its namespace.
// Null entries are skipped, and a second entry for the same input is never reached.
void TerminalScreen::InputPressed(orvo::Input input) {
  for (const Input* entry : inputs) {
    if (!entry || entry->input != input) continue;
    content::InvokeAll(entry->callback);
    return;
  }
  log::Info("No action for input " + InputName(input) + " declared in inputs for screen " +
                   std::string(TypeName()));
}

}  // namespace orvo
