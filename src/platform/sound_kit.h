// The sound kit: PC-speaker tones, FM notes, speech clips on the speaker or the sound card,
// and the millisecond countdown behind timed waits. Everything is rendered into the host's
// one audio stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/media.h"
#include "platform/host.h"

namespace sk {

// Voice recordings as the VOC reader hands them over.
using VoicePiece = formats::VoicePiece;
using VoiceClip = formats::VoiceClip;

enum Device : int { kSpeaker = 1, kSoundCard = 2 };

// Starts the driver for the device ('1'/'2' as in the settings, or 1/2). With the sound card
// it also sets the master volume to 15,15 and the voice volume to speechLevel (0..15, anything
// else gives 7). Returns 0; the kit runs silently when the host has no audio.
[[nodiscard]] int StartDriver(host::Host* host, int device, int speechLevel);
void StopDriver();
bool DriverStarted();
int CurrentDevice();

// Countdown in milliseconds; starting one restarts it.
void StartCountdown(uint32_t ms);
bool CountdownDone();
uint32_t CountdownDeadline();

// PC speaker.
void SpeakerTone(int hz);
void SpeakerOff();

// FM synthesiser. Notes 0..127 are MIDI notes; a larger number is a pitch in hertz (as for the
// speaker), negative numbers are note 0.
void FmNoteOn(int channel, int note, int velocity);
void FmNoteOff(int channel, int note);

// Voice volume of the sound card, 0..15.
void SetVoiceVolume(int level);
int VoiceVolume();

// Speech. PlayVoice starts the clip and returns at once; `name` is logged. The clip is queued
// directly behind anything still playing, so words started back to back join without a gap.
[[nodiscard]] int PlayVoice(const VoiceClip& clip, const char* name);
bool VoicePlaying();
// Keeps the output fed; sleeps briefly until there is more to do (never spins).
void VoiceService();
void StopVoice();

}  // namespace sk
