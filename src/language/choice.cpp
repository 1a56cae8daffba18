// Which language the program speaks: the command line's choice over the locale variables.
#include <cctype>
#include <cstdlib>
#include <string>

#include "language/language.h"

namespace lang {

namespace {

constexpr std::string_view kOption = "--language";

bool Set(const char* variable) { return variable != nullptr && variable[0] != '\0'; }

std::string KnownCodes() {
  std::string codes;
  for (const Language* language : Languages()) {
    if (!codes.empty()) codes += ", ";
    codes += language->code;
  }
  return codes;
}

bool Known(std::string_view code) {
  for (const Language* language : Languages()) {
    if (language->code == code) return true;
  }
  return false;
}

// Locale names and language codes differ in case only by habit (pt_BR, pt-br).
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.empty() || a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

Arguments Refused(std::string message) { return {false, {}, std::move(message)}; }

}  // namespace

std::string_view CodeOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]: the language with its territory where the
  // program has that form of it (pt_BR: pt-BR), else the first form of the language it has
  // (pt_PT: pt-BR, de_AT: de).
  const size_t languageEnd = locale.find_first_of("_.@");
  const std::string_view language = locale.substr(0, languageEnd);
  std::string_view territory;
  if (languageEnd != std::string_view::npos && locale[languageEnd] == '_') {
    const std::string_view rest = locale.substr(languageEnd + 1);
    territory = rest.substr(0, rest.find_first_of(".@"));
  }
  const Language* sameLanguage = nullptr;
  for (const Language* candidate : Languages()) {
    const std::string_view code = candidate->code;
    const size_t dash = code.find('-');
    if (!SameLetters(code.substr(0, dash), language)) continue;
    const std::string_view region = dash == std::string_view::npos ? "" : code.substr(dash + 1);
    if (!territory.empty() && SameLetters(region, territory)) return code;
    if (sameLanguage == nullptr) sameLanguage = candidate;
  }
  return sameLanguage != nullptr ? sameLanguage->code : Languages().front()->code;
}

std::string_view CodeFromLocaleVariables(const char* lcAll, const char* lcMessages,
                                         const char* langVariable) {
  for (const char* variable : {lcAll, lcMessages, langVariable}) {
    if (Set(variable)) return CodeOfLocale(variable);
  }
  return "en";
}

std::string_view CodeFromEnvironment() {
  return CodeFromLocaleVariables(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                 std::getenv("LANG"));
}

Arguments ParseArguments(std::span<const char* const> arguments) {
  Arguments result;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    std::string_view value;
    if (argument == kOption) {
      if (i + 1 >= arguments.size()) return Refused("--language needs a language: " + KnownCodes());
      value = arguments[++i];
    } else if (argument.starts_with(kOption) && argument[kOption.size()] == '=') {
      value = argument.substr(kOption.size() + 1);
    } else {
      return Refused("unknown argument '" + std::string(argument) +
                     "'; the program takes only --language " + KnownCodes());
    }
    if (!Known(value)) {
      return Refused("no language '" + std::string(value) + "'; choose one of " + KnownCodes());
    }
    result.code = value;
  }
  return result;
}

Arguments ChooseLanguage(std::span<const char* const> arguments) {
  Arguments result = ParseArguments(arguments);
  if (!result.ok) return result;
  // A locale asking for a language the program lacks leaves it in English.
  (void)Select(result.code.empty() ? CodeFromEnvironment() : std::string_view(result.code));
  return result;
}

size_t LetterCount(std::string_view text) {
  size_t letters = 0;
  // Every byte but a continuation byte (10xxxxxx) starts a letter.
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++letters;
  }
  return letters;
}

}  // namespace lang
