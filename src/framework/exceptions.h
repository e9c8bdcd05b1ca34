#pragma once
// The engine's error tree. Every failure is an exception with an English message.
// `OrvoEngineException` roots the errors of the game logic; the framework's own errors
// (`FrameworkException` and its siblings below) stand directly on std::runtime_error, apart from
// them, so a handler for game-logic faults never swallows a broken start-up or a corrupted save.
//
// The layers of the game throw these where their error is named here; otherwise a bad argument is
// std::invalid_argument, a developer's mistake std::logic_error, anything else std::runtime_error.
// (The platform parts and the content loader keep families of their own.)
//
// Inner errors travel the standard way: throw the outer error with std::throw_with_nested from
// the handler of the inner one, and the log facade prints each inner message on its own line. So
// an outer message says where the failure happened and leaves the inner text to the inner error.
#include <stdexcept>
#include <string>
#include <utility>

namespace orvo {

class OrvoEngineException : public std::runtime_error {
 public:
  explicit OrvoEngineException(const std::string& message) : std::runtime_error(message) {}
};

// Authoring checks (the records' Validate operations); the game never raises them at run time.
class ValidateException : public OrvoEngineException {
 public:
  using OrvoEngineException::OrvoEngineException;
};
class FixReactionException : public ValidateException {
 public:
  using ValidateException::ValidateException;
};
class RememberStateNeededException : public ValidateException {
 public:
  using ValidateException::ValidateException;
};
class SceneNameWasChangedAndNotAppliedToSceneWithTypeException : public ValidateException {
 public:
  SceneNameWasChangedAndNotAppliedToSceneWithTypeException(std::string previousPath, std::string currentPath)
      : ValidateException("Scene name was changed `" + previousPath + "` to `" + currentPath +
                          "` and not applied to scene with name. Go to this chapter and click 'Update Scene names'."),
        previousPath_(std::move(previousPath)),
        currentPath_(std::move(currentPath)) {}
  const std::string& previousPath() const { return previousPath_; }
  const std::string& currentPath() const { return currentPath_; }

 private:
  std::string previousPath_;
  std::string currentPath_;
};

// A rule of the game was broken by the content or the caller (an unknown item, a full inventory).
class GameLogicException : public OrvoEngineException {
 public:
  using OrvoEngineException::OrvoEngineException;
};
class InventoryException : public GameLogicException {
 public:
  using GameLogicException::GameLogicException;
};
class DuplicateItemException : public InventoryException {
 public:
  explicit DuplicateItemException(std::string itemId)
      : InventoryException("Inventory already contains item " + itemId + ", will not add."),
        itemId_(std::move(itemId)) {}
  const std::string& itemId() const { return itemId_; }

 private:
  std::string itemId_;
};
class NoInventoryIndexException : public GameLogicException {
 public:
  using GameLogicException::GameLogicException;
};
class InventoryOverflowException : public GameLogicException {
 public:
  using GameLogicException::GameLogicException;
};

class CanNotFindSiblingException : public OrvoEngineException {
 public:
  using OrvoEngineException::OrvoEngineException;
};
// The reason it could not be found, when there is one, is its nested (inner) error.
class ItemNotFoundException : public OrvoEngineException {
 public:
  explicit ItemNotFoundException(std::string itemId)
      : OrvoEngineException("Item not found " + itemId + "."), itemId_(std::move(itemId)) {}
  const std::string& itemId() const { return itemId_; }

 private:
  std::string itemId_;
};
class NoCategoryException : public OrvoEngineException {
 public:
  using OrvoEngineException::OrvoEngineException;
};
class CurrentStoryNotFoundException : public OrvoEngineException {
 public:
  using OrvoEngineException::OrvoEngineException;
};

// The framework's own errors.
class FrameworkException : public std::runtime_error {
 public:
  explicit FrameworkException(const std::string& message) : std::runtime_error(message) {}
};
class GameStateException : public FrameworkException {
 public:
  using FrameworkException::FrameworkException;
};
class NotLoadedException : public GameStateException {
 public:
  using GameStateException::GameStateException;
};

class TranslationException : public std::runtime_error {
 public:
  explicit TranslationException(const std::string& message) : std::runtime_error(message) {}
};
class LabelNotFoundException : public TranslationException {
 public:
  explicit LabelNotFoundException(std::string label)
      : TranslationException("Label not found " + label), label_(std::move(label)) {}
  const std::string& label() const { return label_; }

 private:
  std::string label_;
};

// Keeps the save text that failed to load, so it can be reported or kept aside.
class CorruptedSaveGameException : public std::runtime_error {
 public:
  CorruptedSaveGameException(const std::string& message, std::string fileContents)
      : std::runtime_error(message), fileContents_(std::move(fileContents)) {}
  const std::string& fileContents() const { return fileContents_; }

 private:
  std::string fileContents_;
};

class TerminateReactionException : public std::runtime_error {
 public:
  explicit TerminateReactionException(const std::string& message = "") : std::runtime_error(message) {}
};
class TerminatePromiseException : public std::runtime_error {
 public:
  explicit TerminatePromiseException(const std::string& message = "") : std::runtime_error(message) {}
};
class DeprecatedException : public std::runtime_error {
 public:
  explicit DeprecatedException(const std::string& message = "") : std::runtime_error(message) {}
};
// Something was used before it was set up. It has no message of its own; a caller may add one.
class NotInitializedException : public std::runtime_error {
 public:
  explicit NotInitializedException(const std::string& message = "") : std::runtime_error(message) {}
};
class NoActivePlayableScenesException : public std::runtime_error {
 public:
  explicit NoActivePlayableScenesException(const std::string& message = "") : std::runtime_error(message) {}
};

}  // namespace orvo
