#pragma once
// A label's text as the translation service produced it, with the label it came from and the
// language of the table that translated it.
#include <cstddef>
#include <string>
#include <utility>

#include "platform/engine/application.h"

namespace orvo {

class TranslatedString {
 public:
  TranslatedString() = default;
  TranslatedString(std::string label, std::string translated, engine::SystemLanguage language)
      : label_(std::move(label)), translated_(std::move(translated)), language_(language) {}

  const std::string& Label() const { return label_; }
  const std::string& Translated() const { return translated_; }
  // Unknown when no table translated it.
  engine::SystemLanguage Language() const { return language_; }

  const std::string& ToString() const { return translated_; }
  // "<label>(<the first `length` characters of the text>...)", for logs.
  std::string ToStringDebug(std::size_t length) const;

  friend bool operator==(const TranslatedString&, const TranslatedString&) = default;

 private:
  std::string label_;
  std::string translated_;
  engine::SystemLanguage language_ = engine::SystemLanguage::Unknown;
};

}  // namespace orvo
