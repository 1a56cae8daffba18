// The machine picture and its moving parts agree with the places the program draws at.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "built_pictures.h"
#include "language/language.h"

namespace {

using pictures::Need;
using pictures::Picture;

struct Box {
  int x1, y1, x2, y2;
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  bool Contains(const Box& other) const {
    return Contains(other.x1, other.y1) && Contains(other.x2, other.y2);
  }
  bool Meets(const Box& other) const {
    return x1 <= other.x2 && other.x1 <= x2 && y1 <= other.y2 && other.y1 <= y2;
  }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

struct Pt {
  int x, y;
};

// The lamp points, in the order the animation numbers the lamps (row by row).
constexpr Pt kLampPoints[9] = {{531, 289}, {548, 289}, {565, 289}, {531, 306}, {548, 306},
                               {565, 306}, {531, 323}, {548, 323}, {565, 323}};
constexpr Box kGaugeArea = {521, 243, 576, 339};

// The pixels a flood fill from (x, y) up to a border of colour 0 would paint (4-connected).
std::vector<Pt> FloodRegion(const Picture& picture, Pt start) {
  std::vector<Pt> region;
  if (picture.At(start.x, start.y) <= 0) return region;
  std::vector<uint8_t> seen(picture.pixels.size(), 0);
  std::deque<Pt> queue{start};
  seen[static_cast<size_t>(start.y) * picture.width + start.x] = 1;
  while (!queue.empty()) {
    const Pt p = queue.front();
    queue.pop_front();
    region.push_back(p);
    for (const Pt d : {Pt{1, 0}, Pt{-1, 0}, Pt{0, 1}, Pt{0, -1}}) {
      const Pt n{p.x + d.x, p.y + d.y};
      const int colour = picture.At(n.x, n.y);
      if (colour <= 0) continue;  // border colour 0, or off the picture
      uint8_t& mark = seen[static_cast<size_t>(n.y) * picture.width + n.x];
      if (mark) continue;
      mark = 1;
      queue.push_back(n);
    }
  }
  return region;
}

Box Bounds(const std::vector<Pt>& points) {
  Box box{9999, 9999, -1, -1};
  for (const Pt& p : points) {
    box.x1 = std::min(box.x1, p.x);
    box.y1 = std::min(box.y1, p.y);
    box.x2 = std::max(box.x2, p.x);
    box.y2 = std::max(box.y2, p.y);
  }
  return box;
}

void ExpectColourIn(const Picture& picture, const Box& box, int colour, const char* what) {
  int wrong = 0;
  Pt first{-1, -1};
  for (int y = box.y1; y <= box.y2; ++y) {
    for (int x = box.x1; x <= box.x2; ++x) {
      if (picture.At(x, y) != colour) {
        if (wrong++ == 0) first = {x, y};
      }
    }
  }
  EXPECT_EQ(wrong, 0) << what << " " << box << " should be colour " << colour
                      << "; first other at (" << first.x << "," << first.y << ") colour "
                      << picture.At(first.x, first.y);
}

TEST(MachinePicture, DigitWindowIsWhite) {
  const Picture* zorb = Need("zorb.pcx");
  ASSERT_NE(zorb, nullptr);
  ExpectColourIn(*zorb, {21, 112, 605, 153}, 15, "digit window");
  // The digits are drawn from row 110, so the two rows above the window belong to it too.
  ExpectColourIn(*zorb, {21, 110, 605, 111}, 15, "rows above the digit window");
}

TEST(MachinePicture, LabelColumnsArePaleBlue) {
  const Picture* zorb = Need("zorb.pcx");
  ASSERT_NE(zorb, nullptr);
  for (int i = 0; i < 13; ++i) {
    const std::string what = "label column " + std::to_string(i);
    ExpectColourIn(*zorb, {41 + 45 * i, 2, 47 + 45 * i, 105}, 11, what.c_str());
  }
}

TEST(MachinePicture, SideButtonColumnIsGround) {
  const Picture* zorb = Need("zorb.pcx");
  ASSERT_NE(zorb, nullptr);
  ExpectColourIn(*zorb, {318, 234, 370, 346}, 3, "side-button column");
}

TEST(MachinePicture, EachLampFloodsOnlyItself) {
  const Picture* zorb = Need("zorb.pcx");
  ASSERT_NE(zorb, nullptr);
  for (int i = 0; i < 9; ++i) {
    const Pt lamp = kLampPoints[i];
    const std::vector<Pt> region = FloodRegion(*zorb, lamp);
    ASSERT_FALSE(region.empty()) << "lamp " << i << " point is on the outline (colour 0)";
    EXPECT_GE(region.size(), 9u) << "lamp " << i << " is hardly a lamp";
    const Box bounds = Bounds(region);
    EXPECT_TRUE(kGaugeArea.Contains(bounds))
        << "lamp " << i << " flood leaks out of the gauge area: " << bounds;
    for (int j = 0; j < 9; ++j) {
      if (j == i) continue;
      const bool reaches = std::any_of(region.begin(), region.end(), [&](const Pt& p) {
        return p.x == kLampPoints[j].x && p.y == kLampPoints[j].y;
      });
      EXPECT_FALSE(reaches) << "lamp " << i << " flood reaches lamp " << j;
    }
  }
}

struct Key {
  int digit;
  Box rect;
};
constexpr Key kKeys[10] = {{0, {400, 327, 430, 346}}, {1, {400, 308, 430, 327}},
                           {2, {430, 308, 462, 327}}, {3, {462, 308, 495, 327}},
                           {4, {400, 290, 430, 308}}, {5, {430, 290, 462, 308}},
                           {6, {462, 290, 495, 308}}, {7, {400, 272, 430, 290}},
                           {8, {430, 272, 462, 290}}, {9, {462, 272, 495, 290}}};

// The inside of a key, without the edges it shares with its neighbours.
Box Inside(const Box& b) { return {b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1}; }

TEST(MachinePicture, KeypadRectanglesAreKeys) {
  const Picture* zorb = Need("zorb.pcx");
  ASSERT_NE(zorb, nullptr);
  // Same-sized windows round each key's centre, to compare the keys with each other.
  constexpr int kHalfW = 12;
  constexpr int kHalfH = 7;
  std::set<std::vector<uint8_t>> faces;
  for (const Key& key : kKeys) {
    const Box inside = Inside(key.rect);
    std::set<int> colours;
    int ground = 0;
    for (int y = inside.y1; y <= inside.y2; ++y) {
      for (int x = inside.x1; x <= inside.x2; ++x) {
        colours.insert(zorb->At(x, y));
        if (zorb->At(x, y) == 3) ++ground;
      }
    }
    const int area = (inside.x2 - inside.x1 + 1) * (inside.y2 - inside.y1 + 1);
    EXPECT_GE(colours.size(), 2u) << "key " << key.digit << " is one flat colour";
    EXPECT_LT(ground * 4, area) << "key " << key.digit << " is mostly ground colour";
    const int cx = (key.rect.x1 + key.rect.x2) / 2;
    const int cy = (key.rect.y1 + key.rect.y2) / 2;
    std::vector<uint8_t> face;
    for (int y = cy - kHalfH; y <= cy + kHalfH; ++y) {
      for (int x = cx - kHalfW; x <= cx + kHalfW; ++x) face.push_back(uint8_t(zorb->At(x, y)));
    }
    faces.insert(face);
  }
  EXPECT_EQ(faces.size(), 10u) << "some keys look the same";
}

TEST(MachinePicture, StopSignFitsTheStopArea) {
  const Picture* stop = Need("zbstop.pcx");
  ASSERT_NE(stop, nullptr);
  EXPECT_LE(stop->width, 46);
  EXPECT_LE(stop->height, 61);
}

struct Part {
  const char* stem;
  int frames;
  Pt place;
  Box region;  // where every frame must lie when drawn at the place
};

// Handle: its click area. Gauge: the gauge area above the lamps. Dial and switch: between the
// side buttons, the keypad (from row 272) and the gauge area (from column 521).
constexpr Part kParts[] = {
    {"handle", 3, {593, 243}, {590, 243, 625, 299}},
    {"dial", 4, {385, 236}, {371, 228, 458, 271}},
    {"switch", 4, {459, 237}, {459, 228, 520, 271}},
    {"gauge", 3, {525, 247}, {521, 243, 576, 339}},
};

Box Placed(const Picture& picture, Pt place) {
  return {place.x, place.y, place.x + picture.width - 1, place.y + picture.height - 1};
}

void PrintTo(const Part& part, std::ostream* out) { *out << part.stem; }

class MovingPart : public testing::TestWithParam<Part> {};

TEST_P(MovingPart, FramesFitTheirRegionAndShareOneSize) {
  const Part part = GetParam();
  const Picture* first = Need(std::string(part.stem) + "1.pcx");
  ASSERT_NE(first, nullptr);
  for (int k = 1; k <= part.frames; ++k) {
    const std::string name = part.stem + std::to_string(k) + ".pcx";
    const Picture* frame = Need(name);
    ASSERT_NE(frame, nullptr);
    const Box placed = Placed(*frame, part.place);
    EXPECT_TRUE(part.region.Contains(placed))
        << name << " drawn at " << placed << " runs out of " << part.region;
    // A smaller later frame would leave pieces of the bigger one behind.
    EXPECT_EQ(frame->width, first->width) << name;
    EXPECT_EQ(frame->height, first->height) << name;
  }
}

TEST_P(MovingPart, FirstFrameIsWhatThePictureShows) {
  const Part part = GetParam();
  const Picture* zorb = Need("zorb.pcx");
  const Picture* frame = Need(std::string(part.stem) + "1.pcx");
  ASSERT_NE(zorb, nullptr);
  ASSERT_NE(frame, nullptr);
  int differing = 0;
  for (int y = 0; y < frame->height; ++y) {
    for (int x = 0; x < frame->width; ++x) {
      if (frame->At(x, y) != zorb->At(part.place.x + x, part.place.y + y)) ++differing;
    }
  }
  EXPECT_EQ(differing, 0) << part.stem << "1.pcx differs from zorb.pcx at its place";
}

TEST_P(MovingPart, LaterFramesMoveSomething) {
  const Part part = GetParam();
  const Picture* first = Need(std::string(part.stem) + "1.pcx");
  ASSERT_NE(first, nullptr);
  for (int k = 2; k <= part.frames; ++k) {
    const std::string name = part.stem + std::to_string(k) + ".pcx";
    const Picture* frame = Need(name);
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->pixels, first->pixels) << name << " looks like frame 1";
  }
}

TEST_P(MovingPart, NeverCoversALamp) {
  const Part part = GetParam();
  const Picture* zorb = Need("zorb.pcx");
  ASSERT_NE(zorb, nullptr);
  for (int k = 1; k <= part.frames; ++k) {
    const std::string name = part.stem + std::to_string(k) + ".pcx";
    const Picture* frame = Need(name);
    ASSERT_NE(frame, nullptr);
    const Box placed = Placed(*frame, part.place);
    for (int i = 0; i < 9; ++i) {
      // The lamps keep their colours after the animation, so no frame may paint over one.
      const Box lamp = Bounds(FloodRegion(*zorb, kLampPoints[i]));
      EXPECT_FALSE(placed.Meets(lamp)) << name << " at " << placed << " covers lamp " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Machine, MovingPart, testing::ValuesIn(kParts),
                         [](const testing::TestParamInfo<Part>& info) {
                           return std::string(info.param.stem);
                         });

TEST(MovingParts, DoNotOverlapEachOther) {
  std::vector<std::pair<std::string, Box>> placed;
  for (const Part& part : kParts) {
    const Picture* frame = Need(std::string(part.stem) + "1.pcx");
    ASSERT_NE(frame, nullptr);
    placed.emplace_back(part.stem, Placed(*frame, part.place));
  }
  for (size_t i = 0; i < placed.size(); ++i) {
    for (size_t j = i + 1; j < placed.size(); ++j) {
      EXPECT_FALSE(placed[i].second.Meets(placed[j].second))
          << placed[i].first << " " << placed[i].second << " overlaps " << placed[j].first << " "
          << placed[j].second;
    }
  }
}

// Puffs only rise during the facts activity, which has painted (0,0)-(639,168) in the ground
// colour before the machine runs: that is the screen they are drawn over.
Picture FactsScreen(const Picture& zorb) {
  Picture screen = zorb;
  for (int y = 0; y <= 168; ++y) {
    for (int x = 0; x <= 639; ++x) screen.pixels[static_cast<size_t>(y) * screen.width + x] = 3;
  }
  return screen;
}

// Where a puff changes the screen when drawn at its place.
Box ChangedArea(const Picture& zorb, const Picture& puff, Pt place, int* changed) {
  std::vector<Pt> points;
  for (int y = 0; y < puff.height; ++y) {
    for (int x = 0; x < puff.width; ++x) {
      if (puff.At(x, y) != zorb.At(place.x + x, place.y + y))
        points.push_back({place.x + x, place.y + y});
    }
  }
  *changed = static_cast<int>(points.size());
  return Bounds(points);
}

struct PuffCase {
  int number;
  Pt place;
  Box region;
};

void PrintTo(const PuffCase& c, std::ostream* out) {
  *out << "puff " << c.number << " at (" << c.place.x << "," << c.place.y << ")";
}

class Puff : public testing::TestWithParam<PuffCase> {};

TEST_P(Puff, ShowsInsideItsRegion) {
  const PuffCase puff = GetParam();
  const std::string name = "puff" + std::to_string(puff.number) + ".pcx";
  const Picture* zorb = Need("zorb.pcx");
  const Picture* picture = Need(name);
  ASSERT_NE(zorb, nullptr);
  ASSERT_NE(picture, nullptr);
  const Box placed = Placed(*picture, puff.place);
  EXPECT_LE(placed.x2, 639) << name;
  EXPECT_LE(placed.y2, 349) << name;
  int changed = 0;
  const Box area = ChangedArea(FactsScreen(*zorb), *picture, puff.place, &changed);
  EXPECT_GT(changed, 20) << name << " hardly shows";
  if (changed > 0) {
    EXPECT_TRUE(puff.region.Contains(area))
        << name << " changes " << area << ", outside " << puff.region;
  }
}

// A puff is drawn whole, background included: its outer ring must mostly be the screen that
// lies there (the cloud itself may touch an edge), or the puff shows as a box.
TEST_P(Puff, EdgesBlendWithTheMachine) {
  const PuffCase puff = GetParam();
  const std::string name = "puff" + std::to_string(puff.number) + ".pcx";
  const Picture* zorb = Need("zorb.pcx");
  const Picture* picture = Need(name);
  ASSERT_NE(zorb, nullptr);
  ASSERT_NE(picture, nullptr);
  const Picture screen = FactsScreen(*zorb);
  int differing = 0;
  int ring = 0;
  for (int y = 0; y < picture->height; ++y) {
    for (int x = 0; x < picture->width; ++x) {
      const bool edge = x == 0 || y == 0 || x == picture->width - 1 || y == picture->height - 1;
      if (!edge) continue;
      ++ring;
      if (picture->At(x, y) != screen.At(puff.place.x + x, puff.place.y + y)) ++differing;
    }
  }
  EXPECT_LE(differing * 4, ring) << name << ": " << differing << " of its " << ring
                                 << " edge pixels differ from the screen beneath";
}

// Puff 1 rises above the dial, right of the side buttons.
INSTANTIATE_TEST_SUITE_P(Machine, Puff,
                         testing::Values(PuffCase{1, {387, 180}, {371, 171, 465, 235}},
                                         PuffCase{2, {377, 137}, {371, 136, 411, 195}},
                                         PuffCase{3, {327, 90}, {328, 91, 411, 136}}),
                         [](const testing::TestParamInfo<PuffCase>& info) {
                           return "puff" + std::to_string(info.param.number);
                         });

}  // namespace

// Each language's machine is the same picture with its own words: nothing above the label
// strip's floor changes but the stop sign's word (PARE on Brazilian signs), and its welcome panel
// says something else.
TEST(MachinePicture, EachLanguageHasItsOwnWordsOnTheSameMachine) {
  const pictures::Picture* english = pictures::Need("zorb.pcx");
  ASSERT_NE(english, nullptr);
  for (const lang::Language* language : lang::Languages()) {
    if (language->code == "en") continue;
    const std::string name(language->machinePicture);
    SCOPED_TRACE(name);
    const pictures::Picture* other = pictures::Need(name.c_str());
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(other->width, english->width);
    ASSERT_EQ(other->height, english->height);
    int differentAbove = 0, differentInPanel = 0;
    for (int y = 0; y < english->height; ++y) {
      for (int x = 0; x < english->width; ++x) {
        if (other->At(x, y) == english->At(x, y)) continue;
        const bool stopSignWord = x >= 588 && x < 632 && y >= 8 && y < 28;
        if (y < 170 && !stopSignWord) ++differentAbove;
        if (x >= 41 && x < 305 && y >= 198 && y < 212) ++differentInPanel;
      }
    }
    EXPECT_EQ(differentAbove, 0);
    EXPECT_GT(differentInPanel, 100) << "the greeting line is the English one";
  }
}
