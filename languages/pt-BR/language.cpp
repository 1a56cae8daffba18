// Brazilian Portuguese: whole words joined by "e" inside a group (cento e vinte e três), the
// short scale (milhão, bilhão, trilhão), and "e" before the rest of a number after mil, milhão,
// bilhão or trilhão when that rest is under a hundred or ends in two zeros (mil e duzentos,
// mil e um, but mil cento e vinte e três).
#include <array>

#include "language/records.h"

namespace lang::records {

namespace {

// Every unit is a whole word. Counting says the masculine forms (um, dois, duzentos), as
// numbers on their own are said; "cem" is a hundred alone and "cento" the hundred before more.
constexpr Unit kUnits[] = {
    {"zero", "ZERO"},
    {"um", "UM"},
    {"dois", "DOIS"},
    {"três", "TRES"},
    {"quatro", "QUATRO"},
    {"cinco", "CINCO"},
    {"seis", "SEIS"},
    {"sete", "SETE"},
    {"oito", "OITO"},
    {"nove", "NOVE"},
    {"dez", "DEZ"},
    {"onze", "ONZE"},
    {"doze", "DOZE"},
    {"treze", "TREZE"},
    {"catorze", "CATORZE"},
    {"quinze", "QUINZE"},
    {"dezesseis", "DEZESSEI"},
    {"dezessete", "DEZESSET"},
    {"dezoito", "DEZOITO"},
    {"dezenove", "DEZENOVE"},
    {"vinte", "VINTE"},
    {"trinta", "TRINTA"},
    {"quarenta", "QUARENTA"},
    {"cinquenta", "CINQUENT"},
    {"sessenta", "SESSENTA"},
    {"setenta", "SETENTA"},
    {"oitenta", "OITENTA"},
    {"noventa", "NOVENTA"},
    {"e", "E"},
    {"cem", "CEM"},
    {"cento", "CENTO"},
    {"duzentos", "DUZENTOS"},
    {"trezentos", "TREZENTO"},
    {"quatrocentos", "QUATROCE"},
    {"quinhentos", "QUINHENT"},
    {"seiscentos", "SEISCENT"},
    {"setecentos", "SETECENT"},
    {"oitocentos", "OITOCENT"},
    {"novecentos", "NOVECENT"},
    {"mil", "MIL"},
    {"milhão", "MILHAO"},
    {"milhões", "MILHOES"},
    {"bilhão", "BILHAO"},
    {"bilhões", "BILHOES"},
    {"trilhão", "TRILHAO"},
    {"trilhões", "TRILHOES"},
};

constexpr UnitId kTensFrom20 = 18;  // kTensFrom20 + t says t tens, t = 2..9
constexpr UnitId kAnd = 28, kCem = 29, kCento = 30;
constexpr UnitId kHundreds = 29;  // kHundreds + h says h hundreds, h = 2..9
constexpr UnitId kMil = 39, kMilhao = 40, kMilhoes = 41, kBilhao = 42, kBilhoes = 43, kTrilhao = 44,
                 kTrilhoes = 45;

// Four columns of twelve: 1-12; 13-19 and 20-60; 70-90, e and the big words; the hundreds.
// -1 is an empty button.
constexpr std::array<UnitId, 48> kGridWords = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,  // um .. doze
    13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,  // treze .. sessenta
    25, 26, 27, 28, 39, 40, 41, 42, 43, 44, 45, -1,  // setenta .. trilhões
    29, 30, 31, 32, 33, 34, 35, 36, 37, 38, -1, -1,  // cem .. novecentos
};

// The words of one group, 1..999: "e" between its hundreds, tens and ones.
void AddGroup(UnitLine& line, int value) {
  const int hundreds = value / 100, rest = value % 100;
  if (hundreds == 1) line.push_back(rest == 0 ? kCem : kCento);
  if (hundreds > 1) line.push_back(static_cast<UnitId>(kHundreds + hundreds));
  if (rest == 0) return;
  if (hundreds > 0) line.push_back(kAnd);
  if (rest < 20) {
    line.push_back(static_cast<UnitId>(rest));
    return;
  }
  line.push_back(static_cast<UnitId>(kTensFrom20 + rest / 10));
  if (rest % 10 > 0) {
    line.push_back(kAnd);
    line.push_back(static_cast<UnitId>(rest % 10));
  }
}

// The place word after a group of value `value` (one or more of it): none for the ones.
UnitLine GroupLine(int place, int value) {
  UnitLine line;
  // One thousand is "mil" alone; one million is "um milhão".
  if (place != 3 || value > 1) AddGroup(line, value);
  constexpr UnitId kOne[] = {kTrilhao, kBilhao, kMilhao, kMil};
  constexpr UnitId kMany[] = {kTrilhoes, kBilhoes, kMilhoes, kMil};
  if (place < 4) line.push_back(value == 1 ? kOne[place] : kMany[place]);
  return line;
}

NumberUnits PortugueseNumberUnits(std::string_view digits) {
  const std::array<int, 5> group = RegisterGroupValues(digits);
  constexpr int64_t kScale[] = {1000000000000, 1000000000, 1000000, 1000, 1};
  NumberUnits lines;
  for (int place = 0; place < 5; ++place) {
    if (group[place] == 0) continue;
    UnitLine line = GroupLine(place, group[place]);
    // After a place word, the rest of the number takes "e" when it is under a hundred or ends
    // in two zeros: "um milhão e cem mil", "dois mil e cinco", "mil quatrocentos e dois".
    if (!lines.empty()) {
      int64_t rest = 0;
      for (int below = place; below < 5; ++below) rest += group[below] * kScale[below];
      if (rest < 100 || rest % 100 == 0) line.insert(line.begin(), kAnd);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

const Language kPortuguese = {
    "pt-BR",
    kUnits,
    PortugueseNumberUnits,
    {kGridWords, 4, 12},
    {
        .placeNames = {"TRILHÃO", "CENTENA DE BILHÃO", "DEZENA DE BILHÃO", "UNIDADE DE BILHÃO",
                       "CENTENA DE MILHÃO", "DEZENA DE MILHÃO", "UNIDADE DE MILHÃO",
                       "CENTENA DE MILHAR", "DEZENA DE MILHAR", "UNIDADE DE MILHAR", "CENTENA",
                       "DEZENA", "UNIDADE"},
        .say = {"&Falar"},
        .write = {"&Texto"},
        .form = {"&Criar"},
        .clear = {"&Novo"},
        .exit = {"&Sair"},
        .help = {"&Ajuda"},
        .enterAny = "Digite um número.",
        .enterQuiz = "Digite o número escrito abaixo.",
        .countStepFirst = "Contar de quanto em quanto?",
        .countStepSecond = "De 1 a 9 (o 0 é o 10).",
        .countRunning = "Aperte uma tecla para parar.",
        .selectFirst = "Escolha as palavras para",
        .selectSecond = "o número:",
        .quitQuestion = "Você quer sair?",
        .quitYes = {"&Sim"},
        .quitNo = {"&Não"},
        .soundDeviceNotice = {"O programa precisa fechar porque a saída",
                              "do som mudou. Aperte uma tecla e depois",
                              "abra o programa de novo."},
        .optionsExplanation = {"Com F3 o programa inventa um número",
                               "e o escreve com palavras. Escolha",
                               "aqui quantos algarismos, no mínimo",
                               "e no máximo, os números inventados", "vão ter:"},
        .optionsFields = {"Mínimo de algarismos", "Máximo de algarismos", "Alto-falante 1, placa 2",
                          "Volume (1-15)", "Voz ligada S/N"},
        .pleaseWait = "Espere um pouco...",
        .pressAnyKey = "Aperte uma tecla...",
        .closingTitle = "\nBrovik",
        .pressSpaceBar = "\n\nAperte a barra de espaço...",
        .startUpErrors = {"", "\nEste programa precisa de uma tela EGA ou VGA.\n",
                          "\nErro ao escolher o tipo de tela.\n",
                          "\nErro ao ligar o modo gráfico.\n", "\nErro ao abrir a biblioteca.\n",
                          "\nErro ao carregar a fonte.\n", "\nErro ao carregar a imagem %s.\n", "",
                          "\nErro na paleta de cores.\n", "", ""},
        .factFileError = "\nErro ao carregar o arquivo de dados - ZORBPTBR.DBF",
        .indexing = "Organizando...",
        .yesLetter = 'S',
        .noLetter = 'N',
    },
    "ZORBPTBR.DBF",
    "ZORBPTBR.NTX",
    "ZFACTPTBR.DBF",
    "zorbptbr.rsc",
    "zorbptbr.pcx",
    // A dot between groups of three from four digits on (1.000, 12.345), as Brazilian schools
    // write numbers.
    {'.', 4},
};

}  // namespace

const Language& pt_BR() { return kPortuguese; }

}  // namespace lang::records
