// How much longer the largest number, 9,999,999,999,999 (21 words), lasts on the real sound
// path than its recordings joined back to back. The whole program runs on the SDL host with
// SDL's disk audio driver, which writes the device's stream to a file: the number entry is
// opened, the number typed and said (S) a few times. Each saying is then found in the file
// and compared sample by sample with what the program queued for it; every silent sample the
// device played in between (the queue having run dry) counts as a gap. The recordings' own
// length, at their own rate, is reported too, so that a change of length in the conversion
// would show.
//
//   build/<dir>/bench/speech_join_bench [--card] [sayings]      (default 3, the speaker)
//
// Needs no display (SDL's dummy video driver unless SDL_VIDEODRIVER says otherwise) and no
// sound card. With sanitizers on, add ASAN_OPTIONS=detect_leaks=0.
#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "formats/sound_resource.h"
#include "formats/voc.h"
#include "platform/instruments.h"
#include "platform/sdl_host.h"
#include "sdl_program_driver.h"
#include "settings/settings.h"
#include "shell/program.h"

namespace {

struct Saying {
  std::vector<int16_t> queued;  // every sample the program handed to the device
  std::vector<std::string> words;
};

// The SDL host, keeping what the program queues and which recordings it plays while armed.
class RecordingHost : public host::SdlHost, public host::Instruments {
 public:
  void QueueAudio(const int16_t* samples, size_t count) override {
    if (armed.load()) {
      const std::lock_guard<std::mutex> hold(lock);
      sayings.back().queued.insert(sayings.back().queued.end(), samples, samples + count);
    }
    SdlHost::QueueAudio(samples, count);
  }
  void WaitForEvent() override {
    waiting.store(true);
    SdlHost::WaitForEvent();
  }
  bool ModeSelectWorks() const override { return true; }
  bool GraphicsSwitchWorks() const override { return true; }
  void LogSound(const host::SoundEvent& event) override {
    if (!armed.load() || event.kind != host::SoundEvent::Kind::kSpeech) return;
    const std::lock_guard<std::mutex> hold(lock);
    sayings.back().words.push_back(event.name);
  }

  std::atomic<bool> armed{false};
  std::atomic<bool> waiting{false};
  std::mutex lock;
  std::vector<Saying> sayings;
};

RecordingHost* theHost = nullptr;

bool Say(int sayings) {
  for (int i = 0; i < sayings; ++i) {
    {
      const std::lock_guard<std::mutex> hold(theHost->lock);
      theHost->sayings.emplace_back();
    }
    theHost->armed.store(true);
    const bool said = bench_driver::KeyAndSettle(SDLK_s, theHost->waiting);
    theHost->armed.store(false);
    if (!said) return false;
  }
  return true;
}

void Drive(int sayings) {
  using bench_driver::KeyAndSettle;
  std::atomic<bool>& waiting = theHost->waiting;
  bench_driver::AwaitWaiting(waiting, std::chrono::seconds(60));
  bool ok = KeyAndSettle(SDLK_RETURN, waiting);
  for (const char digit : std::string(13, '9')) ok = ok && KeyAndSettle(digit, waiting);
  if (!ok || !Say(sayings)) std::fprintf(stderr, "speech_join_bench: the program did not answer\n");
  KeyAndSettle(SDLK_x, waiting);
  KeyAndSettle(SDLK_ESCAPE, waiting);
  KeyAndSettle(SDLK_y, waiting);
  bench_driver::PushKey(SDLK_SPACE);  // shutdown waits for it
}

// The recordings' own length in seconds, at their own rates, as the chosen device plays them.
double RecordingSeconds(const std::vector<std::string>& words) {
  const bool card = settings::programSettings.soundDevice[0] == '2';
  double seconds = 0.0;
  for (const std::string& name : words) {
    std::vector<uint8_t> element;
    formats::VoiceClip clip;
    if (!formats::LoadElement(name, &element)) continue;
    const int parsed = card ? formats::ParseVocForCard(element.data(), element.size(), &clip)
                            : formats::ParseVocForSpeaker(element.data(), element.size(), &clip);
    if (parsed != 0) continue;
    for (const formats::VoicePiece& piece : clip.pieces) {
      if (piece.rate <= 0) continue;
      const size_t n = piece.samples.empty() ? piece.silenceSamples : piece.samples.size();
      seconds += static_cast<double>(n) / piece.rate;
    }
  }
  return seconds;
}

struct Match {
  bool found = false;
  size_t end = 0;      // in the stream, just after the saying's last sample
  size_t gaps = 0;     // runs of silence the device played inside the saying
  size_t silence = 0;  // samples of it
  size_t largest = 0;
  size_t altered = 0;  // samples that differ from what was queued (should be none)
};

// Finds `queued` in `stream` from `from` on and counts the silence played inside it.
Match Align(const std::vector<int16_t>& stream, size_t from, const std::vector<int16_t>& queued) {
  Match m;
  constexpr size_t kKey = 256;
  size_t first = 0;
  while (first < queued.size() && queued[first] == 0) ++first;
  if (queued.size() - first < kKey) return m;
  size_t at = from;
  for (; at + kKey <= stream.size(); ++at) {
    if (std::equal(queued.begin() + first, queued.begin() + first + kKey, stream.begin() + at)) {
      break;
    }
  }
  if (at + kKey > stream.size()) return m;
  m.found = true;
  size_t q = first, s = at, run = 0;
  while (q < queued.size() && s < stream.size()) {
    if (stream[s] == queued[q]) {
      if (run > 0) {
        ++m.gaps;
        m.largest = std::max(m.largest, run);
        run = 0;
      }
      ++q;
      ++s;
    } else if (stream[s] == 0) {
      ++m.silence;
      ++run;
      ++s;
    } else {
      ++m.altered;
      ++q;
      ++s;
    }
  }
  m.end = s;
  return m;
}

std::vector<int16_t> ReadStream(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
  return samples;
}

int Report(const std::vector<int16_t>& stream, int rate) {
  const double ms = 1000.0 / rate;
  size_t from = 0;
  int failures = 0;
  for (size_t i = 0; i < theHost->sayings.size(); ++i) {
    const Saying& saying = theHost->sayings[i];
    const Match m = Align(stream, from, saying.queued);
    if (!m.found) {
      std::printf("saying %zu: not found in the device's stream\n", i + 1);
      ++failures;
      continue;
    }
    from = m.end;
    std::printf(
        "saying %zu: %zu words; recordings joined %.1f ms, converted %.1f ms; played %.1f ms: "
        "%+.1f ms in %zu gaps (largest %.1f ms)%s\n",
        i + 1, saying.words.size(), RecordingSeconds(saying.words) * 1000.0,
        static_cast<double>(saying.queued.size()) * ms,
        static_cast<double>(saying.queued.size() + m.silence) * ms,
        static_cast<double>(m.silence) * ms, m.gaps, static_cast<double>(m.largest) * ms,
        m.altered > 0 ? (", " + std::to_string(m.altered) + " samples altered").c_str() : "");
  }
  return failures;
}

}  // namespace

// The settings file with the sound device chosen and everything else at its default.
bool WriteSettings(const std::filesystem::path& folder, bool card) {
  settings::ProgramSettings record{};
  std::memcpy(record.minDigits, "3", 2);
  std::memcpy(record.maxDigits, "13", 3);
  std::memcpy(record.soundDevice, card ? "2" : "1", 2);
  std::memcpy(record.speechLevel, "7", 2);
  std::memcpy(record.speechOn, "Y", 2);
  std::ofstream file(folder / "zorb.cfg", std::ios::binary);
  file.write(reinterpret_cast<const char*>(&record), sizeof record);
  return static_cast<bool>(file);
}

int main(int argc, char** argv) {
  bool card = false;
  int sayings = 3;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--card") == 0) {
      card = true;
    } else {
      sayings = std::max(1, std::atoi(argv[i]));
    }
  }
  bench_driver::DataFolderCopy folder(BROVIK_DATA_DIR);
  if (!folder.Ok() || !WriteSettings(folder.Folder(), card)) return 1;
  const std::string streamPath = (folder.Folder() / "stream.raw").string();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", streamPath.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "dummy", 0);

  RecordingHost machine;
  if (!machine.Ok()) {
    std::fprintf(stderr, "speech_join_bench: %s\n", machine.Error().c_str());
    return 1;
  }
  theHost = &machine;
  const char* driver = SDL_GetCurrentAudioDriver();
  std::printf("speech_join_bench: SDL audio driver %s, %d Hz, the %s\n", driver ? driver : "none",
              machine.AudioRate(), card ? "sound card" : "speaker");
  std::thread program([sayings] { Drive(sayings); });
  shell::RunProgram(&machine);
  program.join();
  const int rate = machine.AudioRate();
  machine.Close();  // the disk driver has written the whole stream once the device is closed
  if (formats::OpenResource("zorb.rsc") < 0) return 1;
  return Report(ReadStream(streamPath), rate) == 0 ? 0 : 1;
}
