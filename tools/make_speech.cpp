// Records the speech words with a speech synthesiser (flite, festival, espeak-ng, pico or
// RHVoice) and shapes them into the VOC elements of the sound resource file: each word said inside
// a carrier phrase and cut out of it, keeping its own edges and a short quiet tail, all at one
// speech level.
//
//   make_speech --words words.txt [--voice voice.txt] [--notice notice.txt] [--report]
//               --out zorb.rsc
//
// words.txt: one word a line, "ELEMENT spoken text" (the element is stored as ELEMENT.VOC),
// optionally followed by "| skipms=N silencedb=D"; voice.txt (default: voice.txt beside words.txt):
// key=value lines engine, voice, carrier, pausems, timeconstant, silencedb, leadms, tailms, fadems,
// leveldb, and the engine's own: stretch for flite and festival, speed, pitch, amplitude and
// wordgap for espeak-ng, speed and pitch (per cent) for pico, rate, pitch and volume (per cent)
// for rhvoice (RHVoice-test, its voice a profile such as Leticia-F123); all required. festival may
// also take endfadems: the phrase's sound after its last phone fades out over that many ms and is
// then silent (a voice whose recorded pause holds a breath). A notice text becomes the element
// ZORB_SW.
// --report prints each word's length, edges, gain and peak.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/resource_writer.h"
#include "common/speech_shaping.h"
#include "formats/latin1_text.h"

extern char** environ;

namespace {

// Runs a program with its arguments (no shell involved), its standard output into `output`
// when one is given; true when it exited with 0.
bool Run(const std::vector<std::string>& args, const std::string& output = "") {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!output.empty())
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::fprintf(stderr, "make_speech: cannot run %s\n", argv[0]);
    return false;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

using Settings = std::map<std::string, std::string>;

// What each synthesiser needs besides the settings of every engine.
const std::map<std::string, std::vector<const char*>> kEngineKeys = {
    {"flite", {"stretch"}},
    {"festival", {"stretch"}},
    {"espeak-ng", {"speed", "pitch", "amplitude", "wordgap"}},
    {"pico", {"speed", "pitch"}},
    {"rhvoice", {"rate", "pitch", "volume"}},
};

// festival Scheme run after each utterance's synthesis: the wave after the end of the last phone
// that is not a pause fades out linearly over `ms` and is silent from there. suopuhe's voices end
// every utterance in a pause of 200 ms, which the mv voice fills with breath noise.
std::string FestivalEndFade(double ms) {
  return "(set! after_synth_hooks (append (if (consp after_synth_hooks) after_synth_hooks"
         " (if after_synth_hooks (list after_synth_hooks) nil)) (list (lambda (utt)"
         " (let ((w (utt.wave utt)) (seg (utt.relation.last utt 'Segment)) (rate 0) (n 0)"
         " (from 0) (fade 0) (i 0))"
         " (set! rate (cadr (assoc 'sample_rate (wave.info w))))"
         " (set! n (cadr (assoc 'num_samples (wave.info w))))"
         " (set! fade (* " +
         std::to_string(ms) +
         " 0.001 rate))"
         " (while (and seg (member_string (item.name seg) '(\"#\" \"pau\")))"
         " (set! seg (item.prev seg)))"
         " (if seg (begin (set! from (* (item.feat seg \"end\") rate)) (set! i from)"
         " (while (< i n) (wave.set w i 0 (if (< i (+ from fade))"
         " (* (wave.get w i 0) (- 1 (/ (- i from) fade))) 0)) (set! i (+ i 1)))))"
         " utt)))))";
}

// The command that says `text` into `wav`. The pace is the voice's own duration control, never a
// stretch of the samples: flite's duration_stretch; festival's Duration_Stretch, and for its HTS
// voices, which leave that alone, the engine's speed rate, its inverse. festival reads the text
// from `textFile`. espeak-ng pauses after every word by itself (-g); the others pause where the
// text has punctuation. pico's voice is its language (de-DE), its pace and pitch percentages in its
// own markup. RHVoice-test reads the text from `textFile`; its rate, pitch and volume are per cent
// of the voice's own (a rate below 100 is slower).
std::vector<std::string> SynthesisCommand(Settings& voice, const std::string& text,
                                          const std::string& wav, const std::string& textFile) {
  const std::string& engine = voice["engine"];
  if (engine == "flite")
    return {"flite", "-voice", voice["voice"], "--setf", "duration_stretch=" + voice["stretch"],
            "-t",    text,     "-o",           wav};
  if (engine == "festival") {
    // festival reads bytes: its Finnish voices' lexicon and letter rules are Latin-1, and a
    // UTF-8 ä would be spelt out as two unknown letters.
    std::ofstream(textFile) << formats::Utf8ToLatin1(text) << "\n";
    std::vector<std::string> command = {
        "text2wave",
        "-o",
        wav,
        "-eval",
        "(voice_" + voice["voice"] + ")",
        "-eval",
        "(Parameter.set 'Duration_Stretch " + voice["stretch"] + ")",
        "-eval",
        "(defvar hts_engine_params nil)",
        "-eval",
        "(set! hts_engine_params (append hts_engine_params (list (list \"-r\" (/ 1.0 " +
            voice["stretch"] + ")))))"};
    if (!voice["endfadems"].empty())
      command.insert(command.end(),
                     {"-eval", FestivalEndFade(std::atof(voice["endfadems"].c_str()))});
    command.push_back(textFile);
    return command;
  }
  if (engine == "rhvoice") {
    std::ofstream(textFile) << text << "\n";
    return {"RHVoice-test", "-p", voice["voice"],  "-r", voice["rate"], "-t",
            voice["pitch"], "-v", voice["volume"], "-o", wav,           "-i",
            textFile};
  }
  if (engine == "pico")
    return {"pico2wave",
            "-l",
            voice["voice"],
            "-w",
            wav,
            "<pitch level=\"" + voice["pitch"] + "\"><speed level=\"" + voice["speed"] + "\">" +
                text + "</speed></pitch>"};
  return {"espeak-ng",
          "-v",
          voice["voice"],
          "-s",
          voice["speed"],
          "-p",
          voice["pitch"],
          "-a",
          voice["amplitude"],
          "-g",
          voice["wordgap"],
          "-w",
          wav,
          "--",
          text};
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
  Settings voice;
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
  const auto engine = kEngineKeys.find(voice["engine"]);
  if (engine == kEngineKeys.end()) {
    std::fprintf(stderr,
                 "make_speech: %s: engine must be flite, festival, espeak-ng, pico or rhvoice\n",
                 voicePath.c_str());
    return 1;
  }
  std::vector<const char*> keys = {"voice",  "carrier", "pausems", "timeconstant", "silencedb",
                                   "leadms", "tailms",  "fadems",  "leveldb"};
  keys.insert(keys.end(), engine->second.begin(), engine->second.end());
  for (const char* key : keys) {
    if (voice[key].empty()) {
      std::fprintf(stderr, "make_speech: %s sets no %s\n", voicePath.c_str(), key);
      return 1;
    }
  }
  if (!voice["endfadems"].empty() && !(std::atof(voice["endfadems"].c_str()) > 0)) {
    std::fprintf(stderr, "make_speech: bad endfadems %s\n", voice["endfadems"].c_str());
    return 1;
  }
  if (!voice["stretch"].empty() && !(std::atof(voice["stretch"].c_str()) > 0)) {
    std::fprintf(stderr, "make_speech: bad stretch %s\n", voice["stretch"].c_str());
    return 1;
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
  // flite says an unknown voice's text with its default voice and reports nothing.
  if (voice["engine"] == "flite") {
    const std::string list = dir + "/voices.txt";
    std::vector<uint8_t> text;
    ok = Run({"flite", "-lv"}, list) && tools::ReadWholeFile(list, &text);
    std::istringstream voices(std::string(text.begin(), text.end()));
    bool known = false;
    for (std::string name; voices >> name;) known = known || name == voice["voice"];
    if (ok && !known) {
      std::fprintf(stderr, "make_speech: flite has no voice %s\n", voice["voice"].c_str());
      ok = false;
    }
  }
  if (report) std::printf("word        ms  onset ms  sound ms  gain dB  peak dB\n");
  for (size_t i = 0; i < words.size() && ok; ++i) {
    const std::string wav = dir + "/word.wav";
    const std::string raw = dir + "/word.f32";
    tools::CarrierPhrase phrase;
    std::string error = "synthesis failed";
    ok = tools::MakeCarrierPhrase(voice["carrier"], words[i].text, &phrase, &error);
    // The phrase has a pause after every word, so the word can be cut out by its quiet. sox
    // only changes the rate here, into floating point so nothing is dithered; the shaping is
    // ours.
    // text2wave exits with 0 even when its Scheme fails: no file of an earlier word may stand
    // in for the one it did not write.
    std::filesystem::remove(wav);
    ok = ok && Run(SynthesisCommand(voice, phrase.text, wav, dir + "/phrase.txt")) &&
         Run({"sox", "-D", wav, "-r", std::to_string(shape.rate), "-c", "1", "-e", "floating-point",
              "-b", "32", "-t", "raw", raw});
    std::vector<uint8_t> bytes;
    if (ok && !tools::ReadWholeFile(raw, &bytes)) ok = false;
    std::vector<float> samples(bytes.size() / sizeof(float));
    if (ok) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    tools::SpeechShape wordShape = shape;
    if (words[i].silenceDb != 0) wordShape.silenceDb = words[i].silenceDb;
    std::vector<float> word;
    if (ok)
      ok = tools::CutWord(samples, shape.rate, wordShape.silenceDb, pauseMs, phrase,
                          words[i].skipMs, &word, &error);
    tools::ShapedWord shaped;
    if (ok) ok = tools::ShapeWord(word, wordShape, &shaped, &error);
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
