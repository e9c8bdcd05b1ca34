#pragma once
// The engine's own authored settings record, "Framework Settings" in the built-in resources: its
// translation table and the conversation window templates.
#include <string_view>

#include "content/record.h"
#include "content/references.h"

namespace orvo {

class FrameworkSettings : public content::Record {
 public:
  static constexpr std::string_view RESOURCE_NAME = "Framework Settings";

  // As GameSettings::Instance(), by RESOURCE_NAME.
  static const FrameworkSettings* Instance();
  // A missing resource throws FrameworkException
  // "Resource `Framework Settings` is missing from the built-in resources.".
  static const FrameworkSettings& InstanceOrThrow();
  static void ResetInstanceForTests();

  // The engine's labels: the first table merged into the translation file.
  content::TextAsset frameworkTranslationFile;
  content::TemplateRef regularConversation;
  content::TemplateRef largeTemplateConversation;
};

}  // namespace orvo
