/*
 * Sounds short tones and paints raised boxes. PlayBeep starts a tone, blocks in TimedWait, then
 * stops it on the device it started on; the setting is read afresh for each beep.
 */
#include "screen/beeps.h"

#include "platform/graphics_kit.h"
#include "platform/sound_kit.h"
#include "screen/inks.h"
#include "screen/input.h"
#include "settings/settings.h"

namespace shell {

namespace {

constexpr int kBeepChannel = 12;
constexpr int kBeepVelocity = 127;

bool SoundCardChosen() { return settings::programSettings.soundDevice[0] == '2'; }

}  // namespace

void PlayBeep(int16_t pitch, int16_t ms) {
  const uint16_t length = static_cast<uint16_t>(ms);
  if (SoundCardChosen()) {
    sk::FmNoteOn(kBeepChannel, pitch, kBeepVelocity);
    // The 0 turns off the early return on a key or click, so such input stays pending.
    TimedWait(length, 0);
    sk::FmNoteOff(kBeepChannel, pitch);
  } else {
    sk::SpeakerTone(pitch);
    TimedWait(length, 0);
    sk::SpeakerOff();
  }
}

// PlayBeep passes the pitch on unchanged, so the value must suit the device: note 80 or 240 Hz.
void HighBeep() { PlayBeep(SoundCardChosen() ? 80 : 240, 100); }

void LowBeep() { PlayBeep(40, 100); }

void DrawRaisedButton(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
                      int16_t pattern, int16_t bevel) {
  gk::SetLineStyle(gk::kLineSolid, 1);
  gk::SetFill(pattern, colour, false);
  gk::DrawBox(x1, y1, x2, y2, gk::kBoxFill);
  gk::SetColour(ink::kBevelLight);
  for (int i = 0; i < bevel; ++i) {
    gk::DrawLine(x1, y1 + i, x2 - i, y1 + i);
    gk::DrawLine(x1 + i, y1, x1 + i, y2 - i);
  }
  gk::SetColour(ink::kBevelDark);
  // With bevel 3 the dark columns x2, x2-1 and x2-2 start at y1, y1+1 and y1+2, which gives the
  // corner its diagonal joint.
  for (int i = 0; i < bevel; ++i) {
    gk::DrawLine(x2 - i, y1 + i, x2 - i, y2);
    gk::DrawLine(x1 + i, y2 - i, x2, y2 - i);
  }
}

}  // namespace shell
