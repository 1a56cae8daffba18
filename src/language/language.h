// Everything the program says or writes in one language: the spoken units of its numbers and
// their recordings, the rule that turns a number into units, the word grid, and every text the
// screens draw or print. The screens take all of it from the current record, so a language is a
// record, never a change to a screen.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lang {

// Index of a unit in its language's unit table.
using UnitId = int16_t;

// A spoken unit: what one recording says. A unit may be a whole written word ("hundred") or a
// part of one (German "und" inside "einundzwanzig"); `standsAlone` says it is written with a
// space on either side, while two joining units are written as one word.
struct Unit {
  std::string_view text;       // as written
  std::string_view recording;  // resource element name, without ".VOC"
  bool standsAlone = true;
};

// One line of a number in words: the units of one group of digits, in spoken order.
using UnitLine = std::vector<UnitId>;
// A number's lines, one for each group of the register that has words.
using NumberUnits = std::vector<UnitLine>;

// A label with its hot letter: the character after '&' is drawn underlined and is the key of
// the button ("E&xit").
struct HotText {
  std::string_view marked;
};
// The label as drawn (without the marker), the hot letter's place in it and the letter.
std::string PlainText(HotText label);
size_t HotIndex(HotText label);
char HotLetter(HotText label);

// The word grid: `columns` x `rows` buttons holding `words` in column order (button k in
// column k / rows, row k % rows).
struct WordGrid {
  std::span<const UnitId> words;
  int columns;
  int rows;
};

// Every text of the screens and of standard output.
struct Texts {
  // The place-value labels of the thirteen digit cells, trillions first.
  std::array<std::string_view, 13> placeNames;
  // Side buttons and the exercise's buttons.
  HotText say, write, form, clear, exit, help;
  // The number entry's prompts: any number, and the quiz's number.
  std::string_view enterAny, enterQuiz;
  // Counting: the step prompt's two lines, then the line while it counts.
  std::string_view countStepFirst, countStepSecond, countRunning;
  // The select-the-words panel's title lines.
  std::string_view selectFirst, selectSecond;
  // The quit prompt.
  std::string_view quitQuestion;
  HotText quitYes, quitNo;
  // The box shown when a change of sound device ends the program.
  std::array<std::string_view, 3> soundDeviceNotice;
  // The options screen: the explanation, then the five field labels.
  std::array<std::string_view, 5> optionsExplanation;
  std::array<std::string_view, 5> optionsFields;
  // Standard output and the shutdown screen.
  std::string_view pleaseWait, pressAnyKey, closingTitle, pressSpaceBar;
  // Start-up failures, by failure code (1..10; an empty text has no message); the image's may
  // hold one %s for the picture's name.
  std::array<std::string_view, 11> startUpErrors;
  std::string_view factFileError;
  // Shown while the facts are put in a new order.
  std::string_view indexing;
};

struct Language {
  std::string_view code;  // "en"
  std::span<const Unit> units;
  // The lines of the number in `digits`, the register's thirteen characters (blanks before
  // the number): one line per group that has words, nothing for zero.
  NumberUnits (*numberUnits)(std::string_view digits);
  WordGrid grid;
  Texts texts;
  // The facts in this language: the table, its index and the file that remembers the next
  // fact, so that each language keeps its own place in its own facts.
  std::string_view factTable = "ZORB.DBF";
  std::string_view factIndex = "ZORB.NTX";
  std::string_view factPosition = "ZFACT.DBF";
};

// The language the program runs in.
const Language& Current();

// Whether the unit after `before` is written straight on, in one word with it.
bool JoinsNext(const Language& language, UnitId before, UnitId after);
// The written text of a line: joining units form one word, the others stand apart.
std::string LineText(const Language& language, const UnitLine& line);
// The text of a unit, or the empty text for an id outside the table.
std::string_view UnitText(const Language& language, UnitId id);

}  // namespace lang
