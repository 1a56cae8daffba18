// The facts activity on the headless host: the panel, its lines and sentence, the picture, the
// commands and the screen given back, with small fact tables written for each case.
#include "facts/facts_activity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/library_writer.h"
#include "facts/fact_tables.h"
#include "formats/gem_font.h"
#include "formats/image_library.h"
#include "library_members.h"
#include "platform/database_kit.h"
#include "platform/headless_host.h"
#include "screen/layout.h"
#include "screen/screen_helpers.h"
#include "shell/machine_test_support.h"
#include "shell/program.h"
#include "shell/program_state.h"
#include "shell/startup.h"

namespace {

namespace fs = std::filesystem;
using machine_test::At;
using machine_test::DataCopy;
using machine_test::ProbeHost;
using Screen = std::vector<uint8_t>;
using host::MouseButton;

constexpr int kScanF4 = keys::kScanF4;

struct Fact {
  std::string lineA, lineB, lineC, begin, end;
  char numPos = 'M';
  int numLine = 1;
  std::string number;
  std::string picFile = "";
  int picture = 0;
};

// Writes ZORB.DBF with the fields the fact tool writes; ORDER rises with the rows, so the facts
// come in the order given.
void WriteFactTable(const std::vector<Fact>& facts) {
  static const db::FieldSpec kFields[] = {
      {"ORDER", 'N', 3, 0},     {"LINE_A", 'C', 31, 0},     {"LINE_B", 'C', 31, 0},
      {"LINE_C", 'C', 31, 0},   {"SENTNC_BEG", 'C', 31, 0}, {"SENTNC_END", 'C', 31, 0},
      {"NUM_POS", 'C', 1, 0},   {"NUM_LINE", 'N', 1, 0},    {"NUMBER", 'C', 18, 0},
      {"PIC_FILE", 'C', 13, 0}, {"PICTURE", 'N', 3, 0},
  };
  ASSERT_GE(db::CreateTable("ZORB.DBF", 11, kFields, 0), 0);
  auto ref = [](const char* name) { return db::FieldReference(name); };
  for (size_t i = 0; i < facts.size(); ++i) {
    const Fact& f = facts[i];
    const char numPos[2] = {f.numPos, '\0'};
    (void)db::AssignInt16(ref("ORDER"), static_cast<int16_t>(10 * (i + 1)));
    (void)db::AssignText(ref("LINE_A"), f.lineA.c_str());
    (void)db::AssignText(ref("LINE_B"), f.lineB.c_str());
    (void)db::AssignText(ref("LINE_C"), f.lineC.c_str());
    (void)db::AssignText(ref("SENTNC_BEG"), f.begin.c_str());
    (void)db::AssignText(ref("SENTNC_END"), f.end.c_str());
    (void)db::AssignText(ref("NUM_POS"), numPos);
    (void)db::AssignInt16(ref("NUM_LINE"), static_cast<int16_t>(f.numLine));
    (void)db::AssignText(ref("NUMBER"), f.number.c_str());
    (void)db::AssignText(ref("PIC_FILE"), f.picFile.c_str());
    (void)db::AssignInt16(ref("PICTURE"), static_cast<int16_t>(f.picture));
    ASSERT_EQ(db::WriteRecord(static_cast<int32_t>(i + 1)), db::kOk);
  }
  (void)db::CloseAllTables();
}

// Puts a copy of picture `from` into the data folder's library under the name `as`, so that a
// load of `as` can be told from a failed one.
void AddLibraryAlias(const char* from, const char* as) {
  std::vector<tools::LibraryMember> members = test_support::ReadLibraryMembers("zorb.gxl");
  const auto source = std::find_if(members.begin(), members.end(),
                                   [&](const auto& member) { return member.name == from; });
  ASSERT_TRUE(source != members.end()) << from;
  members.push_back({as, source->data, 0, 0});
  test_support::WriteLibraryMembers("zorb.gxl", members);
}

// The text font as the built library holds it; it outlives the program runs of a test.
const gk::Font& TextFont() {
  static const gk::Font font = [] {
    gk::Font loaded;
    formats::ImageLibrary library{};
    const std::string path = std::string(BROVIK_DATA_DIR) + "/zorb.gxl";
    if (formats::OpenLibrary(&library, path.c_str()) >= 0) {
      (void)formats::LoadFont(&library, "bit8x14.gft", &loaded);
      formats::CloseLibrary(&library);
    }
    return loaded;
  }();
  // Without it every text would compare as empty.
  if (font.height == 0) ADD_FAILURE() << "no bit8x14.gft in the built data";
  return font;
}

int GlyphBit(const gk::Font& font, int row, int column) {
  const int bytesPerRow = font.imageWidth / 8;
  const size_t index = static_cast<size_t>(row) * bytesPerRow + column / 8;
  if (index >= font.glyphs.size()) return 0;
  return (font.glyphs[index] >> (7 - column % 8)) & 1;
}

// Ink pixels of a text in the 8 x 14 text font.
int InkCount(std::string_view text) {
  const gk::Font& font = TextFont();
  int count = 0;
  for (const char ch : text) {
    const uint8_t c = static_cast<uint8_t>(ch);
    for (int r = 0; r < font.height; ++r) {
      for (int i = 0; i < font.width[c]; ++i) count += GlyphBit(font, r, font.start[c] + i);
    }
  }
  return count;
}

struct Text {
  int x, y;
  std::string text;
  int foreground;
};

// What the text area of the panel (x 18..277, y 173..242) must show: the panel colour with the
// given texts in opaque cells, cut at the panel's inner edge.
constexpr int kAreaLeft = 18, kAreaRight = 277, kAreaTop = 173, kAreaBottom = 242;

testing::AssertionResult PanelTextIs(const Screen& screen, const std::vector<Text>& texts) {
  if (screen.empty()) return testing::AssertionFailure() << "no screen";
  const gk::Font& font = TextFont();
  const int w = kAreaRight - kAreaLeft + 1;
  std::vector<int> want(static_cast<size_t>(w) * (kAreaBottom - kAreaTop + 1), 9);
  for (const Text& t : texts) {
    int x = t.x;
    for (const char ch : t.text) {
      const uint8_t c = static_cast<uint8_t>(ch);
      for (int r = 0; r < font.height; ++r) {
        for (int i = 0; i < font.width[c]; ++i) {
          const int px = x + i, py = t.y + r;
          if (px < kAreaLeft || px > kAreaRight || py < kAreaTop || py > kAreaBottom) continue;
          want[static_cast<size_t>(py - kAreaTop) * w + (px - kAreaLeft)] =
              GlyphBit(font, r, font.start[c] + i) ? t.foreground : 9;
        }
      }
      x += font.width[c];
    }
  }
  for (int y = kAreaTop; y <= kAreaBottom; ++y) {
    for (int x = kAreaLeft; x <= kAreaRight; ++x) {
      const int expected = want[static_cast<size_t>(y - kAreaTop) * w + (x - kAreaLeft)];
      if (At(screen, x, y) != expected) {
        return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                           << At(screen, x, y) << ", expected " << expected;
      }
    }
  }
  return testing::AssertionSuccess();
}

// Whether every pixel of the rectangle has `colour`.
testing::AssertionResult AllColour(const Screen& screen, int x1, int y1, int x2, int y2,
                                   int colour) {
  if (screen.empty()) return testing::AssertionFailure() << "no screen";
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (At(screen, x, y) != colour) {
        return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                           << At(screen, x, y) << ", expected " << colour;
      }
    }
  }
  return testing::AssertionSuccess();
}

// The text panel's picture frame: a 5-pixel ring of colour 5 around the 72 x 54 inside.
testing::AssertionResult FrameRingShown(const Screen& screen) {
  for (int y = 176; y <= 239; ++y) {
    for (int x = 278; x <= 359; ++x) {
      const bool inside = x >= 283 && x <= 354 && y >= 181 && y <= 234;
      if (!inside && At(screen, x, y) != 5) {
        return testing::AssertionFailure()
               << "frame pixel (" << x << ", " << y << ") is " << At(screen, x, y);
      }
    }
  }
  return testing::AssertionSuccess();
}

// Whether the frame's inside shows the library picture `name`.
testing::AssertionResult PictureShown(const Screen& screen, const char* name) {
  gk::Image image;
  if (shell::LoadImageWithFallback(&shell::resources.imageLibrary, name, &image) != 0) {
    return testing::AssertionFailure() << "cannot load " << name;
  }
  // Only the frame's inside shows; a bigger picture is cut there.
  for (int y = 0; y < std::min(image.height, 54); ++y) {
    for (int x = 0; x < std::min(image.width, 72); ++x) {
      if (At(screen, 283 + x, 181 + y) != image.pixels[static_cast<size_t>(y) * image.width + x]) {
        gk::ImageFree(&image);
        return testing::AssertionFailure() << name << " differs at (" << x << ", " << y << ")";
      }
    }
  }
  gk::ImageFree(&image);
  return testing::AssertionSuccess();
}

// Whether `text` stands at (x, y) in the text font, in `foreground` on `background`.
testing::AssertionResult TextIs(const uint8_t* pixels, int x, int y, std::string_view text,
                                int foreground, int background) {
  if (pixels == nullptr) return testing::AssertionFailure() << "no screen";
  const gk::Font& font = TextFont();
  for (const char ch : text) {
    const uint8_t c = static_cast<uint8_t>(ch);
    for (int r = 0; r < font.height; ++r) {
      for (int i = 0; i < font.width[c]; ++i) {
        const int want = GlyphBit(font, r, font.start[c] + i) ? foreground : background;
        if (pixels[static_cast<size_t>(y + r) * host::kScreenWidth + x + i] != want) {
          return testing::AssertionFailure()
                 << "'" << text << "' differs at (" << x + i << ", " << y + r << ")";
        }
      }
    }
    x += font.width[c];
  }
  return testing::AssertionSuccess();
}
testing::AssertionResult TextIs(const Screen& screen, int x, int y, std::string_view text,
                                int foreground, int background) {
  return TextIs(screen.empty() ? nullptr : screen.data(), x, y, text, foreground, background);
}

int BeepCount(const host::HeadlessHost& host, int pitch) {
  int n = 0;
  for (const host::SoundEvent& e : host.SoundLog()) {
    if (e.kind == host::SoundEvent::Kind::kFmNoteOn && e.value == pitch) ++n;
  }
  return n;
}

// The machine started on the headless host in a copy of the data, with a fact table of the
// test's own (or the built one).
class FactsScreen : public testing::Test {
 protected:
  void Start(const std::vector<Fact>* facts) {
    ASSERT_TRUE(data_.Ready()) << data_.Error();
    data_.WriteSettings('2');
    std::error_code ec;
    fs::remove("ZORB.NTX", ec);
    fs::remove("ZFACT.DBF", ec);
    if (facts != nullptr) {
      WriteFactTable(*facts);
      if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(machine_test::StartOn(&host_)) << host_.Stdout();
    started_ = true;
    ASSERT_TRUE(facts::factTableState.factsAvailable) << host_.Stdout();
    machine_test::ShowMachine();
    // The greeting goes at the main loop's first input, before any activity can start.
    shell::FillRect(3, 25, 189, 353, 326);
  }
  void Start(const std::vector<Fact>& facts) { Start(&facts); }

  // Runs the activity through a script of `steps` steps pushed by `push`.
  template <typename Push>
  void Run(bool animate, size_t steps, Push push) {
    push();
    host_.Script(steps);
    facts::RunFactsActivity(animate);
  }

  void TearDown() override {
    if (started_) machine_test::ShutDownOn(&host_);
  }

  // A leave sign of one colour in the library's place, so that it can be seen and its removal
  // checked.
  void UseTestLeaveSign() {
    gk::Image& sign = shell::resources.leaveSign;
    gk::ImageFree(&sign);
    ASSERT_GE(gk::ImageAllocate(&sign, 46, 61, gk::kConventional), 0);
    std::fill(sign.pixels.begin(), sign.pixels.end(), 13);
  }

  void RightClickHandle() { host_.PushClick(MouseButton::kRight, 600, 270); }

  DataCopy data_;
  ProbeHost host_;
  bool started_ = false;
};

// ---------------------------------------------------------------------------------------------
// Pure helpers.

TEST(FactText, TrimTrailingBlanksKeepsEverythingButTheBlanksAtTheEnd) {
  const struct {
    std::string_view in, out;
  } cases[] = {
      {"Bones hold you up   ", "Bones hold you up"},
      {"  leading stays  ", "  leading stays"},
      {"      ", ""},
      {"", ""},
      {"a b", "a b"},
      {"tab\t", "tab\t"},
      {"x ", "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(facts::TrimTrailingBlanks(c.in), c.out) << c.in;
}

TEST(FactText, RegisterFromTextRightAlignsTheDigitsWithoutSeparators) {
  const struct {
    std::string_view text;
    std::string_view reg;
  } cases[] = {
      {"$1,000,000", "      1000000"},
      {"8", "            8"},
      {"93,000,000", "     93000000"},
      {"$15,000,000", "     15000000"},
      {"1,234,567,890,123", "1234567890123"},
      {"1234567890123", "1234567890123"},
      {"", "             "},
      // Fourteen places do not fit: nothing of them is kept.
      {"12,345,678,901,234", "             "},
      {"$$99", "           99"},
      // German and Spanish group digits with a blank, in a table made here or as a no-break
      // space (Latin-1) from another editor.
      {"150 000 000", "    150000000"},
      {"1 000 000 000 000", "1000000000000"},
      {"40\xA0"
       "000",
       "        40000"},
      {"12 345 678 901 234", "             "},
  };
  for (const auto& c : cases) {
    numbers::NumberRegister reg;
    reg.fill('7');
    facts::RegisterFromText(c.text, reg);
    EXPECT_EQ(numbers::RegisterText(reg), c.reg) << c.text;
    EXPECT_EQ(reg[numbers::kRegisterDigits], '\0') << c.text;
  }
}

// ---------------------------------------------------------------------------------------------
// The sentence.

TEST_F(FactsScreen, SentencePlacesTheNumberByItsPositionCharacter) {
  Start({{"", "", "", "x", "", 'B', 1, "1"}});
  if (HasFatalFailure()) return;
  const std::string begin21 = "Legs on every spider:";
  ASSERT_EQ(begin21.size(), 21u);
  const struct {
    char position;
    std::string number, begin, end;
    std::vector<Text> shown;  // at y = 194
  } cases[] = {
      {'B', "366", "not shown", ".", {{25, 194, "366", 4}, {49, 194, ".", 1}}},
      {'B',
       "366",
       "",
       "days in a leap year.",
       {{25, 194, "366", 4}, {57, 194, "days in a leap year.", 1}}},
      {'B', "206", "", ". ", {{25, 194, "206", 4}, {57, 194, ". ", 1}}},
      {'M',
       "93,000,000",
       "It is about",
       "miles away.",
       {{25, 194, "It is about", 1}, {121, 194, "93,000,000", 4}, {209, 194, "miles away.", 1}}},
      {'M',
       "27",
       "each hand has",
       ".",
       {{25, 194, "each hand has", 1}, {137, 194, "27", 4}, {153, 194, ".", 1}}},
      {'E', "8", begin21, "never drawn", {{25, 194, begin21, 1}, {201, 194, "8", 4}}},
      {'b', "8", "lower case", "is no position", {}},
      {' ', "8", "blank", "is no position", {}},
  };
  gk::SelectFont(&shell::resources.textFont);
  gk::SetTextFlag(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.position) + " " + c.number);
    shell::FillRect(9, 15, 170, 365, 245);
    gk::SetTextColours(12, 13);
    facts::DrawFactSentence(c.number, c.begin, c.end, c.position, 25, 194);
    EXPECT_TRUE(PanelTextIs(host_.Pixels(), c.shown));
    ASSERT_NE(gk::SelectedFont(), nullptr);
    EXPECT_EQ(gk::SelectedFont()->foreground, 1);
    EXPECT_EQ(gk::SelectedFont()->background, 9);
  }
}

TEST_F(FactsScreen, ESentenceShowsTheEightAt201InColourFour) {
  Start({{"Every spider has", "", "", "Legs on every spider:", "", 'E', 2, "8"}});
  if (HasFatalFailure()) return;
  Run(false, 1, [&] { host_.PushKey(keys::kKeyEsc); });
  EXPECT_TRUE(PanelTextIs(host_.Screen(0), {{25, 179, "Every spider has", 1},
                                            {25, 194, "Legs on every spider:", 1},
                                            {201, 194, "8", 4}}));
}

// The table's texts are Latin-1, one byte a letter (German here): drawn as those letters, and
// the number placed after as many letters as the sentence's beginning has bytes.
TEST_F(FactsScreen, TableTextsAreLatin1Letters) {
  const std::string line =
      "Gr\xFC\xDF"
      "e aus M\xFC"
      "nchen";
  const std::string begin =
      "F\xFC"
      "r M\xE4use:";
  const std::string end =
      "St\xFC"
      "ck.";
  Start({{line, "", "", begin, end, 'M', 2, "12"}});
  if (HasFatalFailure()) return;
  Run(false, 1, [&] { host_.PushKey(keys::kKeyEsc); });
  EXPECT_TRUE(PanelTextIs(
      host_.Screen(0),
      {{25, 179, line, 1}, {25, 194, begin, 1}, {113, 194, "12", 4}, {137, 194, end, 1}}));
}

// ---------------------------------------------------------------------------------------------
// The rows of the panel.

TEST_F(FactsScreen, NumLineChoosesTheSentenceRowAndTheLinesAroundIt) {
  const struct {
    Fact fact;
    std::vector<Text> shown;
  } cases[] = {
      // Three text lines: A and B set.
      {{"Line A", "Line B", "", "Say", ".", 'M', 1, "11"},
       {{25, 179, "Say", 1},
        {57, 179, "11", 4},
        {73, 179, ".", 1},
        {25, 194, "Line A", 1},
        {25, 209, "Line B", 1}}},
      {{"Line A", "Line B", "", "Say", ".", 'M', 2, "12"},
       {{25, 179, "Line A", 1},
        {25, 194, "Say", 1},
        {57, 194, "12", 4},
        {73, 194, ".", 1},
        {25, 209, "Line B", 1}}},
      {{"Line A", "Line B", "", "Say", ".", 'M', 3, "13"},
       {{25, 179, "Line A", 1},
        {25, 194, "Line B", 1},
        {25, 209, "Say", 1},
        {57, 209, "13", 4},
        {73, 209, ".", 1}}},
      // An empty C still keeps its row above the sentence.
      {{"Line A", "Line B", "", "Say", ".", 'M', 4, "14"},
       {{25, 179, "Line A", 1},
        {25, 194, "Line B", 1},
        {25, 224, "Say", 1},
        {57, 224, "14", 4},
        {73, 224, ".", 1}}},
      // All four rows.
      {{"Line A", "Line B", "Line C", "Say", ".", 'M', 1, "15"},
       {{25, 179, "Say", 1},
        {57, 179, "15", 4},
        {73, 179, ".", 1},
        {25, 194, "Line A", 1},
        {25, 209, "Line B", 1},
        {25, 224, "Line C", 1}}},
      // No text lines: the sentence alone, also when a later line has text.
      {{"", "", "", "Say", ".", 'M', 1, "16"},
       {{25, 179, "Say", 1}, {57, 179, "16", 4}, {73, 179, ".", 1}}},
      {{"", "Line B", "Line C", "Say", ".", 'M', 1, "17"},
       {{25, 179, "Say", 1}, {57, 179, "17", 4}, {73, 179, ".", 1}}},
      // An empty A keeps its row too.
      {{"", "", "", "Say", ".", 'M', 2, "22"},
       {{25, 194, "Say", 1}, {57, 194, "22", 4}, {73, 194, ".", 1}}},
      {{"", "Line B", "", "Say", ".", 'M', 3, "18"},
       {{25, 194, "Line B", 1}, {25, 209, "Say", 1}, {57, 209, "18", 4}, {73, 209, ".", 1}}},
      // Outside 1..4 no line at all.
      {{"Line A", "Line B", "Line C", "Say", ".", 'M', 0, "19"}, {}},
      {{"Line A", "Line B", "Line C", "Say", ".", 'M', 5, "20"}, {}},
      // An unknown position leaves the sentence row empty but keeps the lines.
      {{"Line A", "", "", "Say", ".", 'Q', 2, "21"}, {{25, 179, "Line A", 1}}},
  };
  std::vector<Fact> table;
  for (const auto& c : cases) table.push_back(c.fact);
  Start(table);
  if (HasFatalFailure()) return;
  const size_t n = std::size(cases);
  Run(false, n, [&] {
    for (size_t i = 1; i < n; ++i) RightClickHandle();
    host_.PushKey(keys::kKeyEsc);
  });
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE("fact " + cases[i].fact.number);
    EXPECT_TRUE(PanelTextIs(host_.Screen(i), cases[i].shown));
  }
}

TEST_F(FactsScreen, TextRunningOverThePanelIsCutAtItsInnerEdge) {
  const Fact longSentence = {"",  "", "",          "The distance to the Sun is", "miles away.",
                             'M', 1,  "93,000,000"};
  Fact withPicture = longSentence;
  withPicture.picture = 3;
  Start({longSentence, withPicture});
  if (HasFatalFailure()) return;
  Run(false, 2, [&] {
    RightClickHandle();
    host_.PushKey(keys::kKeyEsc);
  });
  const std::vector<Text> shown = {{25, 179, "The distance to the Sun is", 1},
                                   {241, 179, "93,000,000", 4},
                                   {329, 179, "miles away.", 1}};
  // Narrow panel: the bevel and the ground right of it are untouched.
  EXPECT_TRUE(PanelTextIs(host_.Screen(0), shown));
  EXPECT_TRUE(AllColour(host_.Screen(0), 278, 173, 280, 242, 8));
  EXPECT_TRUE(AllColour(host_.Screen(0), 281, 170, 365, 245, 3));
  // With a picture: the frame is whole.
  EXPECT_TRUE(PanelTextIs(host_.Screen(1), shown));
  EXPECT_TRUE(FrameRingShown(host_.Screen(1)));
}

// ---------------------------------------------------------------------------------------------
// The picture.

TEST_F(FactsScreen, PictureNumberCountsTheSecondGroupFrom48) {
  // ZB50 and ZB48 exist only as copies of ZB7 and of the whole machine picture here, so each
  // load can be seen, and a picture bigger than the frame must stay inside it.
  ASSERT_TRUE(data_.Ready()) << data_.Error();
  AddLibraryAlias("ZB7.PCX", "ZB50.PCX");
  AddLibraryAlias("ZORB.PCX", "ZB48.PCX");
  if (HasFatalFailure()) return;
  const struct {
    std::string picFile;
    int picture;
    const char* shows;
  } cases[] = {
      {"zorb2.pcx", 3, "ZB50.PCX"}, {"ZORB2.PCX", 3, "ZB50.PCX"}, {"Zorb2.Pcx", 1, "ZB48.PCX"},
      {"ZORB.PCX", 3, "ZB2.PCX"},   {"", 3, "ZB2.PCX"},           {"zorb3.pcx", 1, "ZB0.PCX"},
      {"ZORB2", 3, "ZB2.PCX"},
  };
  std::vector<Fact> table;
  for (const auto& c : cases)
    table.push_back({"A picture", "", "", "", ".", 'B', 2, "1", c.picFile, c.picture});
  Start(table);
  if (HasFatalFailure()) return;
  const size_t n = std::size(cases);
  Run(false, n, [&] {
    for (size_t i = 1; i < n; ++i) RightClickHandle();
    host_.PushKey(keys::kKeyEsc);
  });
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(cases[i].picFile + " " + std::to_string(cases[i].picture));
    EXPECT_TRUE(FrameRingShown(host_.Screen(i)));
    EXPECT_TRUE(PictureShown(host_.Screen(i), cases[i].shows));
    // The wide panel's right bevel and the panel colour between it and the frame.
    EXPECT_TRUE(AllColour(host_.Screen(i), 363, 173, 365, 242, 8));
    EXPECT_TRUE(AllColour(host_.Screen(i), 360, 173, 362, 242, 9));
    EXPECT_TRUE(AllColour(host_.Screen(i), 278, 240, 362, 242, 9));
  }
}

TEST_F(FactsScreen, MissingPictureLeavesTheFrameWhiteAndThePanelNarrowsAfterIt) {
  Start({{"No ZB50 in the library", "", "", "", ".", 'B', 2, "50", "zorb2.pcx", 3},
         {"ZB2 is there", "", "", "", ".", 'B', 2, "2", "", 3},
         {"No picture", "", "", "", ".", 'B', 2, "0", "", 0}});
  if (HasFatalFailure()) return;
  Run(false, 3, [&] {
    RightClickHandle();
    RightClickHandle();
    host_.PushKey(keys::kKeyEsc);
  });
  EXPECT_STREQ(shell::resources.pictureNameBuffer, "ZB2.PCX");
  EXPECT_TRUE(FrameRingShown(host_.Screen(0)));
  EXPECT_TRUE(AllColour(host_.Screen(0), 283, 181, 354, 234, 15));
  EXPECT_TRUE(
      PanelTextIs(host_.Screen(0),
                  {{25, 179, "No ZB50 in the library", 1}, {25, 194, "50", 4}, {41, 194, ".", 1}}));
  EXPECT_TRUE(PictureShown(host_.Screen(1), "ZB2.PCX"));
  // The next fact without a picture: no frame, the narrow panel on the ground colour.
  const Screen& narrow = host_.Screen(2);
  EXPECT_TRUE(AllColour(narrow, 281, 170, 365, 245, 3));
  EXPECT_TRUE(AllColour(narrow, 278, 173, 280, 242, 8));
  EXPECT_TRUE(
      PanelTextIs(narrow, {{25, 179, "No picture", 1}, {25, 194, "0", 4}, {33, 194, ".", 1}}));
  EXPECT_FALSE(gk::ImageLoaded(facts::factPicture));
}

// ---------------------------------------------------------------------------------------------
// The commands.

TEST_F(FactsScreen, HandleAnimatesForTheLeftButtonAndF4ButNotForTheRightButton) {
  // Enough facts that no pass ends on the way: fact n says n.
  std::vector<Fact> table;
  for (int n = 1; n <= 8; ++n) {
    table.push_back({"Fact " + std::to_string(n), "", "", "", ".", 'B', 2, std::to_string(n)});
  }
  Start(table);
  if (HasFatalFailure()) return;
  constexpr int kHandleBeep = 37;  // four of them in every animation
  // The flag the main loop passes.
  Run(true, 1, [&] { host_.PushKey(keys::kKeyEsc); });
  EXPECT_EQ(BeepCount(host_, kHandleBeep), 4);
  host_.ClearSoundLog();
  Run(false, 1, [&] { host_.PushKey(keys::kKeyEsc); });
  EXPECT_EQ(BeepCount(host_, kHandleBeep), 0);

  const struct {
    const char* name;
    void (*push)(host::HeadlessHost&);
    int beeps;
  } cases[] = {
      {"right click", [](host::HeadlessHost& h) { h.PushClick(MouseButton::kRight, 625, 299); }, 0},
      {"left click", [](host::HeadlessHost& h) { h.PushClick(MouseButton::kLeft, 590, 243); }, 4},
      {"F4", [](host::HeadlessHost& h) { h.PushExtendedKey(kScanF4); }, 4},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    host_.ClearSoundLog();
    ProbeHost& host = host_;
    Run(false, 2, [&] {
      cases[i].push(host);
      host.PushKey(keys::kKeyEsc);
    });
    EXPECT_EQ(BeepCount(host_, kHandleBeep), cases[i].beeps);
    // Each earlier visit showed one fact, this one two.
    const std::string first = std::to_string(3 + 2 * i), next = std::to_string(4 + 2 * i);
    EXPECT_TRUE(PanelTextIs(
        host_.Screen(0), {{25, 179, "Fact " + first, 1}, {25, 194, first, 4}, {33, 194, ".", 1}}));
    EXPECT_TRUE(PanelTextIs(host_.Screen(1),
                            {{25, 179, "Fact " + next, 1}, {25, 194, next, 4}, {33, 194, ".", 1}}));
  }
}

// Keys and left clicks made while the machine works are dropped after the command; a right
// click is not, so it brings the next fact at once.
TEST_F(FactsScreen, InputDuringACommandIsDroppedButRightClicks) {
  std::vector<Fact> table;
  for (int n = 1; n <= 6; ++n) {
    table.push_back({"Fact " + std::to_string(n), "", "", "", ".", 'B', 2, std::to_string(n)});
  }
  Start(table);
  if (HasFatalFailure()) return;
  const shell::Rect write = shell::layout::kFactHotspots[1];
  uint32_t t0 = host_.NowMs();
  Run(false, 5, [&] {
    host_.PushExtendedKey(kScanF4);
    host_.PushKeyAt(t0 + 1000, 'W');
    host_.PushClickAt(t0 + 2000, MouseButton::kLeft, write.x1, write.y1);
    host_.PushKeyAt(t0 + 2500, 'w');
    host_.PushKey(keys::kKeyEsc);
  });
  // Waiting after the second fact with all four steps out: nothing written.
  EXPECT_TRUE(
      PanelTextIs(host_.Screen(4), {{25, 179, "Fact 2", 1}, {25, 194, "2", 4}, {33, 194, ".", 1}}));
  EXPECT_TRUE(AllColour(host_.Screen(4), 1, 250, 308, 346, 3));

  host_.ClearSoundLog();
  t0 = host_.NowMs();
  Run(false, 3, [&] {
    host_.PushExtendedKey(kScanF4);
    host_.PushClickAt(t0 + 3000, MouseButton::kRight, 600, 270);
    host_.PushKey(keys::kKeyEsc);
  });
  EXPECT_EQ(BeepCount(host_, 37), 4);  // the right click's fact came without the machine
  EXPECT_TRUE(
      PanelTextIs(host_.Screen(2), {{25, 179, "Fact 5", 1}, {25, 194, "5", 4}, {33, 194, ".", 1}}));
}

TEST_F(FactsScreen, F4WalksThroughEveryFactAndThenANewOrder) {
  const std::vector<std::string> numbers = {"101", "202", "303", "404"};
  std::vector<Fact> table;
  for (const std::string& n : numbers) table.push_back({"", "", "", "", ".", 'B', 1, n});
  Start(table);
  if (HasFatalFailure()) return;
  const size_t shown = 2 * numbers.size();
  host_.SetFrameCapture(true);
  Run(false, shown, [&] {
    for (size_t i = 1; i < shown; ++i) host_.PushExtendedKey(kScanF4);
    host_.PushKey(keys::kKeyEsc);
  });
  auto factOn = [&](const Screen& screen) -> std::string {
    for (const std::string& n : numbers) {
      if (PanelTextIs(screen, {{25, 179, n, 4}, {49, 179, ".", 1}})) return n;
    }
    return "none";
  };
  std::multiset<std::string> second;
  for (size_t i = 0; i < shown; ++i) {
    const std::string fact = factOn(host_.Screen(i));
    if (i < numbers.size()) {
      EXPECT_EQ(fact, numbers[i]) << "step " << i;
    } else {
      second.insert(fact);
    }
  }
  EXPECT_EQ(second, std::multiset<std::string>(numbers.begin(), numbers.end()));
  // "Indexing..." reached the window after the last fact of each pass (facts 4 and 8), beside
  // that fact, long enough to be seen, and went again before the next fact was asked for.
  const std::vector<host::HeadlessHost::CapturedFrame>& frames = host_.Frames();
  std::vector<size_t> firstFrames;
  for (size_t i = 0; i < frames.size(); ++i) {
    const bool on = TextIs(frames[i].pixels.data(), 7, 320, "Indexing...", 1, 9);
    const bool before = i > 0 && TextIs(frames[i - 1].pixels.data(), 7, 320, "Indexing...", 1, 9);
    if (!on) continue;
    if (!before) firstFrames.push_back(i);
    EXPECT_NE(factOn(frames[i].pixels), "none") << "frame " << i;
  }
  ASSERT_EQ(firstFrames.size(), 2u);
  for (const size_t first : firstFrames) {
    size_t gone = first;
    while (gone < frames.size() &&
           TextIs(frames[gone].pixels.data(), 7, 320, "Indexing...", 1, 9)) {
      ++gone;
    }
    ASSERT_LT(gone, frames.size());
    EXPECT_TRUE(AllColour(frames[gone].pixels, 1, 313, 308, 349, 3));
    EXPECT_GE(frames[gone].timeMs - frames[first].timeMs, 500u);
  }
  EXPECT_EQ(factOn(frames[firstFrames[0]].pixels), numbers.back());
  EXPECT_TRUE(AllColour(host_.Screen(numbers.size() - 1), 1, 313, 308, 349, 3));
  EXPECT_TRUE(AllColour(host_.Screen(numbers.size()), 1, 313, 308, 349, 3));
}

// A fact table without records: an empty panel, "Indexing..." at every request, and Say and
// Write find no number to work on.
TEST_F(FactsScreen, AnEmptyTableShowsAnEmptyPanelAndReshufflesAtEveryRequest) {
  Start(std::vector<Fact>{});
  if (HasFatalFailure()) return;
  host_.SetFrameCapture(true);
  host_.ClearSoundLog();
  Run(false, 5, [&] {
    host_.PushExtendedKey(kScanF4);
    host_.PushKey('s');
    host_.PushKey('w');
    host_.PushExtendedKey(kScanF4);
    host_.PushKey(keys::kKeyEsc);
  });
  EXPECT_EQ(host_.ScriptLeft(), 0u);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(PanelTextIs(host_.Screen(i), {}));
    EXPECT_FALSE(FrameRingShown(host_.Screen(i)));
    EXPECT_TRUE(AllColour(host_.Screen(i), 3, 252, 307, 344, 3)) << "no words written";
  }
  size_t shown = 0;
  bool before = false;
  for (const auto& frame : host_.Frames()) {
    const bool on = TextIs(frame.pixels.data(), 7, 320, "Indexing...", 1, 9);
    shown += on && !before;
    before = on;
  }
  EXPECT_EQ(shown, 3u);  // on entry and at each F4
  for (const host::SoundEvent& e : host_.SoundLog()) {
    EXPECT_NE(e.kind, host::SoundEvent::Kind::kSpeech) << e.name;
  }
}

TEST_F(FactsScreen, SayAndWriteWorkOnTheFactsNumber) {
  Start({{"A million dollars", "", "", "", ".", 'B', 2, "$1,000,000"}});
  if (HasFatalFailure()) return;
  const shell::Rect say = shell::layout::kFactHotspots[0];
  const shell::Rect write = shell::layout::kFactHotspots[1];
  struct Step {
    const char* name;
    bool click;
    int key;
    shell::Rect button;
  };
  const Step writes[] = {{"w", false, 'w', {}}, {"W", false, 'W', {}}, {"button", true, 0, write}};
  for (const Step& s : writes) {
    SCOPED_TRACE(std::string("Write ") + s.name);
    host_.ClearSoundLog();
    Run(false, 2, [&] {
      if (s.click) {
        host_.PushClick(MouseButton::kLeft, s.button.x2, s.button.y2);
      } else {
        host_.PushKey(s.key);
      }
      host_.PushKey(keys::kKeyEsc);
    });
    const Screen& screen = host_.Screen(1);
    machine_test::SaveScreen("fact_write", screen);
    // The raised words box with "one million" in 9 on 5, and nothing said.
    EXPECT_TRUE(AllColour(screen, 3, 252, 304, 254, 15));
    EXPECT_TRUE(AllColour(screen, 6, 255, 304, 262, 5));
    ASSERT_FALSE(screen.empty());
    const gk::Font& font = TextFont();
    const std::string words = "one million";
    int x = 15;
    for (const char ch : words) {
      const uint8_t c = static_cast<uint8_t>(ch);
      for (int r = 0; r < font.height; ++r) {
        for (int i = 0; i < font.width[c]; ++i) {
          ASSERT_EQ(At(screen, x + i, 263 + r), GlyphBit(font, r, font.start[c] + i) ? 9 : 5)
              << "at (" << x + i << ", " << 263 + r << ")";
        }
      }
      x += font.width[c];
    }
    EXPECT_TRUE(AllColour(screen, 15, 278, 304, 341, 5));  // one line only
    for (const host::SoundEvent& e : host_.SoundLog()) {
      EXPECT_NE(e.kind, host::SoundEvent::Kind::kSpeech) << e.name;
    }
  }

  const Step says[] = {{"s", false, 's', {}}, {"S", false, 'S', {}}, {"button", true, 0, say}};
  for (const Step& s : says) {
    SCOPED_TRACE(std::string("Say ") + s.name);
    host_.ClearSoundLog();
    Run(false, 2, [&] {
      if (s.click) {
        host_.PushClick(MouseButton::kRight, s.button.x1, s.button.y1);
      } else {
        host_.PushKey(s.key);
      }
      host_.PushKey(keys::kKeyEsc);
    });
    std::vector<std::string> said;
    for (const host::SoundEvent& e : host_.SoundLog()) {
      if (e.kind == host::SoundEvent::Kind::kSpeech) said.push_back(e.name);
    }
    EXPECT_EQ(said, (std::vector<std::string>{"1.VOC", "MILLION.VOC"}));
    // Nothing drawn in the words box.
    EXPECT_TRUE(AllColour(host_.Screen(1), 1, 250, 308, 346, 3));
  }
}

// A German or Spanish table: its letters are Latin-1 bytes, one a letter, and its numbers group
// their digits with blanks; the panel shows both as stored and Say speaks the whole number.
TEST_F(FactsScreen, LatinOneLettersAndBlankGroupedNumbersShowAsStoredAndAreSaid) {
  const std::string sun =
      "Die Sonne ist weit \xFC"
      "ber uns:";  // "über", as the table holds it
  Start({{sun, "", "", "etwa", "Kilometer!", 'M', 2, "150 000 000"}});
  if (HasFatalFailure()) return;
  host_.ClearSoundLog();
  Run(false, 2, [&] {
    host_.PushKey('S');
    host_.PushKey(keys::kKeyEsc);
  });
  machine_test::SaveScreen("fact_latin1", host_.Screen(0));
  // "etwa" is 4 letters: the number one gap after it at 25 + 5 * 8, the end one gap after the
  // number's 11 characters.
  EXPECT_TRUE(PanelTextIs(host_.Screen(0), {{25, 179, sun, 1},
                                            {25, 194, "etwa", 1},
                                            {65, 194, "150 000 000", 4},
                                            {65 + 12 * 8, 194, "Kilometer!", 1}}));
  std::vector<std::string> said;
  for (const host::SoundEvent& e : host_.SoundLog()) {
    if (e.kind == host::SoundEvent::Kind::kSpeech) said.push_back(e.name);
  }
  EXPECT_EQ(said, (std::vector<std::string>{"1.VOC", "HUNDRED.VOC", "50.VOC", "MILLION.VOC"}));
}

// No number, or one of more places than the register has: shown as it stands, with nothing to
// say or write.
TEST_F(FactsScreen, WithoutAUsableNumberSayAndWriteDoNothing) {
  Start({{"No number", "", "", "", ".", 'B', 2, ""},
         {"Too many places", "", "", "", ".", 'B', 2, "12,345,678,901,234"}});
  if (HasFatalFailure()) return;
  host_.ClearSoundLog();
  Run(false, 6, [&] {
    host_.PushKey('S');
    host_.PushKey('W');
    RightClickHandle();
    host_.PushKey('S');
    host_.PushKey('W');
    host_.PushKey(keys::kKeyEsc);
  });
  EXPECT_TRUE(PanelTextIs(host_.Screen(2), {{25, 179, "No number", 1}, {25, 194, ".", 1}}));
  EXPECT_TRUE(PanelTextIs(
      host_.Screen(5),
      {{25, 179, "Too many places", 1}, {25, 194, "12,345,678,901,234", 4}, {169, 194, ".", 1}}));
  for (size_t i : {1u, 2u, 4u, 5u}) EXPECT_TRUE(AllColour(host_.Screen(i), 1, 250, 308, 346, 3));
  for (const host::SoundEvent& e : host_.SoundLog()) {
    EXPECT_NE(e.kind, host::SoundEvent::Kind::kSpeech) << e.name;
  }
}

TEST_F(FactsScreen, FormShowsTheNumberWithoutItsDollarSignAboveTheWordGrid) {
  Start({{"A million dollars", "", "", "", ".", 'B', 2, "$1,000,000"}});
  if (HasFatalFailure()) return;
  UseTestLeaveSign();
  if (HasFatalFailure()) return;
  const struct {
    const char* name;
    void (*push)(host::HeadlessHost&);
  } forms[] = {
      {"f", [](host::HeadlessHost& h) { h.PushKey('f'); }},
      {"F", [](host::HeadlessHost& h) { h.PushKey('F'); }},
      {"button", [](host::HeadlessHost& h) { h.PushClick(MouseButton::kLeft, 340, 310); }},
  };
  for (const auto& f : forms) {
    SCOPED_TRACE(f.name);
    ProbeHost& host = host_;
    Run(false, 4, [&] {
      host.PushKey('W');
      f.push(host);
      host.PushKey(keys::kKeyEsc);  // leaves the exercise
      host.PushKey(keys::kKeyEsc);
    });
    // The exercise in the band from the top of the screen, the commas kept.
    const Screen& exercise = host_.Screen(2);
    machine_test::SaveScreen("fact_form", exercise);
    EXPECT_TRUE(TextIs(exercise, 112, 20, "1,000,000", 4, 11));
    EXPECT_TRUE(TextIs(exercise, 112 + 9 * 8, 20, " ", 4, 11));
    // The words box and the side buttons went first.
    EXPECT_TRUE(AllColour(exercise, 1, 250, 308, 346, 3));
    EXPECT_TRUE(AllColour(exercise, 318, 257, 370, 346, 3));
    // The panel's title whole: no sign over it.
    EXPECT_TRUE(TextIs(exercise, 10, 5, "Select the words to form", 1, 11));
    EXPECT_TRUE(TextIs(exercise, 10, 20, "the number:", 1, 11));
    // Back at the fact: the band erased, the sign back in its corner, the buttons again, the
    // fact still there.
    const Screen& after = host_.Screen(3);
    EXPECT_TRUE(AllColour(after, 0, 0, 45, 60, 13));
    EXPECT_TRUE(AllColour(after, 46, 0, 639, 89, 3));
    EXPECT_TRUE(AllColour(after, 0, 61, 45, 89, 3));
    EXPECT_EQ(At(after, 318, 257), 15);
    EXPECT_TRUE(PanelTextIs(
        after,
        {{25, 179, "A million dollars", 1}, {25, 194, "$1,000,000", 4}, {105, 194, ".", 1}}));
  }
}

TEST_F(FactsScreen, EveryWayOutLeavesAndOtherInputDoesNothing) {
  Start({{"Leave me", "", "", "", ".", 'B', 2, "7"}});
  if (HasFatalFailure()) return;
  const struct {
    const char* name;
    void (*push)(host::HeadlessHost&);
  } exits[] = {
      {"x", [](host::HeadlessHost& h) { h.PushKey('x'); }},
      {"X", [](host::HeadlessHost& h) { h.PushKey('X'); }},
      {"Esc", [](host::HeadlessHost& h) { h.PushKey(keys::kKeyEsc); }},
      {"Exit button", [](host::HeadlessHost& h) { h.PushClick(MouseButton::kLeft, 318, 326); }},
      {"Exit button, right",
       [](host::HeadlessHost& h) { h.PushClick(MouseButton::kRight, 370, 346); }},
      {"corner", [](host::HeadlessHost& h) { h.PushClick(MouseButton::kLeft, 45, 60); }},
  };
  for (const auto& e : exits) {
    SCOPED_TRACE(e.name);
    ProbeHost& host = host_;
    Run(false, 1, [&] { e.push(host); });
    EXPECT_EQ(host_.ScriptLeft(), 0u);
  }
  // Keys and clicks that are no command: the screen stays as it is.
  Run(false, 6, [&] {
    host_.PushKey('q');
    host_.PushExtendedKey(keys::kScanF3);
    host_.PushClick(MouseButton::kRight, 20, 20);  // the corner leaves only for the left button
    host_.PushClick(MouseButton::kLeft, 317, 257);
    host_.PushClick(MouseButton::kLeft, 200, 200);
    host_.PushKey(keys::kKeyEsc);
  });
  for (size_t i = 1; i < 6; ++i) EXPECT_EQ(host_.Screen(i), host_.Screen(0)) << "step " << i;
}

TEST_F(FactsScreen, LeavingGivesBackTheStripAndClearsThePanelWordsAndButtons) {
  Start({{"Before", "", "", "", ".", 'B', 2, "1"}, {"After", "", "", "", ".", 'B', 2, "2"}});
  if (HasFatalFailure()) return;
  UseTestLeaveSign();
  if (HasFatalFailure()) return;
  const Screen before = host_.Pixels();
  Run(true, 4, [&] {
    host_.PushKey('W');
    host_.PushExtendedKey(kScanF4);
    host_.PushKey('w');
    host_.PushKey('X');
  });
  const Screen after = host_.Pixels();
  machine_test::SaveScreen("facts_main_before", before);
  machine_test::SaveScreen("facts_main_after", after);
  // While it runs: the strip in the ground colour but for the sign, the buttons shown.
  const Screen& during = host_.Screen(0);
  EXPECT_TRUE(AllColour(during, 0, 0, 45, 60, 13));
  EXPECT_TRUE(AllColour(during, 46, 0, 639, 60, 3));
  EXPECT_TRUE(AllColour(during, 0, 61, 639, 89, 3));
  EXPECT_EQ(At(during, 318, 257), 15);                            // Say's bevel
  EXPECT_FALSE(AllColour(host_.Screen(3), 3, 252, 307, 344, 3));  // the words written again
  // The puff areas are cleared after each fact.
  EXPECT_TRUE(AllColour(host_.Screen(2), 328, 91, 411, 136, 3));
  EXPECT_TRUE(AllColour(host_.Screen(2), 371, 136, 411, 195, 3));
  // Afterwards.
  ASSERT_EQ(after.size(), before.size());
  for (int y = 0; y <= 170; ++y) {
    for (int x = 0; x < host::kScreenWidth; ++x) {
      ASSERT_EQ(At(after, x, y), At(before, x, y)) << "strip pixel (" << x << ", " << y << ")";
    }
  }
  EXPECT_TRUE(AllColour(after, 15, 171, 365, 246, 3));
  EXPECT_TRUE(AllColour(after, 1, 250, 308, 346, 3));
  EXPECT_TRUE(AllColour(after, 318, 257, 370, 346, 3));
  EXPECT_FALSE(shell::LeaveSignShown());
  EXPECT_TRUE(host_.CursorVisible());
}

// The word panel and the walking bear cover the top of the screen that the activity keeps
// aside: leaving after them still gives back the machine as it was.
TEST_F(FactsScreen, FormThenExitGivesBackTheStrip) {
  Start({{"Form me", "", "", "", ".", 'B', 2, "$25"}});
  if (HasFatalFailure()) return;
  const Screen before = host_.Pixels();
  Run(false, 5, [&] {
    host_.PushKey('F');
    host_.PushKey('h');
    host_.PushKey('h');  // twenty, five: the bear walks
    host_.PushKey(' ');  // ends the bear
    host_.PushKey('X');
  });
  const Screen& bear = host_.Screen(3);
  EXPECT_TRUE(TextIs(bear, 112, 20, "25", 4, 11));
  EXPECT_TRUE(TextIs(bear, 10, 50, "twenty five", 0, 11));
  EXPECT_FALSE(AllColour(bear, 330, 43, 350, 60, 11)) << "no bear on the upper path";
  // Back at the fact, the band is as the fact screen showed it, its leave sign included.
  for (int y = 0; y <= 167; ++y) {
    for (int x = 0; x < host::kScreenWidth; ++x) {
      ASSERT_EQ(At(host_.Screen(4), x, y), At(host_.Screen(0), x, y))
          << "band pixel (" << x << ", " << y << ")";
    }
  }
  EXPECT_TRUE(AllColour(host_.Screen(4), 46, 0, 639, 89, 3));
  const Screen after = host_.Pixels();
  for (int y = 0; y <= 170; ++y) {
    for (int x = 0; x < host::kScreenWidth; ++x) {
      ASSERT_EQ(At(after, x, y), At(before, x, y)) << "strip pixel (" << x << ", " << y << ")";
    }
  }
  EXPECT_TRUE(AllColour(after, 15, 171, 365, 246, 3));
}

// Through the whole program: F4 and a left click on the handle start the facts with the
// machine at work, a right click without; each run goes on with the fact after the last one.
TEST_F(FactsScreen, MainLoopStartsTheFactsAnimatedByF4AndTheLeftButtonOnly) {
  ASSERT_TRUE(data_.Ready()) << data_.Error();
  data_.WriteSettings('2');
  std::vector<Fact> table;
  for (int n = 1; n <= 4; ++n) {
    table.push_back({"Fact " + std::to_string(n), "", "", "", ".", 'B', 2, std::to_string(n)});
  }
  WriteFactTable(table);
  if (HasFatalFailure()) return;
  const struct {
    const char* name;
    void (*push)(host::HeadlessHost&);
    int beeps;
  } cases[] = {
      {"F4", [](host::HeadlessHost& h) { h.PushExtendedKey(kScanF4); }, 4},
      {"right click", [](host::HeadlessHost& h) { h.PushClick(MouseButton::kRight, 600, 270); }, 0},
      {"left click", [](host::HeadlessHost& h) { h.PushClick(MouseButton::kLeft, 600, 270); }, 4},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    host_.ClearSoundLog();
    const size_t notice = DataCopy::HasNotice() ? 1 : 0;
    if (notice) host_.PushKey(' ');
    cases[i].push(host_);
    host_.PushKey(keys::kKeyEsc);  // leaves the facts
    host_.PushKey(keys::kKeyEsc);  // the quit prompt
    host_.PushKey('y');
    host_.PushKey(' ');
    host_.Script(notice + 5);
    EXPECT_EQ(shell::RunProgram(&host_), 0);
    EXPECT_EQ(BeepCount(host_, 37), cases[i].beeps);
    const std::string n = std::to_string(i + 1);
    EXPECT_TRUE(PanelTextIs(host_.Screen(notice + 1),
                            {{25, 179, "Fact " + n, 1}, {25, 194, n, 4}, {33, 194, ".", 1}}));
  }
}

// The built fact collection, walked once with the handle: every number shows whole, in its
// colour, inside the text area. With BROVIK_SCREENSHOT_DIR set, four of the facts are saved
// there for looking at: one with a picture, one without, the longest number and a dollar sum.
TEST_F(FactsScreen, EveryRealFactShowsItsWholeNumber) {
  Start(nullptr);
  if (HasFatalFailure()) return;
  const facts::FactTableState& state = facts::factTableState;
  struct Shown {
    std::string number;
    int picture;
  };
  std::vector<Shown> order;
  ASSERT_EQ(db::GoTop(), db::kOk);
  do {
    const std::string number = facts::TrimTrailingBlanks(db::FieldText(state.numberField));
    order.push_back({number, db::FieldInt16(state.pictureField)});
  } while (db::Skip(1) == 0);
  ASSERT_EQ(db::GoTop(), db::kOk);
  ASSERT_GE(order.size(), 100u);

  Run(false, order.size(), [&] {
    for (size_t i = 1; i < order.size(); ++i) RightClickHandle();
    host_.PushKey(keys::kKeyEsc);
  });
  size_t withPicture = order.size(), without = order.size(), longest = 0, dollar = order.size();
  for (size_t i = 0; i < order.size(); ++i) {
    const Screen& screen = host_.Screen(i);
    ASSERT_FALSE(screen.empty()) << i;
    int numberInk = 0;
    for (int y = kAreaTop; y <= kAreaBottom; ++y) {
      for (int x = kAreaLeft; x <= kAreaRight; ++x) numberInk += At(screen, x, y) == 4;
    }
    EXPECT_EQ(numberInk, InkCount(order[i].number)) << "fact " << i << ": " << order[i].number;
    if (order[i].picture > 0 && withPicture == order.size()) withPicture = i;
    if (order[i].picture == 0 && without == order.size()) without = i;
    if (order[i].number.size() > order[longest].number.size()) longest = i;
    if (order[i].number.starts_with('$') && dollar == order.size()) dollar = i;
  }
  ASSERT_LT(withPicture, order.size());
  ASSERT_LT(without, order.size());
  ASSERT_LT(dollar, order.size());
  machine_test::SaveScreen("fact_with_picture", host_.Screen(withPicture));
  machine_test::SaveScreen("fact_without_picture", host_.Screen(without));
  machine_test::SaveScreen("fact_long_number", host_.Screen(longest));
  machine_test::SaveScreen("fact_dollar_amount", host_.Screen(dollar));
}

}  // namespace
