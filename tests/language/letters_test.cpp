// Every letter a language writes has a glyph in the font it is drawn with: the place-value
// labels in the 5 x 7 label font, everything else (texts, buttons, the words of numbers) in the
// 8 x 14 text font. A letter without one would be drawn as nothing (Finnish ä, Portuguese ã).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/gem_font.h"
#include "formats/image_library.h"
#include "formats/latin1_text.h"
#include "language/language.h"

namespace {

formats::Font BuiltFont(const char* name) {
  formats::Font font;
  formats::ImageLibrary library{};
  const std::string path = std::string(BROVIK_DATA_DIR) + "/zorb.gxl";
  if (formats::OpenLibrary(&library, path.c_str()) >= 0) {
    (void)formats::LoadFont(&library, name, &font);
    formats::CloseLibrary(&library);
  }
  return font;
}

bool HasInk(const formats::Font& font, uint8_t c) {
  const int bytesPerRow = font.imageWidth / 8;
  for (int row = 0; row < font.height; ++row) {
    for (int i = 0; i < font.width[c]; ++i) {
      const int column = font.start[c] + i;
      const size_t at = static_cast<size_t>(row * bytesPerRow + column / 8);
      if (at < font.glyphs.size() && ((font.glyphs[at] >> (7 - column % 8)) & 1)) return true;
    }
  }
  return false;
}

// The texts drawn in the text font: every text of the record but the place-value labels and
// the start-up messages, which go to standard output.
std::vector<std::string> TextFontTexts(const lang::Language& language) {
  const lang::Texts& t = language.texts;
  std::vector<std::string> texts;
  for (const lang::HotText label :
       {t.say, t.write, t.form, t.clear, t.exit, t.help, t.quitYes, t.quitNo}) {
    texts.push_back(lang::PlainText(label));
  }
  for (const std::string_view text :
       {t.enterAny, t.enterQuiz, t.countStepFirst, t.countStepSecond, t.countRunning, t.selectFirst,
        t.selectSecond, t.quitQuestion, t.indexing}) {
    texts.emplace_back(text);
  }
  texts.insert(texts.end(), t.soundDeviceNotice.begin(), t.soundDeviceNotice.end());
  texts.insert(texts.end(), t.optionsExplanation.begin(), t.optionsExplanation.end());
  texts.insert(texts.end(), t.optionsFields.begin(), t.optionsFields.end());
  for (const lang::Unit& unit : language.units) texts.emplace_back(unit.text);
  return texts;
}

void ExpectDrawable(const formats::Font& font, const std::string& text, const std::string& where) {
  const std::string latin1 = formats::Utf8ToLatin1(text);
  // A letter beyond Latin-1 becomes a question mark.
  EXPECT_EQ(std::count(latin1.begin(), latin1.end(), formats::kUnknownLetter),
            std::count(text.begin(), text.end(), formats::kUnknownLetter))
      << where << ": \"" << text << "\" has a letter beyond Latin-1";
  for (const char ch : latin1) {
    const uint8_t c = static_cast<uint8_t>(ch);
    if (c == ' ') continue;
    EXPECT_TRUE(c >= font.first && c <= font.last && HasInk(font, c))
        << where << ": \"" << text << "\" has a letter (Latin-1 " << static_cast<int>(c)
        << ") the font draws as nothing";
  }
}

TEST(Letters, EveryLanguageIsDrawnInItsFonts) {
  const formats::Font text = BuiltFont("bit8x14.gft");
  const formats::Font labels = BuiltFont("bit5x7.gft");
  ASSERT_GT(text.height, 0) << "no bit8x14.gft in the built data";
  ASSERT_GT(labels.height, 0) << "no bit5x7.gft in the built data";
  for (const lang::Language* language : lang::Languages()) {
    const std::string code(language->code);
    for (const std::string& line : TextFontTexts(*language)) ExpectDrawable(text, line, code);
    for (const std::string_view name : language->texts.placeNames) {
      ExpectDrawable(labels, std::string(name), code + " label");
    }
  }
}

}  // namespace
