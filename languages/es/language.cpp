// Spanish: one line per group, "un" before mil and millón, "mil millones" for a thousand millions.
#include <array>

#include "language/records.h"

namespace lang::spanish {

namespace {

// Every unit is a whole word: 21 to 29 are written as one word each, and the forms a place
// needs are units of their own (uno/un/veintiuno/veintiún, cien/ciento, millón/millones).
constexpr Unit kUnits[] = {
    {"cero", "CERO"},
    {"uno", "UNO"},
    {"un", "UN"},
    {"dos", "DOS"},
    {"tres", "TRES"},
    {"cuatro", "CUATRO"},
    {"cinco", "CINCO"},
    {"seis", "SEIS"},
    {"siete", "SIETE"},
    {"ocho", "OCHO"},
    {"nueve", "NUEVE"},
    {"diez", "DIEZ"},
    {"once", "ONCE"},
    {"doce", "DOCE"},
    {"trece", "TRECE"},
    {"catorce", "CATORCE"},
    {"quince", "QUINCE"},
    {"dieciséis", "DIECISEI"},
    {"diecisiete", "DIECSIET"},
    {"dieciocho", "DIECIOCH"},
    {"diecinueve", "DIECINUE"},
    {"veinte", "VEINTE"},
    {"veintiuno", "VEINTIUN"},
    {"veintiún", "VEINTIUA"},
    {"veintidós", "VEINTIDO"},
    {"veintitrés", "VEINTITR"},
    {"veinticuatro", "VEINTICU"},
    {"veinticinco", "VEINTICI"},
    {"veintiséis", "VEINTISE"},
    {"veintisiete", "VEINTISI"},
    {"veintiocho", "VEINTIOC"},
    {"veintinueve", "VEINTINU"},
    {"treinta", "TREINTA"},
    {"cuarenta", "CUARENTA"},
    {"cincuenta", "CINCUENT"},
    {"sesenta", "SESENTA"},
    {"setenta", "SETENTA"},
    {"ochenta", "OCHENTA"},
    {"noventa", "NOVENTA"},
    {"y", "Y"},
    {"cien", "CIEN"},
    {"ciento", "CIENTO"},
    {"doscientos", "DOSCIEN"},
    {"trescientos", "TRESCIEN"},
    {"cuatrocientos", "CUATROCI"},
    {"quinientos", "QUINIENT"},
    {"seiscientos", "SEISCIEN"},
    {"setecientos", "SETECIEN"},
    {"ochocientos", "OCHOCIEN"},
    {"novecientos", "NOVECIEN"},
    {"mil", "MIL"},
    {"millón", "MILLON"},
    {"millones", "MILLONES"},
    {"billón", "BILLON"},
    {"billones", "BILLONES"},
};

constexpr UnitId kUno = 1, kUn = 2;
constexpr UnitId kVeintiuno = 22, kVeintiun = 23;
constexpr UnitId kTensFrom30 = 29;  // kTensFrom30 + t says t tens, t = 3..9
constexpr UnitId kAnd = 39, kCien = 40, kCiento = 41;
constexpr UnitId kHundreds = 40;  // kHundreds + h says h hundreds, h = 2..9
constexpr UnitId kMil = 50, kMillon = 51, kMillones = 52, kBillon = 53, kBillones = 54;

// Four columns of fourteen, as wide as their longest words allow: 1-13; 14-23 and 30-50;
// 60-90, y, cien, ciento and the big words; 24-29 and the hundreds. -1 is an empty button.
constexpr std::array<UnitId, 56> kGridWords = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,  // uno .. trece
    15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 32, 33, 34,  // catorce .. cincuenta
    35, 36, 37, 38, 39, 40, 41, 50, 51, 52, 53, 54, -1, -1,  // sesenta .. billones
    26, 27, 28, 29, 30, 31, 42, 43, 44, 45, 46, 47, 48, 49,  // veinticuatro .. novecientos
};

// The unit of 1..29 for a number that ends the group: uno, or un before a noun (un millón,
// veintiún mil).
UnitId Small(int n, bool beforeNoun) {
  if (n == 1) return beforeNoun ? kUn : kUno;
  if (n == 21) return beforeNoun ? kVeintiun : kVeintiuno;
  if (n < 21) return static_cast<UnitId>(n + 1);
  return static_cast<UnitId>(n + 2);
}

void AddGroup(UnitLine& line, int value, bool beforeNoun) {
  const int hundreds = value / 100, rest = value % 100;
  if (hundreds == 1) line.push_back(rest == 0 ? kCien : kCiento);
  if (hundreds > 1) line.push_back(static_cast<UnitId>(kHundreds + hundreds));
  if (rest == 0) return;
  if (rest < 30) {
    line.push_back(Small(rest, beforeNoun));
    return;
  }
  line.push_back(static_cast<UnitId>(kTensFrom30 + rest / 10));
  if (rest % 10 > 0) {
    line.push_back(kAnd);
    line.push_back(Small(rest % 10, beforeNoun));
  }
}

// "mil" alone for one thousand, "veintiún mil" and so on above it.
UnitLine Thousands(int value) {
  UnitLine line;
  if (value > 1) AddGroup(line, value, true);
  line.push_back(kMil);
  return line;
}

NumberUnits SpanishNumberUnits(std::string_view digits) {
  const std::array<int, 5> group = RegisterGroupValues(digits);
  NumberUnits lines;
  if (group[0] > 0) {
    lines.push_back(group[0] == 1 ? UnitLine{kUn, kBillon}
                                  : UnitLine{Small(group[0], true), kBillones});
  }
  // Thousands of millions share the millions' word: "dos mil millones", or on two lines
  // "dos mil" / "trescientos millones" when both groups have words, read straight on.
  if (group[1] > 0) {
    lines.push_back(Thousands(group[1]));
    if (group[2] == 0) lines.back().push_back(kMillones);
  }
  if (group[2] > 0) {
    UnitLine line;
    AddGroup(line, group[2], true);
    line.push_back(group[2] == 1 && group[1] == 0 ? kMillon : kMillones);
    lines.push_back(std::move(line));
  }
  if (group[3] > 0) lines.push_back(Thousands(group[3]));
  if (group[4] > 0) {
    UnitLine line;
    AddGroup(line, group[4], false);
    lines.push_back(std::move(line));
  }
  return lines;
}

const Language kSpanish = {
    "es",
    kUnits,
    SpanishNumberUnits,
    {kGridWords, 4, 14},
    {
        .placeNames = {"BILLONES", "CIEN MIL MILLONES", "DIEZ MIL MILLONES", "MIL MILLONES",
                       "CIEN MILLONES", "DIEZ MILLONES", "MILLONES", "CENTENAS DE MIL",
                       "DECENAS DE MIL", "UNIDADES DE MIL", "CENTENAS", "DECENAS", "UNIDADES"},
        .say = {"&Decir"},
        .write = {"&Texto"},
        .form = {"&Armar"},
        .clear = {"&Nuevo"},
        .exit = {"&Salir"},
        .help = {"&Ayuda"},
        .enterAny = "Escribe un número.",
        .enterQuiz = "Escribe el número de abajo.",
        .countStepFirst = "¿De cuánto en cuánto contamos?",
        .countStepSecond = "Del 1 al 9 (el 0 es el 10).",
        .countRunning = "Pulsa una tecla para parar.",
        .selectFirst = "Elige las palabras para",
        .selectSecond = "el número:",
        .quitQuestion = "¿Quieres salir?",
        .quitYes = {"&Sí"},
        .quitNo = {"&No"},
        .soundDeviceNotice = {"El programa tiene que cerrarse porque ha",
                              "cambiado la salida del sonido. Pulsa una",
                              "tecla y luego vuelve a abrirlo."},
        .optionsExplanation = {"Con F3 el programa inventa un número",
                               "y lo escribe en letras. Elige aquí",
                               "cuántas cifras tendrán como mínimo",
                               "y como máximo los números que", "invente:"},
        .optionsFields = {"Mínimo de cifras", "Máximo de cifras", "Altavoz 1, tarjeta 2",
                          "Volumen voz (1-15)", "Voz activa S/N"},
        .pleaseWait = "Espera, por favor...",
        .pressAnyKey = "Pulsa una tecla...",
        .closingTitle = "\nBrovik",
        .pressSpaceBar = "\n\nPulsa la barra espaciadora...",
        .startUpErrors = {"", "\nEste programa necesita una pantalla EGA o VGA.\n",
                          "\nError al elegir el tipo de pantalla.\n",
                          "\nError al poner el modo gráfico.\n",
                          "\nError al abrir la biblioteca.\n", "\nError al cargar la letra.\n",
                          "\nError al cargar la imagen %s.\n", "",
                          "\nError en la paleta de colores.\n", "", ""},
        .factFileError = "\nError al cargar el archivo de datos - ZORBES.DBF",
        .indexing = "Ordenando...",
        .yesLetter = 'S',
    },
    "ZORBES.DBF",
    "ZORBES.NTX",
    "ZFACTES.DBF",
    "zorbes.rsc",
    "zorbes.pcx",
    // RAE, Ortografía 2010: 1234, but 12 345.
    {' ', 5},
};

}  // namespace

}  // namespace lang::spanish

namespace lang::records {

const Language& es() { return spanish::kSpanish; }

}  // namespace lang::records
