#include "numbers/words_quiz.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "language/language.h"
#include "numbers/activities.h"
#include "numbers/number_words.h"
#include "platform/graphics_kit.h"
#include "screen/hotspots.h"
#include "screen/inks.h"
#include "screen/layout.h"
#include "screen/machine_screen.h"

namespace numbers {

namespace {

namespace ink = shell::ink;
namespace layout = shell::layout;

int SlotNumber(const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin < end && *begin == ' ') ++begin;
  int value = 0;
  if (std::from_chars(begin, end, value).ec != std::errc()) return 0;
  return value;
}

}  // namespace

DigitRange QuizDigitRange(const settings::ProgramSettings& record) {
  const int a = std::clamp(SlotNumber(settings::SlotText(record.minDigits)), 1, kRegisterDigits);
  const int b = std::clamp(SlotNumber(settings::SlotText(record.maxDigits)), 1, kRegisterDigits);
  return {std::min(a, b), std::max(a, b)};
}

void WordsQuiz() {
  const DigitRange range = QuizDigitRange(settings::programSettings);
  const int count = range.min + gk::Random(range.max - range.min + 1);
  const auto first = static_cast<int16_t>(kRegisterDigits - count);
  NumberRegister number = kEmptyRegister;
  for (int i = kRegisterDigits - 1; i >= first; --i)
    number[i] = static_cast<char>('0' + gk::Random(10));
  // A leading zero would make the number shorter than the count drawn.
  if (number[first] == '0') number[first] = static_cast<char>('1' + gk::Random(9));

  WriteOrSayNumber(number, layout::kQuizWordsAt.x, layout::kQuizWordsAt.y, ink::kWordsBox,
                   ink::kWords, ink::kWordsBox, layout::kQuizWordsBox, true, false);
  EnterNumber(lang::Current().texts.enterQuiz, layout::EntryMode::kQuiz, number, first);
  shell::ClearTextPanel(layout::kQuizWordsBox.x1, layout::kQuizWordsBox.y1);
  shell::ClearNumberWindow();
}

}  // namespace numbers
