#include "facts/facts_activity.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "facts/fact_tables.h"
#include "language/language.h"
#include "numbers/number_words.h"
#include "numbers/select_words.h"
#include "platform/database_kit.h"
#include "platform/graphics_kit.h"
#include "screen/beeps.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/layout.h"
#include "screen/machine_screen.h"
#include "screen/resources.h"
#include "screen/screen_helpers.h"
#include "screen/screens.h"

namespace facts {

namespace {

namespace ink = shell::ink;
namespace layout = shell::layout;
namespace screens = shell::screens;
using screens::FactCommand;

constexpr int16_t kPanelColour = ink::kCream;
constexpr int16_t kTextColour = ink::kDarkBlue;
constexpr int16_t kNumberColour = ink::kRed;
constexpr int16_t kCharWidth = layout::kCharWidth;

// Of the strip the activity saves, all but its last line is cleared.
constexpr int16_t kCoveredBottom = 168;

// The fact panel, narrow or wide enough for the picture frame, and the frame around the
// picture (a 5-pixel outline centred on the box edge, so the picture fits just inside it).
constexpr int16_t kPanelLeft = 15, kPanelTop = 170, kPanelBottom = 245;
constexpr int16_t kPanelRightNarrow = 280, kPanelRightWide = 365;
constexpr int16_t kPanelBevel = 3;
constexpr shell::Rect kFrame = {280, 178, 357, 237};
constexpr int16_t kFrameThickness = 5;
constexpr int16_t kFrameColour = ink::kDeepPlum, kFrameFill = ink::kWhite;
constexpr gk::Point kPictureAt = {283, 181};
// Inside of the frame: the picture never draws over the frame or the panel.
constexpr shell::Rect kPictureClip = {283, 181, 354, 234};
// The picture group whose pictures are numbered from 48 on.
constexpr std::string_view kSecondGroup = "ZORB2.PCX";
constexpr int kSecondGroupStart = 48;

// Text lines: origin and step. Text is clipped at the narrow panel's inner edge, which is also
// one pixel left of the picture frame, so a long line never runs over the frame or the panel.
constexpr int16_t kTextX = 25, kFirstLineY = 179, kLineStep = 15;
constexpr int16_t kTextClipRight = kPanelRightNarrow - kPanelBevel;

// Where the machine animation leaves its puffs; cleared after every fact.
constexpr shell::Rect kPuffAreas[2] = {{328, 91, 411, 136}, {371, 136, 411, 195}};

// Say and Write use the words box of the number entry.
constexpr int16_t kTextPanelX = layout::kWordsBox.x1, kTextPanelY = layout::kWordsBox.y1;
// Form's copy of the number text: 17 characters and a NUL.
constexpr size_t kFormTextChars = 17;

void SetFullViewport() {
  const gk::ModeInfo& mode = shell::resources.modeInfo;
  gk::SetViewport(0, 0, mode.width - 1, mode.height - 1);
}

std::string ToUpper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The panel, and the framed picture when the fact has one.
void DrawPanel(int16_t picture, const std::string& group) {
  if (picture == 0) {
    // Also takes away the frame of an earlier fact's picture.
    shell::FillRect(ink::kGround, kPanelLeft, kPanelTop, kPanelRightWide, kPanelBottom);
    shell::DrawRaisedButton(kPanelLeft, kPanelTop, kPanelRightNarrow, kPanelBottom, kPanelColour,
                            gk::kFillSolid, kPanelBevel);
    return;
  }
  const int number = picture - 1 + (group == kSecondGroup ? kSecondGroupStart : 0);
  char* name = shell::resources.pictureNameBuffer;
  std::snprintf(name, sizeof shell::resources.pictureNameBuffer, "ZB%d.PCX", number);
  gk::Image& image = factPicture;
  gk::ImageFree(&image);
  // A picture that cannot be loaded leaves the frame empty.
  (void)shell::LoadImageWithFallback(&shell::resources.imageLibrary, name, &image);
  shell::DrawRaisedButton(kPanelLeft, kPanelTop, kPanelRightWide, kPanelBottom, kPanelColour,
                          gk::kFillSolid, kPanelBevel);
  gk::SetLineStyle(gk::kLineSolid, kFrameThickness);
  gk::SetColour(kFrameColour);
  gk::SetFill(gk::kFillSolid, kFrameFill);
  gk::DrawBox(kFrame.x1, kFrame.y1, kFrame.x2, kFrame.y2, gk::kBoxBoth);
  gk::SetLineStyle(gk::kLineSolid, 1);
  if (gk::ImageLoaded(image)) {
    gk::SetViewport(kPictureClip.x1, kPictureClip.y1, kPictureClip.x2, kPictureClip.y2);
    gk::PutImage(image, kPictureAt.x - kPictureClip.x1, kPictureAt.y - kPictureClip.y1);
    SetFullViewport();
  }
  gk::ImageFree(&image);
}

// The rows of the panel for a NUM_LINE value and the number of text lines.
enum class Row { kSentence, kA, kB, kC };
struct RowPlan {
  std::array<Row, 4> rows;
  int count;
};

RowPlan PlanRows(int16_t numLine, int lineCount) {
  using enum Row;
  switch (numLine) {
    case 1:  // the sentence, then A, B, C while the count allows
      return {{kSentence, kA, kB, kC}, lineCount};
    case 2:
      return {{kA, kSentence, kB, kC}, std::max(2, lineCount)};
    case 3:
      return {{kA, kB, kSentence, kC}, std::max(3, lineCount)};
    case 4:
      return {{kA, kB, kC, kSentence}, 4};
    default:
      return {{}, 0};
  }
}

// What a fact's number may hold besides its digits: English groups with commas and may lead
// with a dollar sign; German and Spanish group with a space (RAE, DIN 5008), which a table
// edited elsewhere may hold as a no-break space (Latin-1 0xA0); any language may group with its
// own separator (Brazilian 12.700). None of them is a digit.
bool IsNumberSeparator(char c) {
  return c == ',' || c == '$' || c == ' ' || c == '\xA0' || c == lang::Current().grouping.separator;
}

}  // namespace

std::string TrimTrailingBlanks(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

void RegisterFromText(std::string_view text, numbers::NumberRegister& reg) {
  reg = numbers::kEmptyRegister;
  int place = numbers::kRegisterDigits - 1;
  for (size_t i = text.size(); i-- > 0;) {
    const char c = text[i];
    if (IsNumberSeparator(c)) continue;
    if (place < 0) {
      // Fourteen places or more: no part of it is the fact's number.
      reg = numbers::kEmptyRegister;
      return;
    }
    reg[place--] = c;
  }
}

void DrawFactSentence(std::string_view number, std::string_view begin, std::string_view end,
                      char position, int16_t x, int16_t y) {
  // Fact fields are the table's Latin-1 bytes, one letter a byte.
  auto width = [](std::string_view text) { return static_cast<int>(text.size()) * kCharWidth; };
  auto drawNumber = [&](int at) {
    gk::SetTextColours(kNumberColour, kPanelColour);
    gk::DrawLatin1Text(at, y, number);
    gk::SetTextColours(kTextColour, kPanelColour);
  };
  // A lone full stop follows the number directly; any other ending after a gap.
  auto drawEnd = [&](int numberAt) {
    const int gap = end == "." ? 0 : kCharWidth;
    gk::DrawLatin1Text(numberAt + width(number) + gap, y, end);
  };
  gk::SetTextColours(kTextColour, kPanelColour);
  switch (position) {
    case 'B':
      drawNumber(x);
      drawEnd(x);
      break;
    case 'M': {
      gk::DrawLatin1Text(x, y, begin);
      const int numberAt = x + width(begin) + kCharWidth;
      drawNumber(numberAt);
      drawEnd(numberAt);
      break;
    }
    case 'E':
      gk::DrawLatin1Text(x, y, begin);
      drawNumber(x + width(begin) + kCharWidth);
      break;
    default:
      break;
  }
}

void ShowNextFact(std::string& numberText, numbers::NumberRegister& reg) {
  const FactTableState& state = factTableState;
  gk::SelectFont(&shell::resources.textFont);
  gk::SetTextFlag(0);
  gk::SetTextColours(kTextColour, kPanelColour);

  numberText = TrimTrailingBlanks(FactFieldText(state.numberField, kFactNumberChars));
  const std::string group =
      ToUpper(TrimTrailingBlanks(FactFieldText(state.picFileField, kFactPicFileChars)));
  const char position = db::FieldFirstChar(state.numPosField);
  const int16_t picture = db::FieldInt16(state.pictureField);
  const int16_t numLine = db::FieldInt16(state.numLineField);

  shell::HideMouse();
  DrawPanel(picture, group);

  auto line = [&](int32_t ref) { return TrimTrailingBlanks(FactFieldText(ref, kFactLineChars)); };
  const std::string lineA = line(state.lineAField);
  const std::string lineB = line(state.lineBField);
  const std::string lineC = line(state.lineCField);
  const std::string begin = line(state.sentenceBeginField);
  const std::string end = line(state.sentenceEndField);
  const int lineCount = lineA.empty() ? 1 : lineB.empty() ? 2 : lineC.empty() ? 3 : 4;

  gk::SetViewport(0, 0, kTextClipRight, shell::resources.modeInfo.height - 1);
  const RowPlan plan = PlanRows(numLine, lineCount);
  for (int i = 0; i < plan.count; ++i) {
    const int16_t y = static_cast<int16_t>(kFirstLineY + kLineStep * i);
    switch (plan.rows[i]) {
      case Row::kSentence:
        DrawFactSentence(numberText, begin, end, position, kTextX, y);
        break;
      case Row::kA:
        gk::DrawLatin1Text(kTextX, y, lineA);
        break;
      case Row::kB:
        gk::DrawLatin1Text(kTextX, y, lineB);
        break;
      case Row::kC:
        gk::DrawLatin1Text(kTextX, y, lineC);
        break;
    }
  }
  SetFullViewport();

  RegisterFromText(numberText, reg);
  AdvanceFactPosition();
  for (const shell::Rect& r : kPuffAreas) shell::FillRect(ink::kGround, r.x1, r.y1, r.x2, r.y2);
  shell::ShowMouse();
}

void RunFactsActivity(bool animate) {
  shell::HideMouse();
  const shell::Screen<FactCommand>& screen = screens::kFacts;
  shell::SavedRect strip(*screen.saved);
  shell::FillRect(ink::kGround, 0, 0, layout::kScreenRight, kCoveredBottom);
  shell::DrawFactButtons(true);
  shell::DrawLeaveSign();
  shell::ShowMouse();

  if (animate) shell::RunMachineAnimation();

  std::string numberText;
  numbers::NumberRegister reg = numbers::kEmptyRegister;
  ShowNextFact(numberText, reg);

  for (;;) {
    const shell::InputEvent input = shell::WaitForInput(screen.leave.x, screen.leave.y, true);
    if (input.key == shell::kKeyEsc) break;
    const FactCommand command = shell::CommandOf(screen, input).value_or(FactCommand::kNone);
    if (command == FactCommand::kExit) break;
    switch (command) {
      case FactCommand::kSay:
      case FactCommand::kWrite:
        numbers::WriteOrSayNumber(reg, layout::kWordsAt.x, layout::kWordsAt.y, ink::kWordsBox,
                                  ink::kWords, ink::kWordsBox, layout::kWordsBox,
                                  command == FactCommand::kWrite, command == FactCommand::kSay);
        break;
      case FactCommand::kForm: {
        shell::ClearTextPanel(kTextPanelX, kTextPanelY);
        shell::DrawFactButtons(false);
        std::string_view shown = numberText;
        if (!shown.empty() && shown.front() == '$') shown.remove_prefix(1);
        const std::string formText(shown.substr(0, kFormTextChars));
        numbers::SelectWords(reg, formText, 0);
        shell::DrawFactButtons(true);
        break;
      }
      case FactCommand::kNextFact:
        shell::ClearTextPanel(kTextPanelX, kTextPanelY);
        // F4 and the left button pull the handle; the right button skips the show.
        if (input.key == shell::kKeyF4 || input.left) shell::RunMachineAnimation();
        ShowNextFact(numberText, reg);
        break;
      default:
        break;
    }
    shell::FlushKeyboard();
    shell::FlushClicks();
  }

  shell::ClearWordArea();
  shell::ClearTextPanel(kTextPanelX, kTextPanelY);
  shell::DrawFactButtons(false);
  shell::RemoveLeaveSign();
  shell::HideMouse();
  strip.Restore();
  shell::ShowMouse();
}

}  // namespace facts
