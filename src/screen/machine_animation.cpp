// The machine at work: handle, lamps, dials, gauge, switches and puffs, with their clicks.
#include "platform/graphics_kit.h"
#include "screen/beeps.h"
#include "screen/input.h"
#include "screen/machine_screen.h"
#include "screen/resources.h"
#include "screen/screen_helpers.h"

namespace shell {

namespace {

constexpr uint16_t kBaseDelay = 50;
// 25 ms; the doubled delay is 100 ms.
constexpr uint16_t kHalfDelay = kBaseDelay / 2;
constexpr uint16_t kDoubleDelay = kBaseDelay * 2;
constexpr uint16_t kHandleDelay = 400;

// The nine lamps in row-major order (index = 3 * row + column): a point inside each lamp from
// which its interior floods up to the black outline.
constexpr gk::Point kLampPoints[9] = {{531, 289}, {548, 289}, {565, 289}, {531, 306}, {548, 306},
                                      {565, 306}, {531, 323}, {548, 323}, {565, 323}};

constexpr gk::Point kHandlePlace = {593, 243};
constexpr gk::Point kDialPlace = {385, 236};
constexpr gk::Point kSwitchPlace = {459, 237};
constexpr gk::Point kGaugePlace = {525, 247};
constexpr gk::Point kPuffPlaces[3] = {{387, 180}, {377, 137}, {327, 90}};

void Show(MachineImage image, gk::Point place) {
  gk::PutImage(resources.machineImages[image], place.x, place.y);
}

// Uninterruptible, so keys and clicks neither shorten the show nor get consumed by it.
void Wait(uint16_t ms) { TimedWait(ms, 0); }

// The 27 fills of 25 ms and the nine beeps of 20 ms (n = 0, 3, ... 24) take about 855 ms. Lamps
// are picked independently, so one may change several times and another not at all.
void FlashLamps() {
  for (int n = 0; n < 27; ++n) {
    const gk::Point lamp = kLampPoints[gk::Random(9)];
    gk::SetFill(gk::kFillSolid, RandomLightColour());
    // The 0 is the outline colour that stops the flood.
    gk::FloodFill(lamp.x, lamp.y, 0);
    Wait(kHalfDelay);
    if (n % 3 == 0) PlayBeep(50, 20);
  }
}

void Puff(int k) {
  // Relies on the three puff pictures being consecutive in MachineImage; k must be 0 to 2, as it
  // also indexes kPuffPlaces.
  Show(static_cast<MachineImage>(kPuff1 + k), kPuffPlaces[k]);
  PlayBeep(246, 75);
}

void TurnDials() {
  // Each turn takes 50 + 25 + 50 + 25 = 150 ms, and the last one leaves kDial1 showing.
  for (int i = 0; i < 3; ++i) {
    Show(kDial4, kDialPlace);
    Wait(kBaseDelay);
    Show(kDial2, kDialPlace);
    Wait(kHalfDelay);
    Show(kDial3, kDialPlace);
    Wait(kBaseDelay);
    Show(kDial1, kDialPlace);
    Wait(kHalfDelay);
  }
}

void SwingGauge() {
  for (int i = 0; i < 3; ++i) {
    Show(kGauge2, kGaugePlace);
    Wait(kHalfDelay);
    Show(kGauge3, kGaugePlace);
    Wait(kBaseDelay);
    Show(kGauge1, kGaugePlace);
    Wait(kHalfDelay);
  }
}

}  // namespace

// Blocks until the show is over, with the cursor hidden throughout. The handle takes 4 x 50 + 3 x
// 400 = 1400 ms, the first pass about 1855 and the second about 1780, some 5 seconds in all.
void RunMachineAnimation() {
  HiddenCursor hidden;

  Show(kHandle2, kHandlePlace);
  PlayBeep(37, 50);
  Wait(kHandleDelay);
  Show(kHandle3, kHandlePlace);
  PlayBeep(37, 50);
  Wait(kHandleDelay);
  Show(kHandle2, kHandlePlace);
  PlayBeep(37, 50);
  Wait(kHandleDelay);
  Show(kHandle1, kHandlePlace);
  PlayBeep(37, 50);

  for (int pass = 0; pass < 2; ++pass) {
    FlashLamps();
    if (pass == 0) {
      Puff(0);
    } else {
      Show(kSwitch4, kSwitchPlace);
      Wait(kBaseDelay);
      Show(kSwitch2, kSwitchPlace);
      PlayBeep(130, 50);
    }
    // The dials turn once per pass: before the gauge in the first, after the last puff in the
    // second.
    if (pass == 0) TurnDials();
    SwingGauge();
    if (pass == 0) {
      Puff(1);
      Show(kSwitch3, kSwitchPlace);
      Wait(kDoubleDelay);
      Show(kSwitch1, kSwitchPlace);
    } else {
      Puff(2);
      TurnDials();
    }
  }
}

}  // namespace shell
