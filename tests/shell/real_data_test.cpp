// The program on the data folder the build makes, from start-up to the exit text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formats/sound_resource.h"
#include "pictures/built_pictures.h"
#include "platform/graphics_kit.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "shell_test_data.h"

namespace {

namespace fs = std::filesystem;

TEST(RealData, StartsShowsTheMachineAndQuits) {
  const fs::path data = BROVIK_DATA_DIR;
  ASSERT_TRUE(fs::exists(data / "zorb.gxl") && fs::exists(data / "zorb.rsc"))
      << "the data target has not made " << data;
  gk::SetMemoryModel(gk::MemoryModel{});
  shell_test::WorkFolder folder;
  for (const char* name : {"zorb.gxl", "zorb.rsc"}) {
    fs::copy_file(data / name, fs::path(folder.Path()) / name);
  }
  bool notice = false;
  if (formats::OpenResource("zorb.rsc") >= 0) {
    notice = formats::OpenElement("zorb_sw") >= 0;
    formats::CloseResource();
  }

  shell_test::ProbeHost machine;
  if (notice) machine.PushKey(' ');
  shell_test::PushQuitFromMainScreen(&machine);
  EXPECT_EQ(shell::RunProgram(&machine), 0);
  const std::string& out = machine.Stdout();
  EXPECT_EQ(out.rfind("Please Wait...\n", 0), 0u) << out;
  EXPECT_EQ(out.find("Error"), std::string::npos) << out;
  EXPECT_NE(out.find("\nBrovik\n\nPress the Space Bar..."), std::string::npos) << out;
  EXPECT_EQ(machine.ScriptLeft(), 0u);

  // At the main screen: the machine, the stop sign drawn from its picture over it, labels shown.
  const auto& main = machine.Snapshots().at(notice ? 1 : 0);
  EXPECT_TRUE(main.graphics);
  EXPECT_EQ(main.labelsShown, 1);
  EXPECT_TRUE(main.cursorVisible);
  const pictures::Picture* zorb = pictures::Need("zorb.pcx");
  const pictures::Picture* stop = pictures::Need("zbstop.pcx");
  ASSERT_NE(zorb, nullptr);
  ASSERT_NE(stop, nullptr);
  auto at = [&](int x, int y) { return main.pixels[static_cast<size_t>(y) * 640 + x]; };
  // The stop sign's picture at (583, 0); below the label strip, the machine picture as it is;
  // the top-left corner without a leave sign (left of the first label column).
  for (int y = 0; y < stop->height; ++y) {
    for (int x = 0; x < stop->width; ++x) {
      ASSERT_EQ(at(583 + x, y), stop->At(x, y)) << "stop sign " << x << "," << y;
    }
  }
  for (int y = 108; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) ASSERT_EQ(at(x, y), zorb->At(x, y)) << x << "," << y;
  }
  for (int y = 0; y < 61; ++y) {
    for (int x = 0; x < 39; ++x) ASSERT_EQ(at(x, y), zorb->At(x, y)) << x << "," << y;
  }
}

}  // namespace
