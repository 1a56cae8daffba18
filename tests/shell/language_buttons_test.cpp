// Buttons in German and Spanish: a label of another length than the English one stands in the
// middle of its button, inside its face; the English places stay as described.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "language/language.h"
#include "language_test_support.h"
#include "machine_test_support.h"
#include "platform/pcx_pictures.h"
#include "screen/resources.h"
#include "screen/screens.h"

namespace {

using machine_test::At;

constexpr int kLabelInk = 15;

class LanguageButtons : public machine_test::StartedMachine,
                        public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lang::Select(GetParam()));
    StartedMachine::SetUp();
  }
  void TearDown() override {
    StartedMachine::TearDown();
    lang::Select("en");
  }

  std::vector<uint8_t> Page() const {
    const uint8_t* page = gk::PagePixels(0);
    return {page, page + host::kScreenWidth * host::kScreenHeight};
  }
};

// The columns of a button's face that hold label ink, between the bevels.
struct InkSpan {
  int left = 10000;
  int right = -1;
};
InkSpan LabelInk(const std::vector<uint8_t>& screen, const shell::Rect& box, int edge) {
  InkSpan span;
  for (int y = box.y1 + edge; y <= box.y2 - edge; ++y) {
    for (int x = box.x1; x <= box.x2; ++x) {
      if (At(screen, x, y) != kLabelInk) continue;
      if (x < box.x1 + edge || x > box.x2 - edge) continue;  // the lit bevel
      span.left = std::min(span.left, x);
      span.right = std::max(span.right, x);
    }
  }
  return span;
}

template <typename Command>
void ExpectCentredLabels(const std::vector<uint8_t>& screen, const shell::Screen<Command>& s,
                         int16_t dy, const char* where) {
  for (const shell::Control<Command>& c : s.controls) {
    if (c.look.style != shell::ButtonStyle::kRaised) continue;
    shell::Rect box = c.box.value_or(c.area);
    box.y1 = static_cast<int16_t>(box.y1 + dy);
    box.y2 = static_cast<int16_t>(box.y2 + dy);
    const InkSpan ink = LabelInk(screen, box, c.look.edge);
    const std::string label = lang::PlainText(lang::Current().texts.*c.label);
    ASSERT_LE(ink.left, ink.right) << where << ": no ink for " << label;
    // Centred: as much room on either side, give or take the font's blank column.
    const int roomLeft = ink.left - box.x1, roomRight = box.x2 - ink.right;
    EXPECT_LE(std::abs(roomLeft - roomRight), 2)
        << where << ": " << label << " " << roomLeft << " | " << roomRight;
  }
}

TEST_P(LanguageButtons, SideButtonLabelsStandInTheMiddleOfTheirButtons) {
  shell::DrawEntryButtons(true, shell::layout::EntryMode::kAny);
  const std::vector<uint8_t> entry = Page();
  machine_test::SaveScreen((std::string("entry_") + GetParam()).c_str(), entry);
  ExpectCentredLabels(entry, shell::screens::kEntryAny, 0, "entry");
  shell::DrawEntryButtons(false, shell::layout::EntryMode::kAny);

  shell::DrawEntryButtons(true, shell::layout::EntryMode::kQuiz);
  ExpectCentredLabels(Page(), shell::screens::kEntryQuiz, 0, "quiz");
  shell::DrawEntryButtons(false, shell::layout::EntryMode::kQuiz);

  shell::DrawFactButtons(true);
  ExpectCentredLabels(Page(), shell::screens::kFacts, 0, "facts");
  shell::DrawFactButtons(false);

  shell::DrawButtons(shell::screens::kWordGrid, 186);
  ExpectCentredLabels(Page(), shell::screens::kWordGrid, 186, "word grid");
}

// The signs the program redraws carry the language's own word where its folder gives one
// (languages/<code>/zbleave.text, zbstop.text): the program loads the language's copy of the
// picture, not the English sign.
TEST_P(LanguageButtons, SignsCarryTheLanguagesOwnWords) {
  const struct {
    const char* picture;
    const char* words;
    const gk::Image* loaded;
  } signs[] = {
      {"zbleave.pcx", "zbleave.text", &shell::resources.leaveSign},
      {"zbstop.pcx", "zbstop.text", &shell::resources.machineImages[shell::kStopSign]},
  };
  for (const auto& sign : signs) {
    SCOPED_TRACE(sign.picture);
    const bool own = std::filesystem::exists(std::string(BROVIK_SOURCE_DIR) + "/languages/" +
                                             GetParam() + "/" + sign.words);
    gk::Image english, language;
    ASSERT_GE(
        gk::LoadPcxImage(&shell::resources.imageLibrary, sign.picture, &english, gk::kConventional),
        0);
    const std::string name = lang::PictureName(lang::Current(), sign.picture);
    ASSERT_EQ(
        gk::LoadPcxImage(&shell::resources.imageLibrary, name, &language, gk::kConventional) >= 0,
        own)
        << name;
    const gk::Image& expected = own ? language : english;
    EXPECT_EQ(sign.loaded->pixels, expected.pixels);
    if (own) {
      EXPECT_NE(language.pixels, english.pixels) << name << " says what the English sign says";
    }
    gk::ImageFree(&english);
    gk::ImageFree(&language);
  }
}

// Every language but English, whose labels stand where they always stood.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageButtons,
                         testing::ValuesIn(language_test::OtherLanguages()),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return language_test::TestName(info.param);
                         });

}  // namespace
