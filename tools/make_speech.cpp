// Records the speech words with espeak-ng, trims them with sox and stores them as VOC elements
// of the sound resource file.
//
//   make_speech --words words.txt [--voice voice.txt] [--notice notice.txt] --out zorb.rsc
//
// words.txt: one word a line, "ELEMENT spoken text" (the element is stored as ELEMENT.VOC);
// voice.txt (default: voice.txt beside words.txt): key=value lines voice, speed, pitch,
// timeconstant, silencedb. A notice text becomes the element ZORB_SW.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/resource_writer.h"

extern char** environ;

namespace {

struct Word {
  std::string element;
  std::string text;
};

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

bool ReadFile(const std::string& path, std::vector<uint8_t>* data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  const size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

}  // namespace

int main(int argc, char** argv) {
  std::string wordsPath, voicePath, noticePath, outPath;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--words")
      wordsPath = argv[i + 1];
    else if (flag == "--voice")
      voicePath = argv[i + 1];
    else if (flag == "--notice")
      noticePath = argv[i + 1];
    else if (flag == "--out")
      outPath = argv[i + 1];
    else {
      std::fprintf(stderr, "make_speech: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (wordsPath.empty() || outPath.empty() || argc % 2 == 0) {
    std::fprintf(stderr,
                 "usage: make_speech --words words.txt [--voice voice.txt] "
                 "[--notice notice.txt] --out zorb.rsc\n");
    return 2;
  }
  if (voicePath.empty())
    voicePath = (std::filesystem::path(wordsPath).parent_path() / "voice.txt").string();

  std::map<std::string, std::string> voice = {{"voice", "en-us+klatt4"},
                                              {"speed", "115"},
                                              {"pitch", "50"},
                                              {"timeconstant", "211"},
                                              {"silencedb", "-55"}};
  {
    std::ifstream in(voicePath);
    std::string line;
    while (std::getline(in, line)) {
      line = Trim(line);
      if (line.empty() || line[0] == '#') continue;
      const size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      voice[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
    }
  }
  const int timeConstant = std::atoi(voice["timeconstant"].c_str());
  if (timeConstant < 1 || timeConstant > 255) {
    std::fprintf(stderr, "make_speech: bad timeconstant %s\n", voice["timeconstant"].c_str());
    return 1;
  }
  const int rate = 1000000 / (256 - timeConstant);

  std::vector<Word> words;
  {
    std::ifstream in(wordsPath);
    if (!in) {
      std::fprintf(stderr, "make_speech: cannot read %s\n", wordsPath.c_str());
      return 1;
    }
    std::string line;
    while (std::getline(in, line)) {
      line = Trim(line);
      if (line.empty() || line[0] == '#') continue;
      std::istringstream fields(line);
      Word w;
      fields >> w.element;
      std::getline(fields, w.text);
      w.text = Trim(w.text);
      if (w.text.empty()) {
        std::fprintf(stderr, "make_speech: no text for %s\n", w.element.c_str());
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
  for (size_t i = 0; i < words.size() && ok; ++i) {
    const std::string wav = dir + "/word.wav";
    const std::string raw = dir + "/word.raw";
    const std::string silence = voice["silencedb"] + "d";
    // Normalise, trim the silence at both ends, and fade a few milliseconds in and out so
    // that words played back to back join without clicks.
    ok = Run({"espeak-ng", "-v", voice["voice"], "-s", voice["speed"], "-p", voice["pitch"], "-w",
              wav, "--", words[i].text}) &&
         Run({"sox",
              "-D",
              wav,
              "-r",
              std::to_string(rate),
              "-c",
              "1",
              "-e",
              "unsigned-integer",
              "-b",
              "8",
              "-t",
              "raw",
              raw,
              "norm",
              "-1",
              "silence",
              "1",
              "0.005",
              silence,
              "reverse",
              "silence",
              "1",
              "0.005",
              silence,
              "fade",
              "t",
              "0.010",
              "reverse",
              "fade",
              "t",
              "0.004"});
    std::vector<uint8_t> samples;
    if (ok && (!ReadFile(raw, &samples) || samples.empty())) ok = false;
    if (!ok) {
      std::fprintf(stderr, "make_speech: recording '%s' failed\n", words[i].text.c_str());
      break;
    }
    elements.push_back({words[i].element + ".VOC", tools::MakeVoc(samples, timeConstant)});
  }
  std::filesystem::remove_all(dir);
  if (!ok) return 1;

  if (!noticePath.empty()) {
    tools::ResourceElement notice{"ZORB_SW", {}};
    if (!ReadFile(noticePath, &notice.data)) {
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
