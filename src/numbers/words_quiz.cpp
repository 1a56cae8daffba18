#include "numbers/words_quiz.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "numbers/activities.h"
#include "numbers/number_words.h"
#include "platform/graphics_kit.h"
#include "shell/hotspots.h"
#include "shell/layout.h"
#include "shell/machine_screen.h"

namespace numbers {

namespace {

constexpr shell::Rect kWordsBox = {3, 207, 307, 299};
constexpr int16_t kWordsX = 15;
constexpr int16_t kWordsY = 218;
constexpr int16_t kWordsBoxFill = 5;
constexpr int16_t kWordsColour = 9;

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
  for (int i = 12; i >= first; --i) number[i] = static_cast<char>('0' + gk::Random(10));
  // A leading zero would make the number shorter than the count drawn.
  if (number[first] == '0') number[first] = static_cast<char>('1' + gk::Random(9));

  WriteOrSayNumber(number, kWordsX, kWordsY, kWordsBoxFill, kWordsColour, kWordsBoxFill, kWordsBox,
                   true, false);
  EnterNumber("Enter The Number Written Below.", shell::layout::EntryMode::kQuiz, number, first);
  shell::ClearTextPanel(kWordsBox.x1, kWordsBox.y1);
  shell::ClearNumberWindow();
}

}  // namespace numbers
