// Start-up and shutdown: the failure reports and their order, the exit text, the notice, the
// mouse, and the memory fall-back of pictures and sprites.
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "formats/image_library.h"
#include "formats/pcx.h"
#include "platform/graphics_kit.h"
#include "platform/headless_host.h"
#include "platform/pcx_pictures.h"
#include "screen/hotspots.h"
#include "screen/machine_screen.h"
#include "settings/settings.h"
#include "shell/program.h"
#include "shell/program_state.h"
#include "shell_test_data.h"

namespace {

using shell_test::DataOptions;
using shell_test::WorkFolder;

const std::string kExitText = "\nBrovik\n\nPress the Space Bar...";

struct StartUpCase {
  const char* name;
  DataOptions data;
  bool egaMode;
  std::string expectedStdout;
  bool settingsCreated;  // start-up got as far as loading the settings
  int displayFault = 0;  // 2: selecting the mode fails, 3: switching into graphics fails
};

// The line each failure adds on standard error, naming what failed and why.
const std::map<std::string, std::string> kStderrLines = {
    {"NoEgaMode", "brovik: no 640 x 350 display mode with 16 colours\n"},
    {"ModeCannotBeSelected", "brovik: the display mode 5 cannot be selected\n"},
    {"NoGraphicsMode", "brovik: the display cannot be switched into graphics\n"},
    {"NoSoundResource", "brovik: zorb.rsc: no such file in the working folder\n"},
    {"NoLibrary", "brovik: zorb.gxl: no such file in the working folder\n"},
    {"NoTitleFont", "brovik: zorb.gxl: font ttl14_46.gft: not in the library\n"},
    {"NoLabelFont", "brovik: zorb.gxl: font bit5x7.gft: not in the library\n"},
    {"NoTextFont", "brovik: zorb.gxl: font bit8x14.gft: not in the library\n"},
    {"BadPalette", "brovik: zorb.gxl: palette of zorb.pcx: damaged or not in its format\n"},
    {"NoMachinePicture", "brovik: zorb.gxl: palette of zorb.pcx: not in the library\n"},
    {"NoHandle2", "brovik: zorb.gxl: picture handle2.pcx: not in the library\n"},
    {"NoStopSign", "brovik: zorb.gxl: picture zbstop.pcx: not in the library\n"},
    {"NoLastPuff", "brovik: zorb.gxl: picture puff3.pcx: not in the library\n"},
    {"NoLeaveSign", "brovik: zorb.gxl: picture zbleave.pcx: not in the library\n"},
    {"NoResourceNorLibrary", "brovik: zorb.rsc: no such file in the working folder\n"},
};

class StartUpFailure : public testing::TestWithParam<StartUpCase> {
 protected:
  void SetUp() override { gk::SetMemoryModel(gk::MemoryModel{}); }
};

TEST_P(StartUpFailure, ReportsItsMessageWaitsForAKeyAndShutsDown) {
  const StartUpCase& c = GetParam();
  WorkFolder folder;
  folder.WriteData(c.data);
  host::HeadlessHost machine;
  machine.SetEgaMode(c.egaMode);
  machine.SetModeSelectWorks(c.displayFault != 2);
  machine.SetGraphicsSwitchWorks(c.displayFault != 3);
  machine.PushKey('k');  // "Press any key..."
  machine.PushKey('x');  // not the Space Bar: the exit text waits on
  machine.PushExtendedKey(59);
  machine.PushKey(' ');
  testing::internal::CaptureStderr();
  EXPECT_EQ(shell::RunProgram(&machine), 0);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(machine.Stdout(), c.expectedStdout);
  ASSERT_EQ(kStderrLines.count(c.name), 1u) << c.name;
  EXPECT_EQ(errors, kStderrLines.at(c.name));
  EXPECT_EQ(machine.ScriptLeft(), 0u);
  EXPECT_FALSE(gk::InGraphics());
  EXPECT_EQ(shell_test::FileExists("zorb.cfg"), c.settingsCreated);
}

DataOptions Without(std::vector<std::string> names) {
  DataOptions d;
  d.leaveOut = std::move(names);
  return d;
}
DataOptions NoLibrary() {
  DataOptions d;
  d.library = false;
  return d;
}
DataOptions NoResource() {
  DataOptions d;
  d.resource = false;
  return d;
}
DataOptions BadPalette() {
  DataOptions d;
  d.badPalette = true;
  return d;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, StartUpFailure,
    testing::Values(
        StartUpCase{"NoEgaMode", DataOptions{}, false,
                    "\nThis program requires an EGA or VGA monitor.\nPress any key..." + kExitText,
                    false},
        StartUpCase{"ModeCannotBeSelected", DataOptions{}, true,
                    "\nError setting display type.\nPress any key..." + kExitText, false, 2},
        StartUpCase{"NoGraphicsMode", DataOptions{}, true,
                    "\nError setting graphics mode.\nPress any key..." + kExitText, false, 3},
        StartUpCase{"NoSoundResource", NoResource(), true,
                    "Please Wait...Press any key..." + kExitText, true},
        StartUpCase{"NoLibrary", NoLibrary(), true,
                    "Please Wait...\nError opening library.\nPress any key..." + kExitText, true},
        StartUpCase{"NoTitleFont", Without({"ttl14_46.gft"}), true,
                    "Please Wait...\nError loading font.\nPress any key..." + kExitText, true},
        StartUpCase{"NoLabelFont", Without({"bit5x7.gft"}), true,
                    "Please Wait...\nError loading font.\nPress any key..." + kExitText, true},
        StartUpCase{"NoTextFont", Without({"bit8x14.gft"}), true,
                    "Please Wait...\nError loading font.\nPress any key..." + kExitText, true},
        StartUpCase{"BadPalette", BadPalette(), true,
                    "Please Wait...\nError in color palette.\nPress any key..." + kExitText, true},
        StartUpCase{"NoMachinePicture", Without({"zorb.pcx"}), true,
                    "Please Wait...\nError in color palette.\nPress any key..." + kExitText, true},
        StartUpCase{
            "NoHandle2", Without({"handle2.pcx"}), true,
            "Please Wait...\nError loading image file: handle2.pcx.\nPress any key..." + kExitText,
            true},
        StartUpCase{
            "NoStopSign", Without({"zbstop.pcx"}), true,
            "Please Wait...\nError loading image file: zbstop.pcx.\nPress any key..." + kExitText,
            true},
        StartUpCase{
            "NoLastPuff", Without({"puff3.pcx"}), true,
            "Please Wait...\nError loading image file: puff3.pcx.\nPress any key..." + kExitText,
            true},
        StartUpCase{
            "NoLeaveSign", Without({"zbleave.pcx"}), true,
            "Please Wait...\nError loading image file: zbleave.pcx.\nPress any key..." + kExitText,
            true},
        // The library is opened only after the sound: with both missing, the sound is reported.
        StartUpCase{"NoResourceNorLibrary",
                    [] {
                      DataOptions d;
                      d.resource = false;
                      d.library = false;
                      return d;
                    }(),
                    true, "Please Wait...Press any key..." + kExitText, true}),
    [](const testing::TestParamInfo<StartUpCase>& info) { return std::string(info.param.name); });

class StartUpRun : public testing::Test {
 protected:
  void SetUp() override {
    gk::SetMemoryModel(gk::MemoryModel{});
    folder_.WriteData(DataOptions{});
  }
  WorkFolder folder_;
};

TEST_F(StartUpRun, ReachesTheMainScreenAndQuitsThroughTheExitText) {
  shell_test::ProbeHost machine;
  shell_test::PushQuitFromMainScreen(&machine);
  EXPECT_EQ(shell::RunProgram(&machine), 0);
  EXPECT_EQ(machine.Stdout(), "Please Wait...\n" + kExitText);

  // Wait 0 is the main loop's first: the machine, the stop sign, the labels, the cursor.
  const auto& first = machine.Snapshots().at(0);
  EXPECT_TRUE(first.graphics);
  EXPECT_TRUE(first.cursorVisible);
  EXPECT_EQ(first.labelsShown, 1);
  EXPECT_EQ(first.pixels[0 * 640 + 583], shell_test::kStopSignColour);
  EXPECT_EQ(first.pixels[60 * 640 + 628], shell_test::kStopSignColour);
  EXPECT_EQ(first.pixels[61 * 640 + 628], shell_test::MachinePictureColour(628, 61));
  EXPECT_EQ(first.pixels[200 * 640 + 300], shell_test::MachinePictureColour(300, 200));
  EXPECT_EQ(machine.CursorX(), 300);
  EXPECT_EQ(machine.CursorY(), 100);
  EXPECT_EQ(shell::uiState.stopX, 583);
  EXPECT_EQ(shell::uiState.stopY, 0);

  // The exit text waits on a text screen with the cursor gone.
  const auto& last = machine.Snapshots().back();
  EXPECT_FALSE(last.graphics);
  EXPECT_FALSE(last.cursorVisible);
  const uint8_t* text = gk::TextScreen();
  const std::string screen(reinterpret_cast<const char*>(text), 80 * 25);
  EXPECT_NE(screen.find("Brovik"), std::string::npos);
  EXPECT_NE(screen.find("Press the Space Bar..."), std::string::npos);
}

TEST_F(StartUpRun, ExitTextIgnoresEveryKeyButTheSpaceBar) {
  shell_test::ProbeHost machine;
  machine.PushKey(27);
  machine.PushKey('y');
  machine.PushKeys("ab\r");
  machine.PushExtendedKey(68);
  machine.PushKey(27);
  machine.PushKey(' ');
  shell::RunProgram(&machine);
  EXPECT_EQ(machine.ScriptLeft(), 0u);
  // Every key after the quit prompt was read by the exit text: waits 2..7 are all in text mode.
  ASSERT_EQ(machine.Snapshots().size(), 8u);
  for (size_t i = 2; i < 8; ++i) EXPECT_FALSE(machine.Snapshots()[i].graphics) << i;
}

// What start-up leaves behind for the rest of the program, looked at on the main screen: the
// random numbers seeded from the time of day, the sprites' transparent colour 7.
TEST_F(StartUpRun, SeedsTheRandomNumbersFromTheTimeOfDayAndSetsTheSpriteColour) {
  auto firstRandoms = [](uint32_t timeOfDay, int* transparent) {
    shell_test::ProbeHost machine;
    machine.SetTimeOfDay(timeOfDay);
    std::vector<int> picks;
    machine.onWait = [&](size_t n) {
      if (n != 0) return;
      for (int i = 0; i < 12; ++i) picks.push_back(gk::Random(1000));
      *transparent = gk::Transparent();
    };
    shell_test::PushQuitFromMainScreen(&machine);
    EXPECT_EQ(shell::RunProgram(&machine), 0);
    return picks;
  };
  auto seeded = [](uint32_t seed) {
    gk::SeedRandom(seed);
    std::vector<int> picks;
    for (int i = 0; i < 12; ++i) picks.push_back(gk::Random(1000));
    return picks;
  };
  // The host's clock starts at 0, so the time of day read at start-up is the one set.
  for (const uint32_t timeOfDay : {36000000u, 36000001u, 1234u}) {
    int transparent = -1;
    gk::SeedRandom(99);  // not what start-up seeds with
    EXPECT_EQ(firstRandoms(timeOfDay, &transparent), seeded(timeOfDay)) << timeOfDay;
    EXPECT_EQ(transparent, 7);
  }
}

// Shutdown dissolves the whole screen to colour 0 before the text screen of the exit text.
TEST_F(StartUpRun, ShutdownClearsTheScreenBeforeTheExitText) {
  shell_test::ProbeHost machine;
  size_t litInText = 0, litInGraphics = 0;
  machine.onWait = [&](size_t) {
    const uint8_t* page = gk::PagePixels(0);
    if (page == nullptr) return;
    const size_t lit = static_cast<size_t>(
        std::count_if(page, page + 640 * 350, [](uint8_t p) { return p != 0; }));
    (gk::InGraphics() ? litInGraphics : litInText) = lit;
  };
  shell_test::PushQuitFromMainScreen(&machine);
  EXPECT_EQ(shell::RunProgram(&machine), 0);
  EXPECT_GT(litInGraphics, 0u);
  ASSERT_FALSE(machine.Snapshots().back().graphics);
  EXPECT_EQ(litInText, 0u);
}

TEST_F(StartUpRun, RunsAgainInTheSameProcessFromAFreshState) {
  for (int run = 0; run < 2; ++run) {
    shell_test::ProbeHost machine;
    machine.PushKey(' ');  // labels off
    shell_test::PushQuitFromMainScreen(&machine);
    EXPECT_EQ(shell::RunProgram(&machine), 0);
    EXPECT_EQ(machine.Stdout(), "Please Wait...\n" + kExitText) << run;
    ASSERT_GE(machine.Snapshots().size(), 2u);
    EXPECT_EQ(machine.Snapshots()[0].labelsShown, 1) << run;
    EXPECT_EQ(machine.Snapshots()[1].labelsShown, 0) << run;
  }
}

// A run changes the program-wide record (and may end with a picture or the library still held);
// after ResetProgramState nothing of it is left, and the next run starts as the first did.
TEST_F(StartUpRun, ResetProgramStateLeavesNothingOfTheRunBefore) {
  shell::ProgramState& state = shell::programState;
  shell_test::ProbeHost first;
  shell_test::PushQuitFromMainScreen(&first);
  ASSERT_EQ(shell::RunProgram(&first), 0);
  ASSERT_EQ(state.labelsShown, 1);
  ASSERT_FALSE(state.mainLoop.firstEvent);
  ASSERT_NE(state.uiState.key, 0);
  ASSERT_NE(state.programSettings.minDigits[0], 0);
  ASSERT_GT(state.resources.modeInfo.width, 0);
  ASSERT_EQ(gk::ImageAllocate(&state.underLeaveSign, 4, 4, gk::kConventional), 0);
  ASSERT_EQ(gk::ImageAllocate(&state.factPicture, 4, 4, gk::kConventional), 0);
  ASSERT_EQ(formats::OpenLibrary(&state.resources.imageLibrary, "zorb.gxl"), 0);
  state.resources.pictureNameBuffer[0] = 'f';
  state.factTableState.factPosition = 5;
  state.factTableState.factsAvailable = true;
  state.factTableState.tablesOpen = true;
  state.factTableState.reshuffling = true;

  shell::ResetProgramState();

  const shell::UiState ui = state.uiState;
  EXPECT_EQ(ui.stopX, 0);
  EXPECT_EQ(ui.mouseX, 0);
  EXPECT_EQ(ui.key, 0);
  EXPECT_EQ(ui.command, -1);
  EXPECT_FALSE(ui.leftClick || ui.rightClick);
  EXPECT_EQ(state.labelsShown, 0);
  EXPECT_TRUE(state.mainLoop.running);
  EXPECT_TRUE(state.mainLoop.firstEvent);
  const settings::ProgramSettings zero{};
  EXPECT_EQ(std::memcmp(&state.programSettings, &zero, sizeof zero), 0);
  const facts::FactTableState& facts = state.factTableState;
  EXPECT_EQ(facts.factTable, -1);
  EXPECT_EQ(facts.factPosition, 0);
  EXPECT_FALSE(facts.factsAvailable || facts.tablesOpen || facts.reshuffling);
  EXPECT_FALSE(formats::LibraryOpen(state.resources.imageLibrary));
  EXPECT_EQ(state.resources.pictureNameBuffer[0], 0);
  EXPECT_EQ(state.resources.modeInfo.width, 0);
  EXPECT_FALSE(gk::ImageLoaded(state.resources.machineImages[shell::kStopSign]));
  EXPECT_FALSE(gk::ImageLoaded(state.underLeaveSign));
  EXPECT_FALSE(gk::ImageLoaded(state.factPicture));

  shell_test::ProbeHost second;
  shell_test::PushQuitFromMainScreen(&second);
  ASSERT_EQ(shell::RunProgram(&second), 0);
  EXPECT_EQ(second.Stdout(), first.Stdout());
  ASSERT_FALSE(second.Snapshots().empty());
  EXPECT_EQ(second.Snapshots()[0].labelsShown, first.Snapshots()[0].labelsShown);
  EXPECT_EQ(second.Snapshots()[0].pixels, first.Snapshots()[0].pixels);
}

TEST_F(StartUpRun, RunsWithoutAMouse) {
  shell_test::ProbeHost machine;
  machine.SetMouse(false);
  machine.PushKey(' ');
  shell_test::PushQuitFromMainScreen(&machine);
  EXPECT_EQ(shell::RunProgram(&machine), 0);
  EXPECT_EQ(machine.ScriptLeft(), 0u);
  EXPECT_EQ(machine.Stdout(), "Please Wait...\n" + kExitText);
  ASSERT_GE(machine.Snapshots().size(), 2u);
  EXPECT_FALSE(machine.Snapshots()[0].cursorVisible);
  EXPECT_EQ(machine.Snapshots()[1].labelsShown, 0);
}

TEST_F(StartUpRun, ShowsTheNoticeAndWaitsForTheSpaceBar) {
  folder_.WriteData([] {
    DataOptions d;
    d.notice = {"Brovik notice line one", "line two", "line three"};
    return d;
  }());
  shell_test::ProbeHost machine;
  machine.PushKeys("q\r");  // ignored
  machine.PushKey(' ');
  shell_test::PushQuitFromMainScreen(&machine);
  EXPECT_EQ(shell::RunProgram(&machine), 0);
  EXPECT_EQ(machine.Stdout(),
            "Please Wait...\nBrovik notice line one\nline two\nline three\n" + kExitText);
  // The notice's three waits come before the main loop's first.
  ASSERT_GE(machine.Snapshots().size(), 4u);
  EXPECT_EQ(machine.Snapshots()[2].labelsShown, 0);
  EXPECT_EQ(machine.Snapshots()[3].labelsShown, 1);
}

TEST_F(StartUpRun, CreatesTheSettingsFileWithTheDefaults) {
  host::HeadlessHost machine;
  shell_test::PushQuitFromMainScreen(&machine);
  shell::RunProgram(&machine);
  const std::vector<uint8_t> expected = {0x33, 0, 0, 0x31, 0x33, 0, 0x31, 0, 0x37, 0, 0, 0x59, 0};
  EXPECT_EQ(shell_test::ReadBytes("zorb.cfg"), expected);
}

// A run cut off while it replaced the settings or the index left its temporary files; the next
// start removes them, and only them.
TEST_F(StartUpRun, RemovesTheTemporaryFilesOfARunCutOff) {
  const std::vector<uint8_t> half = {'5', 0};
  ASSERT_TRUE(shell_test::WriteBytes("zorb.cfg.brovik-Ab12Zz", half));
  ASSERT_TRUE(shell_test::WriteBytes("ZORB.NTX.brovik-x9Y8z7", half));
  ASSERT_TRUE(shell_test::WriteBytes("zorb.cfg.bak", half));
  host::HeadlessHost machine;
  shell_test::PushQuitFromMainScreen(&machine);
  shell::RunProgram(&machine);
  EXPECT_FALSE(shell_test::FileExists("zorb.cfg.brovik-Ab12Zz"));
  EXPECT_FALSE(shell_test::FileExists("ZORB.NTX.brovik-x9Y8z7"));
  EXPECT_EQ(shell_test::ReadBytes("zorb.cfg.bak"), half);
}

// ---------------------------------------------------------------------------------------------
// Memory detection and the fall-back of pictures and sprites.

struct DetectionCase {
  bool emsDriver, xmsDriver, xmsInitOk;
  bool ems, xms;
};

class MemoryDetection : public testing::TestWithParam<DetectionCase> {};

TEST_P(MemoryDetection, SetsAtMostOneFlagEmsFirst) {
  const DetectionCase& c = GetParam();
  gk::MemoryModel model;
  model.emsDriver = c.emsDriver;
  model.xmsDriver = c.xmsDriver;
  model.xmsInitOk = c.xmsInitOk;
  gk::SetMemoryModel(model);
  host::HeadlessHost machine;
  host::SetCurrent(&machine);
  shell::ResetProgramState();
  shell::PrepareKit();
  EXPECT_EQ(shell::resources.emsAvailable, c.ems);
  EXPECT_EQ(shell::resources.xmsAvailable, c.xms);
  EXPECT_EQ(shell::uiState.stopX, 583);
  EXPECT_EQ(shell::uiState.stopY, 0);
  gk::SetMemoryModel(gk::MemoryModel{});
}

INSTANTIATE_TEST_SUITE_P(Drivers, MemoryDetection,
                         testing::Values(DetectionCase{true, true, true, true, false},
                                         DetectionCase{true, false, false, true, false},
                                         DetectionCase{false, true, true, false, true},
                                         DetectionCase{false, true, false, false, false},
                                         DetectionCase{false, false, true, false, false}));

struct FallbackCase {
  const char* name;
  long long conventional;
  bool emsDriver;
  long long ems;
  bool xmsDriver;
  long long xms;
  int result;
  int kind;  // where the picture or sprite went, -1 when nowhere
};

class Fallback : public testing::TestWithParam<FallbackCase> {
 protected:
  void SetUp() override {
    const FallbackCase& c = GetParam();
    folder_.WriteData(DataOptions{});
    gk::MemoryModel model;
    model.emsDriver = c.emsDriver;
    model.xmsDriver = c.xmsDriver;
    gk::SetMemoryModel(model);
    host::SetCurrent(&machine_);
    shell::ResetProgramState();
    shell::PrepareKit();
    // XMS made usable even when EMS is present, so that a wrong try of XMS would succeed.
    if (c.xmsDriver) {
      ASSERT_EQ(gk::XmsInitialise(), 0);
    }
    ASSERT_EQ(formats::OpenLibrary(&shell::resources.imageLibrary, "zorb.gxl"), 0);
    ASSERT_EQ(gk::LoadPcxImage(&shell::resources.imageLibrary, "dial1.pcx", &source_, 0), 0);
    model.conventionalBytes = c.conventional;
    model.emsBytes = c.ems;
    model.xmsBytes = c.xms;
    gk::SetMemoryModel(model);
  }
  void TearDown() override {
    formats::CloseLibrary(&shell::resources.imageLibrary);
    gk::SetMemoryModel(gk::MemoryModel{});
  }
  WorkFolder folder_;
  host::HeadlessHost machine_;
  gk::Image source_;
};

TEST_P(Fallback, LoadImageWithFallback) {
  const FallbackCase& c = GetParam();
  gk::Image image;
  EXPECT_EQ(shell::LoadImageWithFallback(&shell::resources.imageLibrary, "handle2.pcx", &image),
            c.result);
  EXPECT_EQ(image.kind, c.kind);
  EXPECT_EQ(gk::ImageLoaded(image), c.kind >= 0);
}

TEST_P(Fallback, MakeSpriteWithFallback) {
  const FallbackCase& c = GetParam();
  gk::Sprite sprite;
  EXPECT_EQ(shell::MakeSpriteWithFallback(&sprite, source_), c.result);
  EXPECT_EQ(gk::SpriteLoaded(sprite), c.kind >= 0);
  if (c.kind >= 0) {
    EXPECT_EQ(sprite.image.kind, c.kind);
  }
}

INSTANTIATE_TEST_SUITE_P(
    MemoryKinds, Fallback,
    testing::Values(
        FallbackCase{"ConventionalFirst", -1, true, -1, true, -1, 0, gk::kConventional},
        FallbackCase{"EmsWhenConventionalIsFull", 0, true, -1, true, -1, 0, gk::kEms},
        FallbackCase{"EmsFullAndXmsNeverTried", 0, true, 0, true, -1, shell::kNoMemory, -1},
        FallbackCase{"XmsWithoutEms", 0, false, -1, true, -1, 0, gk::kXms},
        FallbackCase{"XmsFull", 0, false, -1, true, 0, shell::kNoMemory, -1},
        FallbackCase{"NeitherEmsNorXms", 0, false, -1, false, -1, shell::kNoMemory, -1}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

TEST_F(StartUpRun, MachineImagesGoToEmsWhenConventionalMemoryIsFull) {
  gk::MemoryModel model;
  model.conventionalBytes = 0;
  gk::SetMemoryModel(model);
  // Inspect the images while the program waits at the main screen: ShutDown frees them.
  std::vector<int> kinds;
  shell_test::ProbeHost probe;
  probe.onWait = [&kinds](size_t n) {
    if (n != 0) return;
    for (const gk::Image& image : shell::resources.machineImages) kinds.push_back(image.kind);
  };
  shell_test::PushQuitFromMainScreen(&probe);
  EXPECT_EQ(shell::RunProgram(&probe), 0);
  EXPECT_EQ(probe.Stdout(), "Please Wait...\n" + kExitText);
  EXPECT_EQ(kinds, std::vector<int>(shell::kMachineImageCount, gk::kEms));
  gk::SetMemoryModel(gk::MemoryModel{});
}

TEST_F(StartUpRun, MissingPictureWhenNoMemoryKindCanHoldIt) {
  gk::MemoryModel model;
  model.conventionalBytes = 0;
  model.emsDriver = false;
  model.xmsDriver = false;
  gk::SetMemoryModel(model);
  host::HeadlessHost machine;
  machine.PushKey('k');
  machine.PushKey(' ');
  EXPECT_EQ(shell::RunProgram(&machine), 0);
  EXPECT_EQ(machine.Stdout(),
            "Please Wait...\nError loading image file: zbstop.pcx.\nPress any key..." + kExitText);
  gk::SetMemoryModel(gk::MemoryModel{});
}

}  // namespace
