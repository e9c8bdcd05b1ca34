#pragma once
// One screen of a terminal (a menu, a mini-game): it maps the inputs the terminal passes it to
// authored actions, and reports success or failure, on which the terminal runs the operation list
// authored for that screen.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/enum_names.h"
#include "content/method_call.h"
#include "content/record.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace orvo {

// The terminal's inputs.
enum class Input { Enter = 0, Esc = 1, Left = 2, Right = 3, Up = 4, Down = 5 };
std::span<const content::EnumName<Input>> InputNames();
std::string InputName(Input input);

class TerminalScreen : public engine::Component {
 public:
  // One input and the authored calls it makes.
  struct Input final : content::Record {
    orvo::Input input = orvo::Input::Enter;
    std::vector<const content::MethodCall*> callback;
  };

  explicit TerminalScreen(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "TerminalScreen"; }

  std::vector<const Input*> inputs;
  // While a key stays held, the keyboard sends its input again every frame (a paddle pushed for
  // as long as the arrow is down) instead of once.
  bool repeatHeldInputs = false;

  engine::Event<> onSuccess;
  engine::Event<> onFailure;

  // Runs the calls of the first entry for that input; with none, logs "No action for input
  // <name> declared in inputs for screen <class>".
  void InputPressed(orvo::Input input);
  void OnSuccessEvent() { onSuccess(); }
  void OnFailureEvent() { onFailure(); }

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo
