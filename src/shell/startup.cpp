#include "shell/startup.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "facts/fact_tables.h"
#include "formats/gem_font.h"
#include "formats/pcx.h"
#include "formats/sound_resource.h"
#include "language/language.h"
#include "numbers/speech.h"
#include "platform/file_replace.h"
#include "platform/host.h"
#include "platform/pcx_pictures.h"
#include "platform/quit.h"
#include "platform/sound_kit.h"
#include "screen/hotspots.h"
#include "screen/inks.h"
#include "screen/input.h"
#include "screen/layout.h"
#include "screen/resources.h"
#include "screen/screen_helpers.h"
#include "settings/settings.h"

namespace shell {

namespace {

constexpr size_t kWorkBufferSize = 30000;
uint8_t workBuffer[kWorkBufferSize];

constexpr const char* kMachineImageNames[kMachineImageCount] = {
    "zbstop.pcx", "handle1.pcx", "handle2.pcx", "handle3.pcx", "dial1.pcx",   "dial2.pcx",
    "dial3.pcx",  "dial4.pcx",   "switch1.pcx", "switch2.pcx", "switch3.pcx", "switch4.pcx",
    "gauge1.pcx", "gauge2.pcx",  "gauge3.pcx",  "puff1.pcx",   "puff2.pcx",   "puff3.pcx"};

constexpr int kNoticeLines = 24;
constexpr int kNoticeLineLength = 80;

// The far heap of the kit's memory: plain malloc and free.
void* KitAllocate(uint32_t size) { return std::malloc(size); }

int KitRelease(void* block) {
  std::free(block);
  return 0;
}

uint32_t KitFreeMemory() {
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages < 0 || pageSize < 0) return 0;
  const unsigned long long bytes =
      static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize);
  return bytes > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(bytes);
}

// Standard output keeps the program's own messages; the file and the reason behind a failed
// start go to standard error, one line each.
void Explain(const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::fprintf(stderr, "brovik: %s\n", line);
  std::fflush(stderr);
}

// Why a file of the working folder could not be used as a whole.
const char* FileReason(const char* path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return "no such file in the working folder";
  return "cannot be read, or is not in its format";
}

// Why a reader refused an entry of the image library.
const char* EntryReason(int result) {
  switch (result) {
    case formats::kErrNotFound:
      return "not in the library";
    case gk::kErrFormat:
      return "damaged or not in its format";
    case gk::kErrNoMemory:
      return "no memory to hold it";
    default:
      return "cannot be read";
  }
}

// The language's message for a failure code, or nullptr for a code that has none.
const char* StartUpMessage(int code) {
  const auto& messages = lang::Current().texts.startUpErrors;
  if (code < 0 || static_cast<size_t>(code) >= messages.size()) return nullptr;
  const std::string_view message = messages[static_cast<size_t>(code)];
  return message.empty() ? nullptr : message.data();
}

int LoadFontExplained(const char* name, gk::Font* font) {
  const int result = formats::LoadFont(&resources.imageLibrary, name, font);
  if (result < 0) Explain("zorb.gxl: font %s: %s", name, EntryReason(result));
  return result;
}

int LoadFonts() {
  if (LoadFontExplained("ttl14_46.gft", &resources.titleFont) < 0) return kErrFont;
  gk::Font labelSource;
  if (LoadFontExplained("bit5x7.gft", &labelSource) < 0) return kErrFont;
  // Without the turned copy the labels are simply not drawn; the start-up goes on.
  (void)gk::DeriveFont(labelSource, &resources.labelFont, 1, gk::kConventional);
  gk::FreeFont(&labelSource);
  if (LoadFontExplained("bit8x14.gft", &resources.textFont) < 0) return kErrFont;
  return 0;
}

// The loader only says that no memory kind could take the picture; a second look tells a
// missing or damaged entry from a lack of memory.
void ExplainImage(const char* name) {
  formats::PcxPicture picture;
  std::vector<uint8_t> data;
  int result = formats::ReadNamedEntry(&resources.imageLibrary, name, &data);
  if (result >= 0) result = formats::DecodePcx(data.data(), data.size(), &picture);
  Explain("zorb.gxl: picture %s: %s", name,
          result < 0 ? EntryReason(result) : "no memory kind can hold it");
}

// A picture the program cannot run without: its name is kept for the error message.
int LoadRequiredImage(const char* name, gk::Image* image) {
  std::snprintf(resources.pictureNameBuffer, sizeof resources.pictureNameBuffer, "%s", name);
  if (LoadImageWithFallback(&resources.imageLibrary, name, image) != 0) {
    ExplainImage(name);
    return kErrImage;
  }
  return 0;
}

// The picture with the current language's words where the library holds that copy (the stop
// sign's PARE in zbstptbr.pcx for zbstop.pcx), else the picture itself.
std::string OwnPicture(const char* name) {
  const std::string own = lang::PictureName(lang::Current(), name);
  formats::LibraryEntry entry;
  if (own != name && formats::FindEntry(&resources.imageLibrary, own, &entry) >= 0) return own;
  return name;
}

int LoadMachineImages() {
  for (int i = 0; i < kMachineImageCount; ++i) {
    if (i == kDial1) gk::SetTransparent(7);
    if (int error = LoadRequiredImage(OwnPicture(kMachineImageNames[i]).c_str(),
                                      &resources.machineImages[i]);
        error != 0) {
      return error;
    }
  }
  return LoadRequiredImage(OwnPicture("zbleave.pcx").c_str(), &resources.leaveSign);
}

// The notice element, when there is one: its lines on standard output, then a Space to go on.
void ShowNotice() {
  if (formats::OpenElement("zorb_sw") < 0) return;
  for (int i = 0; i < kNoticeLines; ++i) {
    char line[kNoticeLineLength + 2];
    (void)formats::ReadElementLine(line, kNoticeLineLength);  // a short notice prints blank lines
    gk::Print(line);
  }
  FlushKeyboard();
  while (ReadRawKey() != kKeySpace) {
  }
}

void StartMouse() {
  if (gk::MouseStart() < 0) return;  // the program works with the keyboard alone
  gk::MouseSetShape(5, 0, 15);
  gk::MouseMoveTo(300, 100);
  ShowMouse();
}

// Steps of StartUp up to the first failure; 0 or the failure's code.
int StartUpSteps() {
  gk::SeedRandom(gk::TimeMs());

  int mode = gk::kModeEga640x350;
  if (!gk::ModeAvailable(mode)) mode = gk::PickMode16(640, 350);
  if (mode < 0) {
    Explain("no 640 x 350 display mode with 16 colours");
    return kErrNoEga;
  }
  if (gk::SelectMode(mode) != 0) {
    Explain("the display mode %d cannot be selected", mode);
    return kErrSelectMode;
  }
  if (gk::GraphicsOn() != 0) {
    Explain("the display cannot be switched into graphics");
    return kErrGraphicsMode;
  }
  gk::Print(lang::Current().texts.pleaseWait);

  // A run cut off while replacing the settings or the index left its temporary file behind.
  (void)files::RemoveLeftoverTemporaries(".");
  facts::OpenFactTables();
  quit::AddSaver(facts::SaveFactPosition);
  settings::LoadSettings();
  if (numbers::StartSound() == 0) {
    const std::string sounds(lang::Current().soundFile);
    Explain("%s: %s", sounds.c_str(), FileReason(sounds.c_str()));
    return kErrSound;
  }

  if (formats::OpenLibrary(&resources.imageLibrary, "zorb.gxl") != 0) {
    Explain("zorb.gxl: %s", FileReason("zorb.gxl"));
    return kErrLibrary;
  }
  if (int error = LoadFonts(); error != 0) return error;

  if (int result = formats::ReadPcxPalette(&resources.imageLibrary, "zorb.pcx", &resources.palette);
      result < 0) {
    Explain("zorb.gxl: palette of zorb.pcx: %s", EntryReason(result));
    return kErrPalette;
  }
  if (gk::SetPalette(resources.palette) != 0) {
    Explain("the palette of zorb.pcx cannot be set");
    return kErrPalette;
  }

  if (int error = LoadMachineImages(); error != 0) return error;

  (void)gk::GetModeInfo(&resources.modeInfo);  // the mode is on: it cannot fail here
  FillRect(ink::kNearBlack, 0, 0, layout::kScreenRight, layout::kScreenBottom);
  gk::Print("\n");
  gk::SelectFont(&resources.textFont);
  gk::SetTextColours(ink::kDeepPlum, ink::kCream);
  ShowNotice();
  StartMouse();
  return 0;
}

}  // namespace

void PrepareKit() {
  gk::SetMemoryCallbacks(KitAllocate, KitRelease, KitFreeMemory);
  gk::SetWorkBuffer(workBuffer, sizeof workBuffer);
  // Fails only without a host; the mode checks of StartUp then report it.
  (void)gk::Initialise(host::Current());
  if (gk::EmsPresent()) {
    resources.emsAvailable = true;
  } else if (gk::XmsPresent() && gk::XmsInitialise() == 0) {
    resources.xmsAvailable = true;
  }
  uiState.stopX = layout::kStopSign.x;
  uiState.stopY = 0;
  uiState.mouseX = 0;
  uiState.mouseY = 0;
}

bool StartUp() {
  const int error = StartUpSteps();
  if (error == 0) return true;
  ReportStartUpError(error, resources.pictureNameBuffer);
  return false;
}

void ReportStartUpError(int code, const char* name) {
  if (const char* message = StartUpMessage(code)) {
    char text[160];
    if (code == kErrImage) {
      std::snprintf(text, sizeof text, message, name);
    } else {
      std::snprintf(text, sizeof text, "%s", message);
    }
    gk::Print(text);
  }
  gk::Print(lang::Current().texts.pressAnyKey);
  ReadRawKey();
}

void ShutDown() {
  HideMouse();
  if (gk::InGraphics()) {
    // Before the mode information is read (a start-up failure) the mode's own size serves.
    gk::ModeInfo mode = resources.modeInfo;
    if (mode.width <= 0 || mode.height <= 0) (void)gk::GetModeInfo(&mode);
    gk::SetViewport(0, 0, mode.width - 1, mode.height - 1);
    gk::Dissolve(0, 0, mode.width - 1, mode.height - 1, 0);
  }

  facts::SaveFactPosition();
  quit::RemoveSaver(facts::SaveFactPosition);

  sk::StopDriver();

  gk::FreeFont(&resources.titleFont);
  gk::FreeFont(&resources.textFont);
  gk::FreeFont(&resources.labelFont);
  for (gk::Image& image : resources.machineImages) gk::ImageFree(&image);
  gk::ImageFree(&resources.leaveSign);
  gk::ImageFree(&facts::factPicture);
  if (formats::LibraryOpen(resources.imageLibrary)) formats::CloseLibrary(&resources.imageLibrary);

  gk::MouseStop();
  gk::TextOn();

  gk::Print(lang::Current().texts.closingTitle);
  gk::Print(lang::Current().texts.pressSpaceBar);
  while (ReadRawKey() != kKeySpace) {
  }
  FlushKeyboard();
}

}  // namespace shell
