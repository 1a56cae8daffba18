// The machine at work: the order and timing of its pictures and beeps, the lamps it leaves lit
// and the input it leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "machine_test_support.h"

namespace {

using machine_test::StartedMachine;

// ---------------------------------------------------------------------------------------------
// What the animation should do, as a timeline from its start.

struct ExpectedBeep {
  int pitch;
  int ms;
  uint32_t at;
};
struct ExpectedShow {
  std::string part;
  int frame;
  uint32_t at;
};
struct Timeline {
  std::vector<ExpectedBeep> beeps;
  std::vector<ExpectedShow> shows;
  uint32_t total = 0;
};

Timeline ExpectedTimeline() {
  Timeline tl;
  uint32_t t = 0;
  auto show = [&](const char* part, int frame) { tl.shows.push_back({part, frame, t}); };
  auto beep = [&](int pitch, int ms) {
    tl.beeps.push_back({pitch, ms, t});
    t += ms;
  };
  auto wait = [&](int ms) { t += ms; };
  auto dials = [&] {
    for (int i = 0; i < 3; ++i) {
      show("dial", 4);
      wait(50);
      show("dial", 2);
      wait(25);
      show("dial", 3);
      wait(50);
      show("dial", 1);
      wait(25);
    }
  };

  for (int k : {2, 3, 2}) {
    show("handle", k);
    beep(37, 50);
    wait(400);
  }
  show("handle", 1);
  beep(37, 50);
  for (int pass = 0; pass < 2; ++pass) {
    for (int n = 0; n < 27; ++n) {
      wait(25);
      if (n % 3 == 0) beep(50, 20);
    }
    if (pass == 0) {
      show("puff", 1);
      beep(246, 75);
      dials();
    } else {
      show("switch", 4);
      wait(50);
      show("switch", 2);
      beep(130, 50);
    }
    for (int i = 0; i < 3; ++i) {
      show("gauge", 2);
      wait(25);
      show("gauge", 3);
      wait(50);
      show("gauge", 1);
      wait(25);
    }
    if (pass == 0) {
      show("puff", 2);
      beep(246, 75);
      show("switch", 3);
      wait(100);
      show("switch", 1);
    } else {
      show("puff", 3);
      beep(246, 75);
      dials();
    }
  }
  tl.total = t;
  return tl;
}

// Virtual time may round each wait a little; allow a millisecond or two and 1 % of the way.
bool Near(uint32_t actual, uint32_t expected) {
  const long diff = std::labs(static_cast<long>(actual) - static_cast<long>(expected));
  return diff <= 2 + static_cast<long>(expected) / 100;
}

// ---------------------------------------------------------------------------------------------
// Where the parts are and which picture of a part the screen shows.

struct PartPlace {
  const char* part;
  int x, y;
  shell::MachineImage first;
  int frames;
};
constexpr PartPlace kPlaces[] = {
    {"handle", 593, 243, shell::kHandle1, 3},
    {"dial", 385, 236, shell::kDial1, 4},
    {"switch", 459, 237, shell::kSwitch1, 4},
    {"gauge", 525, 247, shell::kGauge1, 3},
};
constexpr PartPlace kPuffs[] = {
    {"puff", 387, 180, shell::kPuff1, 1},
    {"puff", 377, 137, shell::kPuff2, 1},
    {"puff", 327, 90, shell::kPuff3, 1},
};

bool Shows(const std::vector<uint8_t>& screen, const gk::Image& image, int x0, int y0) {
  if (image.width <= 0) return false;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (x0 + x >= host::kScreenWidth || y0 + y >= host::kScreenHeight) continue;
      if (machine_test::At(screen, x0 + x, y0 + y) !=
          image.pixels[static_cast<size_t>(y) * image.width + x]) {
        return false;
      }
    }
  }
  return true;
}

// 1-based number of the part's picture on the screen, 0 when none matches.
int Showing(const std::vector<uint8_t>& screen, const PartPlace& place) {
  for (int k = 0; k < place.frames; ++k) {
    const gk::Image& image = shell::resources.machineImages[place.first + k];
    if (Shows(screen, image, place.x, place.y)) return k + 1;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The lamps, numbered row by row.

struct Pt {
  int x, y;
};
constexpr Pt kLamps[9] = {{531, 289}, {548, 289}, {565, 289}, {531, 306}, {548, 306},
                          {565, 306}, {531, 323}, {548, 323}, {565, 323}};

std::vector<Pt> LampRegion(const std::vector<uint8_t>& screen, Pt start) {
  std::vector<Pt> region;
  std::vector<uint8_t> seen(screen.size(), 0);
  std::deque<Pt> queue;
  auto visit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= host::kScreenWidth || y >= host::kScreenHeight) return;
    const size_t i = static_cast<size_t>(y) * host::kScreenWidth + x;
    if (seen[i] || screen[i] == 0) return;
    seen[i] = 1;
    queue.push_back({x, y});
  };
  visit(start.x, start.y);
  while (!queue.empty()) {
    const Pt p = queue.front();
    queue.pop_front();
    region.push_back(p);
    visit(p.x + 1, p.y);
    visit(p.x - 1, p.y);
    visit(p.x, p.y + 1);
    visit(p.x, p.y - 1);
  }
  return region;
}

// ---------------------------------------------------------------------------------------------

class MachineAnimation : public StartedMachine {
 protected:
  void Run() {
    before_ = host_.Pixels();
    host_.ClearSoundLog();
    host_.ClearFrames();
    host_.SetFrameCapture(true);
    host_.ForgetCursor();
    hides_ = gk::MouseHideCount();
    start_ = host_.NowMs();
    shell::RunMachineAnimation();
    end_ = host_.NowMs();
    host_.SetFrameCapture(false);
    after_ = host_.Pixels();
  }

  void ExpectBeeps(host::SoundEvent::Kind on, host::SoundEvent::Kind off, int channel) {
    const Timeline tl = ExpectedTimeline();
    const auto& log = host_.SoundLog();
    ASSERT_EQ(log.size(), 2 * tl.beeps.size()) << "one start and one stop per beep";
    for (size_t i = 0; i < tl.beeps.size(); ++i) {
      SCOPED_TRACE("beep " + std::to_string(i));
      const ExpectedBeep& b = tl.beeps[i];
      const host::SoundEvent& start = log[2 * i];
      const host::SoundEvent& stop = log[2 * i + 1];
      EXPECT_EQ(start.kind, on);
      EXPECT_EQ(stop.kind, off);
      if (on == host::SoundEvent::Kind::kFmNoteOn) {
        // The puffs' pitch 246 and the switch's 130 lie above the note range: the sound card
        // takes them as hertz, like the speaker.
        EXPECT_EQ(start.value, b.pitch);
        EXPECT_EQ(stop.value, b.pitch);
        EXPECT_EQ(start.channel, channel);
        EXPECT_EQ(stop.channel, channel);
      } else {
        EXPECT_EQ(start.value, b.pitch) << "speaker tone in Hz";
      }
      EXPECT_TRUE(Near(start.timeMs - start_, b.at))
          << "starts at " << start.timeMs - start_ << " ms, expected " << b.at;
      EXPECT_TRUE(Near(stop.timeMs - start.timeMs, b.ms))
          << "lasts " << stop.timeMs - start.timeMs << " ms, expected " << b.ms;
    }
  }

  std::vector<uint8_t> before_, after_;
  uint32_t start_ = 0, end_ = 0;
  int hides_ = 0;
};

TEST_F(MachineAnimation, BeepsOnTheSoundCardInOrderAndInTime) {
  Run();
  ExpectBeeps(host::SoundEvent::Kind::kFmNoteOn, host::SoundEvent::Kind::kFmNoteOff, 12);
}

TEST_F(MachineAnimation, LastsAboutFiveSeconds) {
  Run();
  const uint32_t expected = ExpectedTimeline().total;
  EXPECT_EQ(expected, 5035u);
  EXPECT_TRUE(Near(end_ - start_, expected)) << end_ - start_ << " ms";
}

TEST_F(MachineAnimation, MovesEachPartThroughItsPicturesInTurn) {
  Run();
  const Timeline tl = ExpectedTimeline();
  const auto& frames = host_.Frames();
  ASSERT_FALSE(frames.empty());
  for (const PartPlace& place : kPlaces) {
    SCOPED_TRACE(place.part);
    struct Seen {
      int frame;
      uint32_t at;
    };
    std::vector<Seen> seen{{Showing(before_, place), 0}};
    for (const auto& f : frames) {
      const int k = Showing(f.pixels, place);
      ASSERT_NE(k, 0) << "no " << place.part << " picture on the screen at " << f.timeMs - start_
                      << " ms";
      if (k != seen.back().frame) seen.push_back({k, f.timeMs - start_});
    }
    std::vector<Seen> expected{{1, 0}};
    for (const ExpectedShow& s : tl.shows) {
      if (s.part == place.part && s.frame != expected.back().frame) {
        expected.push_back({s.frame, s.at});
      }
    }
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].frame, expected[i].frame) << "change " << i;
      EXPECT_TRUE(Near(seen[i].at, expected[i].at))
          << "change " << i << " at " << seen[i].at << " ms, expected " << expected[i].at;
    }
  }
}

TEST_F(MachineAnimation, PuffsAppearInTurnAndStay) {
  Run();
  const Timeline tl = ExpectedTimeline();
  std::vector<uint32_t> expectedAt;
  for (const ExpectedShow& s : tl.shows) {
    if (s.part == "puff") expectedAt.push_back(s.at);
  }
  ASSERT_EQ(expectedAt.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("puff " + std::to_string(k + 1));
    const PartPlace& place = kPuffs[k];
    EXPECT_EQ(Showing(before_, place), 0) << "already there before the animation";
    long firstAt = -1;
    for (const auto& f : host_.Frames()) {
      if (Showing(f.pixels, place) != 0) {
        firstAt = f.timeMs - start_;
        break;
      }
    }
    ASSERT_GE(firstAt, 0) << "never shown";
    EXPECT_TRUE(Near(static_cast<uint32_t>(firstAt), expectedAt[k]))
        << "shown at " << firstAt << " ms, expected " << expectedAt[k];
  }
  // Nothing erases the last puff.
  EXPECT_EQ(Showing(after_, kPuffs[2]), 1);
}

TEST_F(MachineAnimation, EndsWithSwitchTwoAndTheOtherPartsAtRest) {
  Run();
  machine_test::SaveScreen("animation_end", after_);
  EXPECT_EQ(Showing(after_, kPlaces[0]), 1) << "handle";
  EXPECT_EQ(Showing(after_, kPlaces[1]), 1) << "dial";
  EXPECT_EQ(Showing(after_, kPlaces[2]), 2) << "switch";
  EXPECT_EQ(Showing(after_, kPlaces[3]), 1) << "gauge";
}

TEST_F(MachineAnimation, LampsKeepTheColoursTheKitsRandomNumbersChose) {
  constexpr int16_t kLightColours[8] = {1, 3, 4, 10, 11, 12, 13, 2};
  constexpr uint32_t kSeed = 20261216;
  // The animation asks for a lamp (0..8) and then for its colour (0..7), 54 times.
  gk::SeedRandom(kSeed);
  int lastColour[9];
  for (int& c : lastColour) c = -1;
  for (int n = 0; n < 54; ++n) {
    const int lamp = gk::Random(9);
    lastColour[lamp] = kLightColours[gk::Random(8)];
  }
  std::vector<std::vector<Pt>> regions;
  for (const Pt& lamp : kLamps) regions.push_back(LampRegion(host_.Pixels(), lamp));

  gk::SeedRandom(kSeed);
  Run();
  int changed = 0;
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE("lamp " + std::to_string(i));
    ASSERT_FALSE(regions[i].empty());
    for (const Pt& p : regions[i]) {
      const int want = lastColour[i] >= 0 ? lastColour[i] : machine_test::At(before_, p.x, p.y);
      ASSERT_EQ(machine_test::At(after_, p.x, p.y), want) << "(" << p.x << "," << p.y << ")";
    }
    if (machine_test::At(after_, kLamps[i].x, kLamps[i].y) !=
        machine_test::At(before_, kLamps[i].x, kLamps[i].y)) {
      ++changed;
    }
  }
  EXPECT_GE(changed, 5) << "hardly any lamp changed colour";
}

TEST_F(MachineAnimation, HidesTheCursorThroughout) {
  ASSERT_TRUE(host_.CursorVisible()) << "the cursor should be shown after start-up";
  Run();
  EXPECT_FALSE(host_.CursorSeenInTimedWait());
  EXPECT_EQ(gk::MouseHideCount(), hides_);
  EXPECT_TRUE(host_.CursorVisible());
}

TEST_F(MachineAnimation, LeavesKeysAndClicksPending) {
  host_.PressNow('q');
  host_.ClickNow(host::MouseButton::kLeft, 200, 200);
  host_.PushKeyAt(host_.NowMs() + 2000, 'w');  // typed in the middle of it
  Run();
  EXPECT_TRUE(Near(end_ - start_, ExpectedTimeline().total))
      << "pending input cut the waits short: " << end_ - start_ << " ms";
  ASSERT_TRUE(host_.KeyPending());
  EXPECT_EQ(host_.ReadKey(), 'q');
  ASSERT_TRUE(host_.KeyPending());
  EXPECT_EQ(host_.ReadKey(), 'w');
  const host::MouseRelease left = host_.QueryRelease(host::MouseButton::kLeft);
  EXPECT_EQ(left.count, 1);
  EXPECT_EQ(left.x, 200);
  EXPECT_EQ(left.y, 200);
}

class MachineAnimationOnSpeaker : public MachineAnimation {
 protected:
  char SoundDevice() const override { return '1'; }
};

TEST_F(MachineAnimationOnSpeaker, BeepsOnTheSpeakerInOrderAndInTime) {
  Run();
  ExpectBeeps(host::SoundEvent::Kind::kSpeakerTone, host::SoundEvent::Kind::kSpeakerOff, 0);
}

}  // namespace
