#include "en/english.h"
#include "language/records.h"

namespace lang::english {

namespace {

// Unit n says n for 1..19; then the tens, "hundred" and the scale words. Unit 0 ("oh") is
// recorded but no number uses it.
constexpr Unit kUnits[] = {
    {"oh", "oh"},           {"one", "1"},           {"two", "2"},
    {"three", "3"},         {"four", "4"},          {"five", "5"},
    {"six", "6"},           {"seven", "7"},         {"eight", "8"},
    {"nine", "9"},          {"ten", "10"},          {"eleven", "11"},
    {"twelve", "12"},       {"thirteen", "13"},     {"fourteen", "14"},
    {"fifteen", "15"},      {"sixteen", "16"},      {"seventeen", "17"},
    {"eighteen", "18"},     {"nineteen", "19"},     {"twenty", "20"},
    {"thirty", "30"},       {"forty", "40"},        {"fifty", "50"},
    {"sixty", "60"},        {"seventy", "70"},      {"eighty", "80"},
    {"ninety", "90"},       {"hundred", "hundred"}, {"thousand", "thousand"},
    {"million", "million"}, {"billion", "billion"}, {"trillion", "trillion"},
};

constexpr UnitId kTwenty = 20;
constexpr UnitId kHundred = 28;

// 4 columns of 8: the units 1..32 in order.
constexpr std::array<UnitId, 32> kGridWords = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                               12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                               23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

// The columns where the first drawing of the grid put them.
constexpr GridColumn kGridColumns[] = {{317, 320}, {395, 402}, {478, 484}, {560, 568}};

constexpr int kGroupDigits = 3;

// The value of a group text: blanks before the digits are skipped; a group has at most three
// places, so anything beyond them is not read.
int GroupValue(std::string_view group) {
  group = group.substr(0, kGroupDigits);
  size_t at = 0;
  while (at < group.size() && group[at] == ' ') ++at;
  int value = 0;
  for (; at < group.size() && group[at] >= '0' && group[at] <= '9'; ++at) {
    value = value * 10 + (group[at] - '0');
  }
  return value;
}

NumberUnits EnglishNumberUnits(std::string_view digits) {
  NumberUnits lines;
  for (const RegisterGroup& group : RegisterGroups(digits)) {
    const GroupWords words = GroupToWords(group.text, group.scale);
    UnitLine line;
    for (const int16_t id : words.list) {
      if (id < 0) break;
      line.push_back(id);
    }
    if (!line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

const Language kEnglish = {
    "en",
    kUnits,
    EnglishNumberUnits,
    {kGridWords, 4, 8, kGridColumns},
    {
        .placeNames = {"TRILLIONS", "HUNDRED BILLIONS", "TEN BILLIONS", "BILLIONS",
                       "HUNDRED MILLIONS", "TEN MILLIONS", "MILLIONS", "HUNDRED THOUSANDS",
                       "TEN THOUSANDS", "THOUSANDS", "HUNDREDS", "TENS", "ONES"},
        .say = {"&Say"},
        .write = {"&Write"},
        .form = {"&Form"},
        .clear = {"&Clear"},
        .exit = {"E&xit"},
        .help = {"&Help"},
        .enterAny = "Enter Any Number.",
        .enterQuiz = "Enter The Number Written Below.",
        .countStepFirst = "Choose a number to count by,",
        .countStepSecond = "0 to 9, (use 0 for 10).",
        .countRunning = "Press any key or click to exit.",
        .selectFirst = "Select the words to form",
        .selectSecond = "the number:",
        .quitQuestion = "Quit This Program?",
        .quitYes = {"&Yes"},
        .quitNo = {"&No"},
        .soundDeviceNotice = {"The program must terminate due to a change",
                              "in the sound output device. Press any key",
                              "to exit. Then restart the program."},
        .optionsExplanation = {"Program option F3 generates a random",
                               "number and displays that number in",
                               "word format, set the minimum and",
                               "maximum number of digits for the", "random numbers generated:"},
        .optionsFields = {"Minimum Number of Digits", "Maximum Number of Digits",
                          "Speaker 1 or Sound Card 2", "Speech Level (1-15)", "Speech On Y/N"},
        .pleaseWait = "Please Wait...",
        .pressAnyKey = "Press any key...",
        .closingTitle = "\nBrovik",
        .pressSpaceBar = "\n\nPress the Space Bar...",
        .startUpErrors = {"", "\nThis program requires an EGA or VGA monitor.\n",
                          "\nError setting display type.\n", "\nError setting graphics mode.\n",
                          "\nError opening library.\n", "\nError loading font.\n",
                          "\nError loading image file: %s.\n", "", "\nError in color palette.\n",
                          "", ""},
        .factFileError = "\nError loading fact file - ZORB.DBF",
        .indexing = "Indexing...",
    },
    "ZORB.DBF",
    "ZORB.NTX",
    "ZFACT.DBF",
    "zorb.rsc",
    "zorb.pcx",
    {',', 4},
};

}  // namespace

std::array<RegisterGroup, 5> RegisterGroups(std::string_view digits) {
  auto cut = [&](size_t at, size_t length) {
    return at < digits.size() ? digits.substr(at, length) : std::string_view();
  };
  return {{{cut(0, 1), kTrillion},
           {cut(1, 3), kBillion},
           {cut(4, 3), kMillion},
           {cut(7, 3), kThousand},
           {cut(10, 3), kNoScale}}};
}

std::string_view SmallNumberWord(int n) {
  if (n < 1 || n > 19) return {};
  return kUnits[n].text;
}

GroupWords GroupToWords(std::string_view group, UnitId scale) {
  GroupWords words;
  int v = GroupValue(group);
  if (v == 0) return words;
  size_t slot = 0;
  auto add = [&](int id) {
    words.list[slot++] = static_cast<int16_t>(id);
    if (!words.text.empty()) words.text += ' ';
    words.text.append(kUnits[id].text);
  };
  if (v > 99) {
    add(v / 100);
    add(kHundred);
    v %= 100;
  }
  if (v > 19) {
    add(kTwenty + (v / 10 - 2));
    v %= 10;
  }
  if (v > 0) add(v);
  if (scale >= kThousand && scale <= kTrillion) add(scale);
  return words;
}

}  // namespace lang::english

namespace lang::records {

const Language& en() { return english::kEnglish; }

}  // namespace lang::records
