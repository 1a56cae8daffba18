// Which language the program starts in: the locale variables, and the command line over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "language/language.h"

namespace {

// Puts English back whatever a test selected, so the other tests see the program's default.
class LanguageChoice : public testing::Test {
 protected:
  void TearDown() override { lang::Select("en"); }
};

TEST_F(LanguageChoice, TheFirstSetLocaleVariableDecides) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    std::string_view code;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "en"},
      {nullptr, nullptr, "de_DE.UTF-8", "de"},
      {nullptr, nullptr, "de_AT", "de"},
      {nullptr, nullptr, "de", "de"},
      {nullptr, nullptr, "de@euro", "de"},
      {nullptr, nullptr, "es_ES.UTF-8", "es"},
      {nullptr, nullptr, "es_MX", "es"},
      {nullptr, nullptr, "en_GB.UTF-8", "en"},
      {nullptr, nullptr, "fr_FR.UTF-8", "en"},
      {nullptr, nullptr, "C.UTF-8", "en"},
      {nullptr, nullptr, "POSIX", "en"},
      // Only the language part counts: "deu" and "desk" are not German.
      {nullptr, nullptr, "deu", "en"},
      {nullptr, nullptr, "estonian", "en"},
      // LC_MESSAGES over LANG, LC_ALL over both.
      {nullptr, "es_ES.UTF-8", "de_DE.UTF-8", "es"},
      {"de_CH.UTF-8", "es_ES.UTF-8", "en_US.UTF-8", "de"},
      {"C", "es_ES.UTF-8", "de_DE.UTF-8", "en"},
      // An empty variable is as good as unset.
      {"", "", "es_AR.UTF-8", "es"},
      {"", "de_DE", "es_AR.UTF-8", "de"},
      {"", "", "", "en"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lang::CodeFromLocaleVariables(c.lcAll, c.lcMessages, c.lang), c.code)
        << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
        << (c.lang ? c.lang : "-");
  }
}

// Every listed language is reached from its own locale, its territory in either case, and a
// language's other territories reach its first form.
TEST_F(LanguageChoice, EveryListedLanguageHasItsLocale) {
  for (const lang::Language* language : lang::Languages()) {
    std::string locale(language->code);
    const size_t dash = locale.find('-');
    if (dash != std::string::npos) locale[dash] = '_';
    EXPECT_EQ(lang::CodeOfLocale(locale + ".UTF-8"), language->code) << locale;
    EXPECT_EQ(lang::CodeOfLocale(locale), language->code) << locale;
    const std::string primary = locale.substr(0, dash);
    const std::string_view other = lang::CodeOfLocale(primary + "_ZZ.UTF-8");
    EXPECT_EQ(other.substr(0, other.find('-')), primary) << primary;
  }
}

// The build names each language's data files by its tag (cmake/languages.cmake, web/assemble):
// the code in lower case without '-', none for English.
TEST_F(LanguageChoice, EveryLanguageNamesItsFilesByItsTag) {
  for (const lang::Language* language : lang::Languages()) {
    std::string tag;
    if (language->code != "en") {
      for (const char c : language->code) {
        if (c != '-') tag += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
    }
    std::string upper;
    for (const char c : tag)
      upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(language->soundFile, "zorb" + tag + ".rsc") << language->code;
    EXPECT_EQ(language->machinePicture, "zorb" + tag + ".pcx") << language->code;
    EXPECT_EQ(language->factTable, "ZORB" + upper + ".DBF") << language->code;
    EXPECT_EQ(language->factIndex, "ZORB" + upper + ".NTX") << language->code;
    EXPECT_EQ(language->factPosition, "ZFACT" + upper + ".DBF") << language->code;
  }
}

// A language's copy of a picture with words keeps within the library's 8-letter names.
TEST_F(LanguageChoice, PictureNamesKeepToEightLetters) {
  struct Case {
    const char* code;
    const char* picture;
    const char* name;
  };
  const Case cases[] = {
      {"en", "zbstop.pcx", "zbstop.pcx"},      {"de", "zorb.pcx", "zorbde.pcx"},
      {"de", "zbstop.pcx", "zbstopde.pcx"},    {"fi", "zbleave.pcx", "zbleavfi.pcx"},
      {"pt-BR", "zbstop.pcx", "zbstptbr.pcx"}, {"pt-BR", "zbleave.pcx", "zbleptbr.pcx"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(lang::Select(c.code));
    EXPECT_EQ(lang::PictureName(lang::Current(), c.picture), c.name) << c.code;
  }
  for (const lang::Language* language : lang::Languages()) {
    EXPECT_EQ(language->machinePicture, lang::PictureName(*language, "zorb.pcx"));
  }
}

TEST_F(LanguageChoice, SelectTakesOnlyTheProgramsLanguages) {
  for (const lang::Language* language : lang::Languages()) {
    EXPECT_TRUE(lang::Select(language->code));
    EXPECT_EQ(&lang::Current(), language);
  }
  const lang::Language& before = lang::Current();
  for (const char* code : {"fr", "", "EN", "de_DE", "english"}) {
    EXPECT_FALSE(lang::Select(code)) << code;
    EXPECT_EQ(&lang::Current(), &before) << code;
  }
  EXPECT_EQ(lang::Languages().front()->code, "en");
}

struct ArgumentCase {
  std::vector<const char*> arguments;
  bool ok;
  std::string code;     // when ok
  std::string inError;  // a part of the message when not
};

TEST_F(LanguageChoice, TheCommandLineNamesAKnownLanguageOrIsRefused) {
  const ArgumentCase cases[] = {
      {{}, true, "", ""},
      {{"--language", "en"}, true, "en", ""},
      {{"--language=en"}, true, "en", ""},
      {{"--language", "de", "--language=es"}, true, "es", ""},
      {{"--language"}, false, "", "needs a language"},
      {{"--language", "fr"}, false, "", "no language 'fr'"},
      {{"--language="}, false, "", "no language ''"},
      {{"--languages=en"}, false, "", "unknown argument '--languages=en'"},
      {{"-l", "en"}, false, "", "unknown argument '-l'"},
  };
  for (const ArgumentCase& c : cases) {
    const lang::Arguments parsed = lang::ParseArguments(c.arguments);
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_EQ(parsed.ok, c.ok) << shown;
    if (c.ok) {
      EXPECT_EQ(parsed.code, c.code) << shown;
    } else {
      EXPECT_NE(parsed.error.find(c.inError), std::string::npos) << parsed.error;
      // Every refusal names the languages there are.
      EXPECT_NE(parsed.error.find("en"), std::string::npos) << parsed.error;
    }
  }
}

// Sets one environment variable for its lifetime and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    if (old != nullptr) old_ = old;
    had_ = old != nullptr;
    if (value != nullptr) setenv(name, value, 1);
    if (value == nullptr) unsetenv(name);
  }
  ~ScopedVariable() {
    if (had_) setenv(name_, old_.c_str(), 1);
    if (!had_) unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST_F(LanguageChoice, TheFlagOverridesTheEnvironment) {
  for (const lang::Language* language : lang::Languages()) {
    for (const lang::Language* asked : lang::Languages()) {
      // The locale of a code with its territory (pt-BR) is pt_BR; the others get one of theirs.
      std::string locale(language->code);
      std::replace(locale.begin(), locale.end(), '-', '_');
      locale += locale.find('_') == std::string::npos ? "_XX.UTF-8" : ".UTF-8";
      ScopedVariable all("LC_ALL", locale.c_str());
      const std::string code(asked->code);
      const std::array<const char*, 2> arguments = {"--language", code.c_str()};
      EXPECT_TRUE(lang::ChooseLanguage(arguments).ok);
      EXPECT_EQ(lang::Current().code, asked->code) << locale;
      EXPECT_TRUE(lang::ChooseLanguage({}).ok);
      EXPECT_EQ(lang::Current().code, language->code) << locale;
    }
  }
  // A refused command line changes nothing.
  ScopedVariable all("LC_ALL", "C");
  lang::Select(lang::Languages().back()->code);
  const std::array<const char*, 2> bad = {"--language", "xx"};
  EXPECT_FALSE(lang::ChooseLanguage(bad).ok);
  EXPECT_EQ(&lang::Current(), lang::Languages().back());
}

TEST_F(LanguageChoice, LettersAreCountedNotBytes) {
  EXPECT_EQ(lang::LetterCount(""), 0u);
  EXPECT_EQ(lang::LetterCount("Exit"), 4u);
  EXPECT_EQ(lang::LetterCount("fünf"), 4u);
  EXPECT_EQ(lang::LetterCount("dreißig"), 7u);
  EXPECT_EQ(lang::LetterCount("¿Salir?"), 7u);
  EXPECT_EQ(lang::LetterCount("ÄÖÜ"), 3u);
}

}  // namespace
