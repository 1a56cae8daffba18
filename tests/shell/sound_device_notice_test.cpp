// The notice that ends the program after the options changed the sound device.
#include <gtest/gtest.h>

#include "machine_test_support.h"
#include "shell/main_loop.h"

namespace {

using machine_test::At;

class SoundDeviceNotice : public machine_test::StartedMachine {};

TEST_F(SoundDeviceNotice, DrawsItsBoxAndThreeLinesThenWaitsForOneKey) {
  host_.PushKey('q');
  host_.PushKey('r');
  shell::ShowSoundDeviceNotice();
  const std::vector<uint8_t> screen = host_.Pixels();
  EXPECT_EQ(host_.ScriptLeft(), 1u);  // one key read, the next one left alone
  // Outline in colour 1, the inside filled with 11.
  for (auto [x, y] : {std::pair{130, 200}, {484, 257}, {300, 200}, {130, 230}})
    EXPECT_EQ(At(screen, x, y), 1) << x << "," << y;
  EXPECT_EQ(At(screen, 135, 203), 11);
  EXPECT_EQ(At(screen, 480, 250), 11);
  // Each line is ink of colour 0 on cells of 11, 8 pixels a character from x = 140.
  const struct {
    int y;
    int characters;
  } lines[] = {{208, 42}, {222, 41}, {236, 34}};
  for (const auto& line : lines) {
    int ink = 0;
    for (int y = line.y; y < line.y + 14; ++y) {
      for (int x = 140; x < 140 + 8 * line.characters; ++x) {
        const int c = At(screen, x, y);
        ASSERT_TRUE(c == 0 || c == 11) << x << "," << y << " is " << c;
        ink += c == 0;
      }
      EXPECT_EQ(At(screen, 140 + 8 * line.characters + 1, y), 11) << "past the text at " << y;
    }
    EXPECT_GT(ink, 10 * line.characters) << "line at " << line.y;
  }
  EXPECT_EQ(gk::MouseHideCount(), 0);
}

}  // namespace
