#pragma once
// What authoring tools collect labels through: something that carries one label, and something
// that lists such things (the translate views, items, conversation lines).
#include <string>
#include <vector>

namespace orvo {

class ITranslatableElement {
 public:
  virtual ~ITranslatableElement() = default;
  virtual std::string Label() const = 0;
  virtual void SetLabel(std::string label) = 0;
  virtual bool IsNull() const = 0;
};

class ITranslateMe {
 public:
  virtual ~ITranslateMe() = default;
  virtual std::vector<ITranslatableElement*> translatableElements() = 0;
  virtual std::string Name() const = 0;
};

}  // namespace orvo
