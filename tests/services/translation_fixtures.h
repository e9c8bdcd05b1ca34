#pragma once
// The translation fixtures of tests/fixtures/translations, read as the settings would hand them over.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/references.h"

namespace orvo::test {

inline content::TextAsset TranslationFixture(const std::string& name) {
  const std::filesystem::path file = std::filesystem::path(ORVO_FIXTURES) / "translations" / name;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  auto text = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return content::TextAsset{"translations/" + name, std::move(text)};
}

}  // namespace orvo::test
