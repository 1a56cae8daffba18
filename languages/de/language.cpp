// German: every number below a million is one word, "eins" only at the very end.
#include <array>

#include "language/records.h"

namespace lang::german {

namespace {

// The spoken units; a unit that does not stand alone is written straight on after another
// such unit ("ein" "und" "zwanzig" is einundzwanzig). "eine" joins too: einhunderteine
// Millionen is one word, and before Million it meets a unit that stands alone.
constexpr Unit kUnits[] = {
    {"null", "NULL"},
    {"ein", "EIN", false},
    {"eins", "EINS", false},
    {"eine", "EINE", false},
    {"zwei", "ZWEI", false},
    {"drei", "DREI", false},
    {"vier", "VIER", false},
    {"fünf", "FUENF", false},
    {"sechs", "SECHS", false},
    {"sieben", "SIEBEN", false},
    {"acht", "ACHT", false},
    {"neun", "NEUN", false},
    {"zehn", "ZEHN", false},
    {"elf", "ELF", false},
    {"zwölf", "ZWOELF", false},
    {"dreizehn", "DREIZEHN", false},
    {"vierzehn", "VIERZEHN", false},
    {"fünfzehn", "FUENFZEH", false},
    {"sechzehn", "SECHZEHN", false},
    {"siebzehn", "SIEBZEHN", false},
    {"achtzehn", "ACHTZEHN", false},
    {"neunzehn", "NEUNZEHN", false},
    {"zwanzig", "ZWANZIG", false},
    {"dreißig", "DREISSIG", false},
    {"vierzig", "VIERZIG", false},
    {"fünfzig", "FUENFZIG", false},
    {"sechzig", "SECHZIG", false},
    {"siebzig", "SIEBZIG", false},
    {"achtzig", "ACHTZIG", false},
    {"neunzig", "NEUNZIG", false},
    {"und", "UND", false},
    {"hundert", "HUNDERT", false},
    {"tausend", "TAUSEND", false},
    {"Million", "MILLION"},
    {"Millionen", "MILLIONN"},
    {"Milliarde", "MILLIARD"},
    {"Milliarden", "MILLIARN"},
    {"Billion", "BILLION"},
    {"Billionen", "BILLIONN"},
};

constexpr UnitId kEin = 1, kEins = 2, kEine = 3;
constexpr UnitId kTwo = 4;    // units 4..21 say 2..19
constexpr UnitId kTens = 20;  // kTens + t says t tens, t = 2..9
constexpr UnitId kAnd = 30, kHundred = 31, kThousand = 32;
constexpr UnitId kMillion = 33, kMillions = 34, kMilliard = 35, kMilliards = 36;
constexpr UnitId kBillion = 37, kBillions = 38;

// Five columns of eight, each as wide as its longest word: the small numbers, the teens, the
// tens, then the big words; -1 is an empty button.
constexpr std::array<UnitId, 40> kGridWords = {
    1,  2,  3,  4,  5,  6,  7,  8,   // ein .. sechs
    9,  10, 11, 12, 13, 14, 30, -1,  // sieben .. zwölf, und
    15, 16, 17, 18, 19, 20, 21, 22,  // dreizehn .. zwanzig
    23, 24, 25, 26, 27, 28, 29, 31,  // dreißig .. neunzig, hundert
    32, 33, 34, 35, 36, 37, 38, -1,  // tausend .. Billionen
};

// The units of 1..999 in `line`. A 1 that ends the group is "eins" at the very end of the
// number, "eine" before Million, Milliarde and Billion, and "ein" before tausend; inside the
// group it is always "ein" (einhundert, einundzwanzig).
void AddGroup(UnitLine& line, int value, UnitId lastOne) {
  const int hundreds = value / 100, rest = value % 100;
  if (hundreds > 0) {
    line.push_back(hundreds == 1 ? kEin : static_cast<UnitId>(kTwo + hundreds - 2));
    line.push_back(kHundred);
  }
  if (rest == 0) return;
  if (rest == 1) {
    line.push_back(lastOne);
  } else if (rest < 20) {
    line.push_back(static_cast<UnitId>(kTwo + rest - 2));
  } else {
    const int ones = rest % 10;
    if (ones > 0) {
      line.push_back(ones == 1 ? kEin : static_cast<UnitId>(kTwo + ones - 2));
      line.push_back(kAnd);
    }
    line.push_back(static_cast<UnitId>(kTens + rest / 10));
  }
}

// "eine Million", "zwei Millionen", "einhunderteine Millionen": one line for a big-number word.
void AddScaleLine(NumberUnits& lines, int value, UnitId one, UnitId many) {
  if (value == 0) return;
  UnitLine line;
  if (value == 1) {
    line = {kEine, one};
  } else {
    AddGroup(line, value, kEine);
    line.push_back(many);
  }
  lines.push_back(std::move(line));
}

NumberUnits GermanNumberUnits(std::string_view digits) {
  const std::array<int, 5> group = RegisterGroupValues(digits);
  NumberUnits lines;
  AddScaleLine(lines, group[0], kBillion, kBillions);
  AddScaleLine(lines, group[1], kMilliard, kMilliards);
  AddScaleLine(lines, group[2], kMillion, kMillions);
  // Everything below a million is one word: eintausendeins.
  UnitLine below;
  if (group[3] > 0) {
    AddGroup(below, group[3], kEin);
    below.push_back(kThousand);
  }
  if (group[4] > 0) AddGroup(below, group[4], kEins);
  if (!below.empty()) lines.push_back(std::move(below));
  return lines;
}

const Language kGerman = {
    "de",
    kUnits,
    GermanNumberUnits,
    {kGridWords, 5, 8},
    {
        .placeNames = {"BILLIONEN", "HUNDERTMILLIARDEN", "ZEHNMILLIARDEN", "MILLIARDEN",
                       "HUNDERTMILLIONEN", "ZEHNMILLIONEN", "MILLIONEN", "HUNDERTTAUSENDER",
                       "ZEHNTAUSENDER", "TAUSENDER", "HUNDERTER", "ZEHNER", "EINER"},
        .say = {"&Sagen"},
        .write = {"&Worte"},
        .form = {"&Bauen"},
        .clear = {"&Neu"},
        .exit = {"&Ende"},
        .help = {"&Hilfe"},
        .enterAny = "Tippe eine Zahl ein.",
        .enterQuiz = "Tippe die Zahl, die unten steht.",
        .countStepFirst = "In welchen Schritten zählen?",
        .countStepSecond = "1 bis 9, oder 0 für 10.",
        .countRunning = "Taste oder Klick: aufhören.",
        .selectFirst = "Wähle die Wörter für",
        .selectSecond = "die Zahl:",
        .quitQuestion = "Willst du aufhören?",
        .quitYes = {"&Ja"},
        .quitNo = {"&Nein"},
        .soundDeviceNotice = {"Das Programm muss jetzt enden, weil der",
                              "Ton anders ausgegeben wird. Drück eine",
                              "Taste und starte das Programm neu."},
        .optionsExplanation = {"Mit F3 macht das Programm eine", "Zufallszahl und schreibt sie in",
                               "Wörtern. Stelle hier ein, wie viele", "Stellen die Zufallszahlen",
                               "mindestens und höchstens haben:"},
        .optionsFields = {"Kleinste Stellenzahl", "Größte Stellenzahl", "Lautsprecher 1, Karte 2",
                          "Lautstärke (1-15)", "Stimme an J/N"},
        .pleaseWait = "Bitte warten...",
        .pressAnyKey = "Weiter mit einer Taste...",
        .closingTitle = "\nBrovik",
        .pressSpaceBar = "\n\nDrück die Leertaste...",
        .startUpErrors = {"", "\nDieses Programm braucht einen EGA- oder VGA-Bildschirm.\n",
                          "\nFehler beim Einstellen der Anzeige.\n",
                          "\nFehler beim Einschalten des Grafikmodus.\n",
                          "\nFehler beim Öffnen der Bibliothek.\n",
                          "\nFehler beim Laden der Schrift.\n",
                          "\nFehler beim Laden des Bildes %s.\n", "",
                          "\nFehler in der Farbpalette.\n", "", ""},
        .factFileError = "\nFehler beim Laden der Faktendatei - ZORBDE.DBF",
        .indexing = "Sortiere...",
        .yesLetter = 'J',
    },
    "ZORBDE.DBF",
    "ZORBDE.NTX",
    "ZFACTDE.DBF",
    "zorbde.rsc",
    "zorbde.pcx",
    // DIN 5008: 1234, but 12 345.
    {' ', 5},
};

}  // namespace

}  // namespace lang::german

namespace lang::records {

const Language& de() { return german::kGerman; }

}  // namespace lang::records
