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

// Where a column of the word grid stands: its left edge and the x of its words.
struct GridColumn {
  int16_t left;
  int16_t textX;
};

// The word grid: `columns` x `rows` buttons holding `words` in column order (button k in
// column k / rows, row k % rows); a word of -1 is an empty button. `placed` gives each
// column's place; without it the columns are as wide as their longest words.
struct WordGrid {
  std::span<const UnitId> words;
  int columns;
  int rows;
  std::span<const GridColumn> placed = {};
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
  // The answers the options screen's speech field takes for yes and no (it stores Y or N).
  char yesLetter = 'Y';
  char noLetter = 'N';
};

// How the language writes a long number in digits: a separator between groups of three once
// the number has `fromDigits` digits (English 1,000; German 1234 but 12 345; Brazilian 1.000).
struct DigitGrouping {
  char separator = ',';
  int fromDigits = 4;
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
  // The sound resource file that holds the units' recordings.
  std::string_view soundFile = "zorb.rsc";
  // The machine with its own words in this language (its palette is always zorb.pcx's).
  std::string_view machinePicture = "zorb.pcx";
  DigitGrouping grouping;
};

// The tag in a language's file names: its code in lower case without '-' ("ptbr"), none for
// English (zorb.rsc, zorbde.rsc, ZORBPTBR.DBF).
std::string FileTag(const Language& language);
// The name of the language's copy of a picture with words ("zbstop.pcx"): as many of the name's
// first letters as leave room for the tag within the picture library's 8 letters, then the tag
// ("zbstptbr.pcx", "zorbde.pcx"); the name itself in English.
std::string PictureName(const Language& language, std::string_view name);

// The values of the register's five groups, cut from its thirteen characters: trillions
// (character 0 alone), billions (1-3), millions (4-6), thousands (7-9), ones (10-12). Blanks
// count as nothing.
std::array<int, 5> RegisterGroupValues(std::string_view digits);

// The language the program runs in: English until another is selected.
const Language& Current();
// Every language the program has, English first.
std::span<const Language* const> Languages();
// Makes the language of `code` (a code of languages/list.txt: "en", "de", "pt-BR") the current one;
// false, changing nothing, for a code the program does not have.
bool Select(std::string_view code);

// The language code a POSIX locale name asks for: "de_DE.UTF-8", "de" or "de@euro" give "de",
// "es_MX" gives "es"; a territory the program has a form for picks that form ("pt_BR"), another
// the language's first form; a language the program lacks (also "C", "POSIX") gives "en".
std::string_view CodeOfLocale(std::string_view locale);
// The code the locale variables ask for: the first set and non-empty of LC_ALL, LC_MESSAGES
// and LANG decides, as it does for every POSIX program's messages. A null variable is unset.
std::string_view CodeFromLocaleVariables(const char* lcAll, const char* lcMessages,
                                         const char* langVariable);
// The same, read from this process's environment.
std::string_view CodeFromEnvironment();

// What the command line asks for: `--language CODE` or `--language=CODE`. A request the
// program cannot follow is an error with its message; no arguments leave `code` empty.
struct Arguments {
  bool ok = true;
  std::string code;
  std::string error;
};
Arguments ParseArguments(std::span<const char* const> arguments);
// Start-up's choice: the command line's language, else the environment's. Returns the
// parse result so the caller can refuse a bad command line.
Arguments ChooseLanguage(std::span<const char* const> arguments);

// A unit's place in a number laid out in lines of a given width: its line and its first letter's
// column, and whether a hyphen follows it because its word goes on on the next line.
struct PlacedUnit {
  UnitId unit;
  int line;
  int column;
  bool hyphenAfter;
};
// Lays out the number's lines (its groups) in lines of at most `width` letters: each group on a
// line of its own, broken between units where it is too long, with a hyphen where the break
// falls inside a word (German einhundert-/dreiundzwanzig). When that needs more than
// `maxLines` lines, the groups run on after each other instead, each line filled.
std::vector<PlacedUnit> LayOut(const Language& language, const NumberUnits& lines, int width,
                               int maxLines);
// The text of each laid-out line, hyphens included.
std::vector<std::string> LaidOutText(const Language& language,
                                     const std::vector<PlacedUnit>& placed);

// The number of letters (not bytes) of a UTF-8 text: the text fonts draw one cell per letter.
size_t LetterCount(std::string_view text);

// Whether the unit after `before` is written straight on, in one word with it.
bool JoinsNext(const Language& language, UnitId before, UnitId after);
// The written text of a line: joining units form one word, the others stand apart.
std::string LineText(const Language& language, const UnitLine& line);
// The text of a unit, or the empty text for an id outside the table.
std::string_view UnitText(const Language& language, UnitId id);

}  // namespace lang
