#include "formats/sound_resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "formats/format_files.h"

namespace {

using formats_test::Bytes;
using formats_test::Put16;
using formats_test::Put32;

struct Element {
  std::string name;  // stored as given, NUL padded to 13 bytes
  Bytes data;
};

Bytes MakeResource(const std::vector<Element>& elements) {
  Bytes out;
  Put16(&out, 0, static_cast<uint32_t>(elements.size()));
  size_t dataAt = 2 + 25 * elements.size();
  out.resize(dataAt, 0);
  for (size_t i = 0; i < elements.size(); ++i) {
    const size_t at = 2 + 25 * i;
    Put32(&out, at, static_cast<uint32_t>(elements[i].data.size()));
    Put32(&out, at + 4, 0xDEADBEEF);
    Put32(&out, at + 8, static_cast<uint32_t>(dataAt));
    std::memcpy(out.data() + at + 12, elements[i].name.data(),
                std::min<size_t>(13, elements[i].name.size()));
    dataAt += elements[i].data.size();
  }
  for (const Element& element : elements) formats_test::Append(&out, element.data);
  return out;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

class SoundResourceTest : public ::testing::Test {
 protected:
  void TearDown() override { formats::CloseResource(); }

  int Open(const Bytes& file) {
    path_ = formats_test::TempPath("zorb.rsc");
    formats_test::WriteFile(path_, file);
    return formats::OpenResource(path_.c_str());
  }

  int32_t Element(std::string_view name) { return formats::OpenElement(name); }

  std::string path_;
};

TEST_F(SoundResourceTest, OpenGivesTheCountOrMinusOne) {
  EXPECT_EQ(formats::OpenResource(formats_test::TempPath("missing.rsc").c_str()), -1);
  EXPECT_FALSE(formats::ResourceOpen());
  EXPECT_EQ(Open(Bytes{7}), -1);  // not even a count
  EXPECT_FALSE(formats::ResourceOpen());
  EXPECT_EQ(Open(MakeResource({{"A.VOC", {1}}, {"B.VOC", {2}}})), 2);
  EXPECT_TRUE(formats::ResourceOpen());
  // The count is signed to the program: 0xFFFF is the failure value.
  EXPECT_EQ(Open(Bytes{0xFF, 0xFF}), -1);
  formats::CloseResource();
  EXPECT_FALSE(formats::ResourceOpen());
}

TEST_F(SoundResourceTest, EmptyResourceOpensAndFindsNothing) {
  ASSERT_EQ(Open(MakeResource({})), 0);
  EXPECT_TRUE(formats::ResourceOpen());
  EXPECT_EQ(Element("1.VOC"), -1);
  EXPECT_EQ(Element(""), -1);
  char buffer[4];
  EXPECT_EQ(formats::ReadElement(buffer, sizeof buffer), 0);
}

TEST_F(SoundResourceTest, LookupIgnoresCaseAndMatchesExactly) {
  ASSERT_EQ(Open(MakeResource({{"HUNDRED.VOC", Text("hundred")},
                               {"hundred.voc", Text("lower")},
                               {"TEN.VOC", Text("ten")},
                               {"TEN.VOCX", Text("longer")},
                               {"TWELVECHR.AB", Text("twelve")}})),
            5);
  EXPECT_EQ(Element("hundred.VOC"), 7);
  std::vector<uint8_t> data;
  ASSERT_TRUE(formats::LoadElement("hundred.voc", &data));
  EXPECT_EQ(data, Text("hundred"));  // never the lower-case entry
  // The name is the view's characters, though the text goes on.
  const std::string_view text = "ten.vocx";
  EXPECT_EQ(Element(text.substr(0, 7)), 3);

  EXPECT_EQ(Element("TEN.VOC"), 3);  // not the longer name that starts the same
  EXPECT_EQ(Element("TEN.VO"), -1);  // nor a name that stops short
  EXPECT_EQ(Element("TEN.VOCX"), 6);
  EXPECT_EQ(Element("twelvechr.ab"), 6);  // twelve characters, terminator in the last byte
  EXPECT_EQ(Element("TWELVECHR.ABC"), -1);
  EXPECT_EQ(Element("ZORB_SW"), -1);
}

TEST_F(SoundResourceTest, ReadsStopAtTheElementsEnd) {
  ASSERT_EQ(Open(MakeResource({{"A.VOC", Text("abcdefgh")}, {"B.VOC", Text("XYZ")}})), 2);
  ASSERT_EQ(Element("a.voc"), 8);
  char buffer[16] = {};
  EXPECT_EQ(formats::ReadElement(buffer, 3), 3);
  EXPECT_EQ(std::string(buffer, 3), "abc");
  EXPECT_EQ(formats::ReadElement(buffer, 16), 5);  // the next element's bytes are never reached
  EXPECT_EQ(std::string(buffer, 5), "defgh");
  EXPECT_EQ(formats::ReadElement(buffer, 16), 0);
  EXPECT_EQ(formats::ReadElement(buffer, 1), 0);

  // Opening another element replaces the current one; a failed lookup leaves none.
  ASSERT_EQ(Element("B.VOC"), 3);
  EXPECT_EQ(formats::ReadElement(buffer, 16), 3);
  EXPECT_EQ(std::string(buffer, 3), "XYZ");
  ASSERT_EQ(Element("A.VOC"), 8);
  EXPECT_EQ(Element("C.VOC"), -1);
  EXPECT_EQ(formats::ReadElement(buffer, 16), 0);
}

TEST_F(SoundResourceTest, ReadLineKeepsTheLineFeedAndEndsEmpty) {
  const std::string longLine(100, 'x');
  ASSERT_EQ(Open(MakeResource({{"ZORB_SW", Text("first line\n\nthird\n" + longLine + "\nlast")},
                               {"NEXT", Text("never\n")}})),
            2);
  ASSERT_GT(Element("zorb_sw"), 0);
  char line[82];
  std::vector<std::string> lines;
  for (int i = 0; i < 24; ++i) {
    const int n = formats::ReadElementLine(line, 80);
    EXPECT_EQ(n, static_cast<int>(std::strlen(line)));
    lines.push_back(line);
  }
  std::vector<std::string> expected = {
      "first line\n", "\n", "third\n", std::string(80, 'x'), std::string(20, 'x') + "\n", "last"};
  expected.resize(24);  // past the end every line is empty
  EXPECT_EQ(lines, expected);
}

TEST_F(SoundResourceTest, DirectoryIsReadAgainForEveryLookup) {
  Bytes file = MakeResource({{"ONE.VOC", Text("1")}, {"TWO.VOC", Text("2")}});
  ASSERT_EQ(Open(file), 2);
  ASSERT_EQ(Element("ONE.VOC"), 1);
  // Rename the second entry behind the open resource's back.
  std::memcpy(file.data() + 2 + 25 + 12, "SIX.VOC", 8);
  std::FILE* out = std::fopen(path_.c_str(), "r+b");
  ASSERT_NE(out, nullptr);
  std::fwrite(file.data(), 1, file.size(), out);
  std::fclose(out);
  EXPECT_EQ(Element("TWO.VOC"), -1);
  EXPECT_EQ(Element("SIX.VOC"), 1);
}

TEST_F(SoundResourceTest, ElementsOutsideTheFileAreNotFound) {
  Bytes file =
      MakeResource({{"FAR.VOC", Text("d")}, {"OK.VOC", Text("e")}, {"LONG.VOC", Text("abc")}});
  Put32(&file, 2 + 8, 0xFFFFFFF0);  // FAR.VOC far past the end
  Put32(&file, 2 + 2 * 25, 4);      // LONG.VOC, the last data, one byte longer than the file
  ASSERT_EQ(Open(file), 3);
  EXPECT_EQ(Element("LONG.VOC"), -1);
  EXPECT_EQ(Element("FAR.VOC"), -1);
  EXPECT_EQ(Element("OK.VOC"), 1);
  std::vector<uint8_t> data;
  EXPECT_FALSE(formats::LoadElement("long.voc", &data));
}

TEST_F(SoundResourceTest, CountLargerThanTheDirectoryFindsOnlyWhatIsThere) {
  Bytes file = MakeResource({{"ONE.VOC", Text("1")}});
  Put16(&file, 0, 500);
  ASSERT_EQ(Open(file), 500);
  EXPECT_EQ(Element("ONE.VOC"), 1);
  EXPECT_EQ(Element("TWO.VOC"), -1);
}

TEST_F(SoundResourceTest, WithoutAResourceTheNameIsAFilePath) {
  formats::CloseResource();
  // The upper-cased name is tried first, then the name as given (the folder is lower case).
  const std::string path = formats_test::TempPath("loose.voc");
  formats_test::WriteFile(path, Text("whole file\nsecond"));
  ASSERT_EQ(Element(path), 17);
  char line[82];
  EXPECT_EQ(formats::ReadElementLine(line, 80), 11);
  EXPECT_STREQ(line, "whole file\n");
  EXPECT_EQ(formats::ReadElementLine(line, 80), 6);
  EXPECT_EQ(formats::ReadElementLine(line, 80), 0);

  std::vector<uint8_t> data;
  ASSERT_TRUE(formats::LoadElement(path, &data));
  EXPECT_EQ(data, Text("whole file\nsecond"));

  EXPECT_EQ(Element(formats_test::TempPath("MISSING.VOC")), -1);
  EXPECT_FALSE(formats::LoadElement("", &data));
}

}  // namespace
