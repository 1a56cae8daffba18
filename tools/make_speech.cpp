// Records the speech words with espeak-ng and shapes them into the VOC elements of the sound
// resource file: each word said inside a carrier phrase and cut out of it, keeping its own edges
// and a short quiet tail, all at one speech level.
//
//   make_speech --words words.txt [--voice voice.txt] [--notice notice.txt] [--report]
//               --out zorb.rsc
//
// words.txt: one word a line, "ELEMENT spoken text" (the element is stored as ELEMENT.VOC),
// optionally followed by "| skipms=N"; voice.txt (default: voice.txt beside words.txt): key=value
// lines voice, speed, pitch, amplitude, carrier, wordgap, pausems, timeconstant, silencedb,
// leadms, tailms, fadems, leveldb, all required. A notice text becomes the element ZORB_SW.
// --report prints each word's length, edges, gain and peak.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/resource_writer.h"
#include "common/speech_shaping.h"

extern char** environ;

namespace {

// Runs a program with its arguments (no shell involved); true when it exited with 0.
bool Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "make_speech: cannot run %s\n", argv[0]);
    return false;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string wordsPath, voicePath, noticePath, outPath;
  bool report = false;
  bool usage = false;
  for (int i = 1; i < argc && !usage; ++i) {
    const std::string flag = argv[i];
    if (flag == "--report") {
      report = true;
      continue;
    }
    if (i + 1 >= argc) {
      usage = true;
      break;
    }
    if (flag == "--words")
      wordsPath = argv[++i];
    else if (flag == "--voice")
      voicePath = argv[++i];
    else if (flag == "--notice")
      noticePath = argv[++i];
    else if (flag == "--out")
      outPath = argv[++i];
    else {
      std::fprintf(stderr, "make_speech: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (usage || wordsPath.empty() || outPath.empty()) {
    std::fprintf(stderr,
                 "usage: make_speech --words words.txt [--voice voice.txt] "
                 "[--notice notice.txt] [--report] --out zorb.rsc\n");
    return 2;
  }
  if (voicePath.empty())
    voicePath = (std::filesystem::path(wordsPath).parent_path() / "voice.txt").string();

  // Every setting comes from the voice file, so the recordings are made from assets/ alone.
  std::map<std::string, std::string> voice;
  {
    std::ifstream in(voicePath);
    if (!in) {
      std::fprintf(stderr, "make_speech: cannot read %s\n", voicePath.c_str());
      return 1;
    }
    std::string line;
    while (std::getline(in, line)) {
      line = tools::Trim(line);
      if (line.empty() || line[0] == '#') continue;
      const size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      voice[tools::Trim(line.substr(0, eq))] = tools::Trim(line.substr(eq + 1));
    }
  }
  for (const char* key : {"voice", "speed", "pitch", "amplitude", "carrier", "wordgap", "pausems",
                          "timeconstant", "silencedb", "leadms", "tailms", "fadems", "leveldb"}) {
    if (voice[key].empty()) {
      std::fprintf(stderr, "make_speech: %s sets no %s\n", voicePath.c_str(), key);
      return 1;
    }
  }
  const int timeConstant = std::atoi(voice["timeconstant"].c_str());
  if (timeConstant < 1 || timeConstant > 255) {
    std::fprintf(stderr, "make_speech: bad timeconstant %s\n", voice["timeconstant"].c_str());
    return 1;
  }
  tools::SpeechShape shape;
  shape.rate = 1000000 / (256 - timeConstant);
  shape.silenceDb = std::atof(voice["silencedb"].c_str());
  shape.leadMs = std::atof(voice["leadms"].c_str());
  shape.tailMs = std::atof(voice["tailms"].c_str());
  shape.fadeMs = std::atof(voice["fadems"].c_str());
  shape.levelDb = std::atof(voice["leveldb"].c_str());
  const double pauseMs = std::atof(voice["pausems"].c_str());

  std::vector<tools::SpeechWord> words;
  {
    std::ifstream in(wordsPath);
    if (!in) {
      std::fprintf(stderr, "make_speech: cannot read %s\n", wordsPath.c_str());
      return 1;
    }
    std::string line;
    while (std::getline(in, line)) {
      line = tools::Trim(line);
      if (line.empty() || line[0] == '#') continue;
      tools::SpeechWord w;
      std::string error;
      if (!tools::ParseWordLine(line, &w, &error)) {
        std::fprintf(stderr, "make_speech: %s: %s\n", wordsPath.c_str(), error.c_str());
        return 1;
      }
      words.push_back(w);
    }
  }

  char dirTemplate[] = "/tmp/make_speech.XXXXXX";
  if (!mkdtemp(dirTemplate)) {
    std::fprintf(stderr, "make_speech: cannot make a temporary folder\n");
    return 1;
  }
  const std::string dir = dirTemplate;
  std::vector<tools::ResourceElement> elements;
  bool ok = true;
  if (report) std::printf("word        ms  onset ms  sound ms  gain dB  peak dB\n");
  for (size_t i = 0; i < words.size() && ok; ++i) {
    const std::string wav = dir + "/word.wav";
    const std::string raw = dir + "/word.f32";
    tools::CarrierPhrase phrase;
    std::string error = "synthesis failed";
    ok = tools::MakeCarrierPhrase(voice["carrier"], words[i].text, &phrase, &error);
    // The phrase has a pause after every word (-g), so the word can be cut out by its quiet.
    // sox only changes the rate here, into floating point so nothing is dithered; the shaping
    // is ours.
    ok = ok &&
         Run({"espeak-ng", "-v", voice["voice"], "-s", voice["speed"], "-p", voice["pitch"], "-a",
              voice["amplitude"], "-g", voice["wordgap"], "-w", wav, "--", phrase.text}) &&
         Run({"sox", "-D", wav, "-r", std::to_string(shape.rate), "-c", "1", "-e", "floating-point",
              "-b", "32", "-t", "raw", raw});
    std::vector<uint8_t> bytes;
    if (ok && !tools::ReadWholeFile(raw, &bytes)) ok = false;
    std::vector<float> samples(bytes.size() / sizeof(float));
    if (ok) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    std::vector<float> word;
    if (ok)
      ok = tools::CutWord(samples, shape.rate, shape.silenceDb, pauseMs, phrase, words[i].skipMs,
                          &word, &error);
    tools::ShapedWord shaped;
    if (ok) ok = tools::ShapeWord(word, shape, &shaped, &error);
    if (!ok) {
      std::fprintf(stderr, "make_speech: recording '%s' failed: %s\n", words[i].text.c_str(),
                   error.c_str());
      break;
    }
    if (report)
      std::printf("%-10s %4.0f %9.1f %9.0f %8.1f %8.1f\n", words[i].element.c_str(),
                  1000.0 * shaped.samples.size() / shape.rate, 1000.0 * shaped.onset / shape.rate,
                  1000.0 * (shaped.end - shaped.onset) / shape.rate, shaped.gainDb, shaped.peakDb);
    elements.push_back({words[i].element + ".VOC", tools::MakeVoc(shaped.samples, timeConstant)});
  }
  std::filesystem::remove_all(dir);
  if (!ok) return 1;

  if (!noticePath.empty()) {
    tools::ResourceElement notice{"ZORB_SW", {}};
    if (!tools::ReadWholeFile(noticePath, &notice.data)) {
      std::fprintf(stderr, "make_speech: cannot read %s\n", noticePath.c_str());
      return 1;
    }
    elements.push_back(notice);
  }
  std::string error;
  if (!tools::WriteResource(outPath, elements, &error)) {
    std::fprintf(stderr, "make_speech: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
