// Spoken numbers: the speech words, playing one word, the sound output start-up and the voice
// volume.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace numbers {

constexpr int kSpeechWordCount = 33;

// Word n is played from the resource element named by the word followed by ".VOC". Index 0
// ("oh") is never chosen when a number is said.
constexpr std::array<std::string_view, kSpeechWordCount> SpeechWordTable = {
    "oh", "1",  "2",  "3",  "4",  "5",  "6",       "7",        "8",       "9",       "10",
    "11", "12", "13", "14", "15", "16", "17",      "18",       "19",      "20",      "30",
    "40", "50", "60", "70", "80", "90", "hundred", "thousand", "million", "billion", "trillion"};

// Plays word `index` on the chosen device and returns when it has finished; silent when speech
// is off, when the index is outside the table or when its recording is missing.
void SpeakWord(int16_t index);

// Starts the sound driver for the chosen device and opens "zorb.rsc"; 0 when it cannot be
// opened.
int16_t StartSound();
// Sets the sound card's voice volume from the speech level (nothing on the PC speaker).
void ApplySpeechVolume();

}  // namespace numbers
