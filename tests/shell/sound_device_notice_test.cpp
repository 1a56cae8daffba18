// The notice that ends the program after the options changed the sound device.
#include <gtest/gtest.h>

#include <string_view>

#include "machine_test_support.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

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
  // Each line in colour 0 on 11 from x = 140, and nothing after it: the same text drawn again
  // over it changes no pixel.
  const struct {
    int y;
    std::string_view text;
  } lines[] = {{208, "The program must terminate due to a change"},
               {222, "in the sound output device. Press any key"},
               {236, "to exit. Then restart the program."}};
  gk::SelectFont(&shell::resources.textFont);
  gk::SetTextFlag(0);
  gk::SetTextColours(0, 11);
  for (const auto& line : lines) {
    SCOPED_TRACE(line.text);
    const int end = 140 + gk::TextWidth(line.text);
    int ink = 0;
    for (int y = line.y; y < line.y + 14; ++y) {
      for (int x = 140; x < end; ++x) ink += At(screen, x, y) == 0;
      for (int x = end; x < 484; ++x) ASSERT_EQ(At(screen, x, y), 11) << x << "," << y;
    }
    EXPECT_GT(ink, 10 * static_cast<int>(line.text.size()));
    gk::DrawText(140, line.y, line.text);
  }
  EXPECT_EQ(host_.Pixels(), screen);
  EXPECT_EQ(gk::MouseHideCount(), 0);
}

}  // namespace
