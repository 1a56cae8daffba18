// Finnish: every number below a million is one written word (kaksituhattakolmesataa); miljoona,
// miljardi and biljoona stand apart. After a number above one, sata, tuhat and the big words
// take the partitive (kaksisataa, kolmetuhatta, neljä miljoonaa).
#include "language/records.h"

namespace lang::finnish {

namespace {

// The spoken units. Everything below miljoona joins: a teen is its digit and "toista" (yksi
// toista, "one of the second ten"), a ten its digit and "kymmentä", so the word grid holds 22
// words and a child builds 13 and 30 the same way.
constexpr Unit kUnits[] = {
    {"nolla", "NOLLA"},
    {"yksi", "YKSI", false},
    {"kaksi", "KAKSI", false},
    {"kolme", "KOLME", false},
    {"neljä", "NELJA", false},
    {"viisi", "VIISI", false},
    {"kuusi", "KUUSI", false},
    {"seitsemän", "SEITSEMN", false},
    {"kahdeksan", "KAHDEKSN", false},
    {"yhdeksän", "YHDEKSAN", false},
    {"kymmenen", "KYMMENEN", false},
    {"toista", "TOISTA", false},
    {"kymmentä", "KYMMENTA", false},
    {"sata", "SATA", false},
    {"sataa", "SATAA", false},
    {"tuhat", "TUHAT", false},
    {"tuhatta", "TUHATTA", false},
    {"miljoona", "MILJOONA"},
    {"miljoonaa", "MILJONAA"},
    {"miljardi", "MILJARDI"},
    {"miljardia", "MILJRDIA"},
    {"biljoona", "BILJOONA"},
    {"biljoonaa", "BILJONAA"},
};

constexpr UnitId kOne = 1;  // units 1..9 say 1..9
constexpr UnitId kTen = 10, kTeen = 11, kTens = 12;
constexpr UnitId kHundred = 13, kHundreds = 14, kThousand = 15, kThousands = 16;
constexpr UnitId kMillion = 17, kMillions = 18, kMilliard = 19, kMilliards = 20;
constexpr UnitId kBillion = 21, kBillions = 22;

// Three columns of eight, each as wide as its longest word: the digits; nine, ten and the
// joining words with the hundred and the thousand; the big words, each above its partitive.
constexpr UnitId kGridWords[] = {
    1,  2,  3,  4,  5,  6,  7,  8,   // yksi .. kahdeksan
    9,  10, 11, 12, 13, 14, 15, 16,  // yhdeksän .. tuhatta
    17, 18, 19, 20, 21, 22, -1, -1,  // miljoona .. biljoonaa
};

UnitId Digit(int d) { return static_cast<UnitId>(kOne + d - 1); }

// The units of 1..999: sata alone for one hundred, else the digit and sataa; 11..19 are the
// digit and toista, 20..99 the digit, kymmentä and the ones.
void AddGroup(UnitLine& line, int value) {
  const int hundreds = value / 100, rest = value % 100;
  if (hundreds == 1) line.push_back(kHundred);
  if (hundreds > 1) line.insert(line.end(), {Digit(hundreds), kHundreds});
  if (rest == 0) return;
  if (rest < 10) {
    line.push_back(Digit(rest));
  } else if (rest == 10) {
    line.push_back(kTen);
  } else if (rest < 20) {
    line.insert(line.end(), {Digit(rest - 10), kTeen});
  } else {
    line.insert(line.end(), {Digit(rest / 10), kTens});
    if (rest % 10 > 0) line.push_back(Digit(rest % 10));
  }
}

// "yksi miljoona", "kaksi miljoonaa", "satayksi miljoonaa": one line for a big word.
void AddScaleLine(NumberUnits& lines, int value, UnitId one, UnitId many) {
  if (value == 0) return;
  UnitLine line;
  AddGroup(line, value);
  line.push_back(value == 1 ? one : many);
  lines.push_back(std::move(line));
}

NumberUnits FinnishNumberUnits(std::string_view digits) {
  const std::array<int, 5> group = RegisterGroupValues(digits);
  NumberUnits lines;
  AddScaleLine(lines, group[0], kBillion, kBillions);
  AddScaleLine(lines, group[1], kMilliard, kMilliards);
  AddScaleLine(lines, group[2], kMillion, kMillions);
  // Below a million one word: tuhat alone for one thousand (tuhatyksi), as sata is for one
  // hundred.
  UnitLine below;
  if (group[3] == 1) below.push_back(kThousand);
  if (group[3] > 1) {
    AddGroup(below, group[3]);
    below.push_back(kThousands);
  }
  if (group[4] > 0) AddGroup(below, group[4]);
  if (!below.empty()) lines.push_back(std::move(below));
  return lines;
}

const Language kFinnish = {
    "fi",
    kUnits,
    FinnishNumberUnits,
    {kGridWords, 3, 8},
    {
        .placeNames = {"BILJOONAT", "SADATMILJARDIT", "KYMMENETMILJARDIT", "MILJARDIT",
                       "SADATMILJOONAT", "KYMMENETMILJOONAT", "MILJOONAT", "SADATTUHANNET",
                       "KYMMENETTUHANNET", "TUHANNET", "SADAT", "KYMMENET", "YKKÖSET"},
        .say = {"&Sano"},
        .write = {"S&anat"},
        .form = {"&Kokoa"},
        .clear = {"&Uusi"},
        .exit = {"&Loppu"},
        .help = {"&Apua"},
        .enterAny = "Kirjoita jokin luku.",
        .enterQuiz = "Kirjoita alla oleva luku.",
        .countStepFirst = "Monenko välein lasketaan?",
        .countStepSecond = "Valitse 1-9 (0 on 10).",
        .countRunning = "Lopeta: paina nappia tai hiirtä.",
        .selectFirst = "Valitse sanat, joista tulee",
        .selectSecond = "luku:",
        .quitQuestion = "Haluatko lopettaa?",
        .quitYes = {"&Joo"},
        .quitNo = {"&Ei"},
        .soundDeviceNotice = {"Ohjelma sulkeutuu, koska äänilaite",
                              "vaihtui. Paina jotain näppäintä ja",
                              "avaa ohjelma sitten uudestaan."},
        .optionsExplanation = {"Kun painat F3, ohjelma keksii", "luvun ja kirjoittaa sen sanoin.",
                               "Valitse tästä, montako numeroa", "luvussa on vähintään ja",
                               "enintään:"},
        .optionsFields = {"Vähintään numeroita", "Enintään numeroita", "Kaiutin 1, äänikortti 2",
                          "Voimakkuus (1-15)", "Puhe (K/E)"},
        .pleaseWait = "Odota hetki...",
        .pressAnyKey = "Paina jotain näppäintä...",
        .closingTitle = "\nBrovik",
        .pressSpaceBar = "\n\nPaina välilyöntiä...",
        .startUpErrors = {"", "\nTämä ohjelma tarvitsee EGA- tai VGA-näytön.\n",
                          "\nVirhe näytön valinnassa.\n",
                          "\nVirhe grafiikkatilan käynnistyksessä.\n",
                          "\nVirhe kirjaston avaamisessa.\n", "\nVirhe fontin lataamisessa.\n",
                          "\nVirhe kuvan %s lataamisessa.\n", "", "\nVirhe väripaletissa.\n", "",
                          ""},
        .factFileError = "\nVirhe tietotiedoston lataamisessa - ZORBFI.DBF",
        .indexing = "Järjestän...",
        .yesLetter = 'K',
        .noLetter = 'E',
    },
    "ZORBFI.DBF",
    "ZORBFI.NTX",
    "ZFACTFI.DBF",
    "zorbfi.rsc",
    "zorbfi.pcx",
    // Four digits may stand together, longer numbers are grouped by spaces: 1234, but 12 345,
    // as the Finnish facts are written.
    {' ', 5},
};

}  // namespace

}  // namespace lang::finnish

namespace lang::records {

const Language& fi() { return finnish::kFinnish; }

}  // namespace lang::records
