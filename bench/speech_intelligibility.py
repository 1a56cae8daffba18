#!/usr/bin/python3
"""How well an independent recognizer understands the program's speech.

Reads the recordings of a built zorb.rsc and lets pocketsphinx (US English model, a grammar of
the speech words) recognise
  1. every word alone;
  2. random numbers of 1 to 13 digits, their words joined sample to sample with no gap, as the
     program plays them;
  3. the same numbers said in one go by the voice of assets/speech/voice.txt (its engine, voice
     and stretch), brought to the same 8-bit 22,222 Hz format: the reference;
  4. the same in one go by espeak-ng's en-us+klatt4 at 120 words a minute, pitch 45, the voice
     the words were recorded with before: the baseline.
It prints the word error rate and the numbers recognised completely right for 2 to 4.

  bench/speech_intelligibility.py build/<dir>/data/zorb.rsc [--count 80] [--seed 1]
                                  [--speech DIR] [--reference voice,espeak]
                                  [--language pt-BR [--dictionary [FILE]]]
  bench/speech_intelligibility.py build/<dir>/data/zorb.rsc --render DIR 12 13 30 ...

--language CODE (de, es, fi, pt-BR: every language whose folder has a bench.txt) hears a
language's units instead (zorbde.rsc, zorbes.rsc,
zorbfi.rsc, zorbptbr.rsc, recorded from languages/<code>/words.txt): the recognizer is still the
US English model, its dictionary made from espeak-ng's phonemes of each unit mapped to English
phones (a table below, with the language's own in languages/<code>/bench.txt), so figures
compare voices within one language, never across languages.
--dictionary (languages/pt-BR/phones.txt, or a FILE) takes the units' phones from a hand-written dictionary
instead (one or more pronunciations a unit), so that no voice is heard through its own
phonemizer's transcription. A number's units come from ICU's spell-out (python3-icu) split into
the units of words.txt (by their written form where words.txt spells one for the voice: pt-BR's
"e" said "i"); the one-go references are English only.

--render writes each given number, joined the program's way, to DIR/<number>.wav instead.
--speech takes the reference voice from DIR/voice.txt instead of assets/speech/voice.txt, to try
a voice with a zorb.rsc made by `make_speech --words DIR/words.txt --out DIR/zorb.rsc`.
--reference names the one-go references to run (default both; "none" for the joined numbers
only).
Needs pocketsphinx and pocketsphinx-en-us (`scripts/bootstrap --bench`), the voice's engine
(flite, festival or espeak-ng), espeak-ng, sox, and for the other languages python3-icu.
"""

import argparse
import array
import concurrent.futures
import importlib.util
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPEECH_DIR = os.path.join(ROOT, "assets", "speech")
MODEL_DIR = "/usr/share/pocketsphinx/model/en-us"
RECOGNIZER = "pocketsphinx_continuous"

# The speech word table: index -> element name (element NAME.VOC).
SPEECH_WORDS = (["oh"] + [str(n) for n in range(1, 20)] + [str(10 * t) for t in range(2, 10)] +
                ["hundred", "thousand", "million", "billion", "trillion"])
# What each element says, as the recognizer's dictionary spells it. words.txt may spell a word
# differently for the voice; the recognizer is still asked for the English word.
ENGLISH = (["oh", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
            "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
            "eighteen", "nineteen", "twenty", "thirty", "forty", "fifty", "sixty", "seventy",
            "eighty", "ninety", "hundred", "thousand", "million", "billion", "trillion"])
HUNDRED = 28
SCALES = (32, 31, 30, 29, 28)  # trillions .. ones; 28 adds no scale word
PAD_SECONDS = 0.5  # quiet before and after every sample the recognizer hears
# The espeak-ng voice the words were recorded with before, said in one go: the baseline.
ESPEAK_BASELINE = {"engine": "espeak-ng", "voice": "en-us+klatt4", "speed": "120", "pitch": "45",
                   "amplitude": "100", "wordgap": "0"}


def group_speech(group, scale):
    """Speech word indices of one three-digit group (blank or zero groups give none)."""
    digits = group.strip()
    v = int(digits) if digits else 0
    if v == 0:
        return []
    group = group.rjust(3)
    out = []
    if v > 99:
        h = int(group[0])
        out += [h, HUNDRED]
        v -= 100 * h
    if v > 19:
        t = int(group[1])
        out.append(18 + t)
        v -= 10 * t
    if v > 0:
        out.append(v)
    if scale > 28:
        out.append(scale)
    return out


def number_speech(n):
    """Speech word indices the program plays for n (1 to 13 digits), group after group."""
    register = str(n).rjust(13)
    groups = [register[0], register[1:4], register[4:7], register[7:10], register[10:13]]
    out = []
    for group, scale in zip(groups, SCALES):
        out += group_speech(group, scale)
    return out


# espeak-ng's IPA for German, Spanish and Finnish, mapped to the phones of the US English model:
# the nearest English sound, or two for a sound English lacks (ü as "y oo"). Longest symbols
# first.
IPA_TO_CMU = {
    "aɪ": "AY", "aʊ": "AW", "ɔø": "OY", "ɔʏ": "OY", "eɪ": "EY", "ei": "EY", "oɪ": "OY",
    "ts": "T S", "tʃ": "CH", "dʒ": "JH",
    "a": "AA", "ɑ": "AA", "ɐ": "AH", "ə": "AH", "ɜ": "AH", "ʌ": "AH", "æ": "AE",
    "e": "EY", "ɛ": "EH", "i": "IY", "ɪ": "IH", "o": "OW", "ɔ": "AO", "u": "UW", "ʊ": "UH",
    "y": "Y UW", "ʏ": "Y UH", "ø": "ER", "œ": "ER",
    "b": "B", "β": "B", "d": "D", "ð": "DH", "f": "F", "g": "G", "ɡ": "G", "ɣ": "G", "h": "HH",
    "j": "Y", "k": "K", "l": "L", "ʎ": "Y", "m": "M", "n": "N", "ɲ": "N Y", "ŋ": "NG", "p": "P",
    "r": "R", "ɾ": "R", "ʁ": "R", "s": "S", "ʃ": "SH", "t": "T", "θ": "TH", "v": "V", "w": "W",
    "x": "HH", "ç": "SH", "z": "Z", "ʒ": "ZH",
}
IPA_IGNORED = set("ˈˌːˑ‿ʔ-_ \u0361\u032f\u0329")
LANGUAGES_DIR = os.path.join(ROOT, "languages")


class BenchLanguage:
    """How the bench hears a language's units, from languages/<code>/bench.txt (key=value):
    espeak      the espeak-ng voice whose phonemes give each unit's phones;
    lengthdoubles=yes  a long sound is its phone said twice: Finnish tells words apart by length
                alone (sata, sataa), where German and Spanish ignore the mark;
    ipa.<symbol>  English phones for an espeak-ng symbol of this language, over the table above;
    drop        symbols left out of espeak-ng's phonemes (U+0303, the nasal mark, which has no
                English phone);
    written.<ELEMENT>  the written form of a unit that words.txt spells for the voice (pt-BR's
                "e" said "i"), which ICU's spell-out is split into;
    phones      a hand-written dictionary in the folder, which --dictionary takes by default."""

    def __init__(self, code):
        self.code = code
        self.folder = os.path.join(LANGUAGES_DIR, code)
        self.espeak, self.length_doubles, self.phones = code, False, None
        self.ipa, self.dropped, self.written = {}, "", {}
        path = os.path.join(self.folder, "bench.txt")
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
                key, sep, value = line.partition("=")
                key, value = key.strip(), value.strip()
                if not sep:
                    sys.exit("%s:%d: not key=value" % (path, number))
                if key == "espeak":
                    self.espeak = value
                elif key == "lengthdoubles":
                    self.length_doubles = value == "yes"
                elif key.startswith("ipa."):
                    self.ipa[key[4:]] = value
                elif key == "drop":
                    self.dropped += "".join(chr(int(c[2:], 16)) for c in value.split())
                elif key.startswith("written."):
                    self.written[key[8:]] = value
                elif key == "phones":
                    self.phones = os.path.join(self.folder, value)
                else:
                    sys.exit("%s:%d: unknown key %s" % (path, number, key))


def bench_languages():
    """en and every language whose folder says how the bench hears it."""
    return ["en"] + sorted(c for c in os.listdir(LANGUAGES_DIR)
                           if os.path.isfile(os.path.join(LANGUAGES_DIR, c, "bench.txt")))


def ipa_to_cmu(ipa, language=None):
    """English phones for espeak-ng's IPA of one unit (`language` a BenchLanguage, or None)."""
    table = dict(IPA_TO_CMU, **(language.ipa if language else {}))
    ipa = "".join(c for c in ipa if c not in (language.dropped if language else ""))
    length_doubles = bool(language and language.length_doubles)
    phones, i = [], 0
    while i < len(ipa):
        if ipa[i] == "ː" and length_doubles and phones:
            phones.append(phones[-1])
            i += 1
            continue
        if ipa[i] in IPA_IGNORED:
            i += 1
            continue
        for size in (2, 1):
            if ipa[i:i + size] in table:
                phones += table[ipa[i:i + size]].split()
                i += size
                break
        else:
            raise ValueError("no English phone for '%s' in %s" % (ipa[i], ipa))
    return phones


# The US English model's phones, which a hand-written dictionary may use.
CMU_PHONES = set("AA AE AH AO AW AY B CH D DH EH ER EY F G HH IH IY JH K L M N NG OW OY P R S SH "
                 "T TH UH UW V W Y Z ZH".split())


def read_phones(path, names):
    """Each unit's pronunciations from a hand-written dictionary: lines of a unit's recording
    name and its English phones, a unit given again for each other pronunciation, # comments."""
    phones = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            fields = line.split("#")[0].split()
            if not fields:
                continue
            where = "%s:%d" % (path, number)
            if fields[0] not in names:
                sys.exit("%s: %s is no unit of words.txt" % (where, fields[0]))
            unknown = [p for p in fields[1:] if p not in CMU_PHONES]
            if unknown or len(fields) < 2:
                sys.exit("%s: phones %s are not the English model's" %
                         (where, unknown or "missing"))
            phones.setdefault(fields[0], []).append(fields[1:])
    missing = [n for n in names if n not in phones]
    if missing:
        sys.exit("%s gives no phones for %s" % (path, ", ".join(missing)))
    return [phones[n] for n in names]


def espeak_phones(text, language):
    """English phones for espeak-ng's own phonemes of a unit."""
    ipa = subprocess.run(["espeak-ng", "-q", "--ipa", "-v", language.espeak, "--", text],
                         check=True, capture_output=True, text=True).stdout
    return ipa_to_cmu(ipa.strip(), language)


def read_words(path):
    """(element, text) of each line of a words.txt, the spoken text without its settings."""
    words = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("|")[0].strip()
            if line and not line.startswith("#"):
                element, text = line.split(None, 1)
                words.append((element, text))
    return words


class Units:
    """A language's speech units: element names, the recognizer's word for each (the element in
    lower case), its pronunciation, and the units a number is said with."""

    def __init__(self, language, speech_dir, phones_path=None):
        import icu  # only the benches of the other languages need ICU
        self.language = language
        settings = BenchLanguage(language)
        self.names, texts = zip(*read_words(os.path.join(speech_dir, "words.txt")))
        self.words = [n.lower() for n in self.names]
        self.texts = [settings.written.get(n, t).lower() for n, t in zip(self.names, texts)]
        self.spell = icu.RuleBasedNumberFormat(icu.URBNFRuleSetTag.SPELLOUT,
                                               icu.Locale(language.replace("-", "_")))
        # Each unit's pronunciations (one unless a hand-written dictionary gives more).
        if phones_path:
            self.phones = read_phones(phones_path, self.names)
        else:
            self.phones = [[espeak_phones(text, settings)] for text in texts]
        # Finnish case forms told apart only by an ending (sata, sataa; tuhat, tuhatta): each
        # unit's base form, the unit itself where it has none.
        self.base = [next((j for j, t in enumerate(self.texts)
                           if settings.length_doubles and text in (t + "a", t + "ta")), i)
                     for i, text in enumerate(self.texts)]
        seen = {}
        for word, variants in zip(self.words, self.phones):
            for phones in variants:
                if " ".join(phones) in seen:
                    print("warning: %s and %s sound alike to the recognizer" %
                          (seen[" ".join(phones)], word), file=sys.stderr)
                seen[" ".join(phones)] = word

    def dictionary(self):
        """pocketsphinx's dictionary: a unit's second pronunciation is word(2), and so on."""
        return "".join("%s%s %s\n" % (w, "(%d)" % (k + 1) if k else "", " ".join(p))
                       for w, variants in zip(self.words, self.phones)
                       for k, p in enumerate(variants))

    def number_speech(self, n):
        """Unit indices of ICU's spell-out of n, each written word split into units, longest
        unit first (ein·und·zwanzig, dreizehn rather than drei·zehn)."""
        said = self.spell.format(n).replace("\u00ad", "").lower()
        out = []
        for word in said.split():
            pos = 0
            while pos < len(word):
                best = max((i for i, t in enumerate(self.texts) if word.startswith(t, pos)),
                           key=lambda i: len(self.texts[i]), default=None)
                if best is None:
                    raise ValueError("'%s' of %d is no run of units" % (word, n))
                out.append(best)
                pos += len(self.texts[best])
        return out


def read_key_values(path):
    values = {}
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#") and "=" in line:
                key, value = line.split("=", 1)
                values[key.strip()] = value.strip()
    return values


def read_resource(path):
    """Element name (as stored, upper case) -> bytes."""
    with open(path, "rb") as f:
        data = f.read()
    count = int.from_bytes(data[0:2], "little")
    elements = {}
    for i in range(count):
        entry = data[2 + 25 * i:2 + 25 * (i + 1)]
        length = int.from_bytes(entry[0:4], "little")
        offset = int.from_bytes(entry[8:12], "little")
        name = entry[12:25].split(b"\0")[0].decode("ascii")
        elements[name] = data[offset:offset + length]
    return elements


def voc_samples(voc):
    """(rate, 8-bit unsigned samples) of a VOC file's sound data (blocks 1 and 2)."""
    pos = int.from_bytes(voc[20:22], "little")
    rate, samples = None, bytearray()
    while pos < len(voc) and voc[pos] != 0:
        kind = voc[pos]
        size = int.from_bytes(voc[pos + 1:pos + 4], "little")
        body = voc[pos + 4:pos + 4 + size]
        if kind == 1:
            if rate is None:
                rate = 1000000 // (256 - body[0])
            if body[1] != 0:
                raise ValueError("packed VOC data")
            samples += body[2:]
        elif kind == 2:
            samples += body
        pos += 4 + size
    if rate is None:
        raise ValueError("no sound data")
    return rate, bytes(samples)


def write_wav8(path, rate, samples, pad=PAD_SECONDS):
    quiet = bytes([128]) * int(rate * pad)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(rate)
        w.writeframes(quiet + samples + quiet)


def run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def synthesise(voice, text, wav):
    """Says text into wav as make_speech has the engine say a phrase (the pace by the voice's
    own duration control), but in one go: the one-go speech has no pause of its own."""
    engine = voice.get("engine", "espeak-ng")
    if engine == "flite":
        run(["flite", "-voice", voice["voice"], "--setf", "duration_stretch=" + voice["stretch"],
             "-t", text, "-o", wav])
    elif engine == "festival":
        text_file = wav + ".txt"
        with open(text_file, "w") as f:
            f.write(text + "\n")
        run(["text2wave", "-o", wav, "-eval", "(voice_%s)" % voice["voice"], "-eval",
             "(Parameter.set 'Duration_Stretch %s)" % voice["stretch"], "-eval",
             "(defvar hts_engine_params nil)", "-eval", "(set! hts_engine_params (append hts_engine_params (list (list \"-r\" (/ 1.0 %s)))))"
             % voice["stretch"], text_file])
        os.remove(text_file)
    else:
        run(["espeak-ng", "-v", voice["voice"], "-s", voice["speed"], "-p", voice["pitch"], "-w",
             wav, "--", text])
    if not os.path.exists(wav):  # text2wave exits with 0 even when its Scheme fails
        raise RuntimeError("%s said nothing for '%s'" % (engine, text))


class Bench:
    def __init__(self, rsc, workdir, speech_dir=SPEECH_DIR, language="en", phones=None):
        self.workdir = workdir
        self.voice = read_key_values(os.path.join(speech_dir, "voice.txt"))
        self.units = None if language == "en" else Units(language, speech_dir, phones)
        elements = read_resource(rsc)
        self.rate = None
        self.recordings = []
        for name in SPEECH_WORDS if self.units is None else self.units.names:
            key = (name + ".VOC").upper()
            if key not in elements:
                sys.exit("%s has no element %s" % (rsc, key))
            rate, samples = voc_samples(elements[key])
            if self.rate not in (None, rate):
                sys.exit("the recordings differ in sample rate")
            self.rate = rate
            self.recordings.append(samples)
        self.words = ENGLISH if self.units is None else self.units.words
        self._write_grammar()

    def number_speech(self, n):
        return number_speech(n) if self.units is None else self.units.number_speech(n)

    def _write_grammar(self):
        """A word alone is one of the 33 words; a number is any run of the 32 number words."""
        vocabulary = sorted(set(" ".join(self.words).split()))
        number_words = sorted(set(" ".join(self.words[1:]).split()))
        self.grammars = {}
        for name, rule, words in (("word", "<word>", vocabulary),
                                  ("number", "<word>+", number_words)):
            path = os.path.join(self.workdir, name + ".gram")
            with open(path, "w") as f:
                f.write("#JSGF V1.0;\ngrammar %s;\npublic <heard> = %s;\n" % (name, rule))
                f.write("<word> = %s;\n" % " | ".join(words))
            self.grammars[name] = path
        self.dict = os.path.join(self.workdir, "numbers.dict")
        with open(self.dict, "w") as out:
            if self.units is not None:
                out.write(self.units.dictionary())
                return
            with open(os.path.join(MODEL_DIR, "cmudict-en-us.dict")) as src:
                for line in src:
                    if line.split(" ", 1)[0].split("(")[0] in vocabulary:
                        out.write(line)

    def joined(self, indices):
        """The samples the program plays for a word sequence: recordings back to back."""
        return b"".join(self.recordings[i] for i in indices)

    def text(self, indices):
        return " ".join(self.words[i] for i in indices)

    def reference_wav(self, voice, text, path):
        """The voice saying text in one go, in the recordings' 8-bit format."""
        raw = path + ".said.wav"
        synthesise(voice, text, raw)
        u8 = path + ".u8"
        run(["sox", "-D", raw, "-r", str(self.rate), "-c", "1", "-e", "unsigned-integer", "-b",
             "8", "-t", "raw", u8])
        with open(u8, "rb") as f:
            write_wav8(path, self.rate, f.read())
        os.remove(raw)
        os.remove(u8)

    def recognise(self, wav8, grammar):
        """The words pocketsphinx hears in an 8-bit WAV file."""
        wav16 = wav8 + ".16k.wav"
        run(["sox", "-D", wav8, "-r", "16000", "-b", "16", "-e", "signed-integer", wav16])
        out = subprocess.run(
            [RECOGNIZER, "-infile", wav16, "-hmm", os.path.join(MODEL_DIR, "en-us"), "-jsgf",
             self.grammars[grammar], "-dict", self.dict, "-logfn", "/dev/null"],
            check=True, capture_output=True, text=True).stdout
        os.remove(wav16)
        return " ".join(line.strip() for line in out.splitlines() if line.strip()).split()


def edit_distance(ref, hyp):
    row = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        prev, row[0] = row[0], i
        for j, h in enumerate(hyp, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (r != h))
    return row[len(hyp)]


def random_numbers(count, seed):
    rng = random.Random(seed)
    numbers = []
    for _ in range(count):
        digits = rng.randint(1, 13)
        numbers.append(rng.randint(10 ** (digits - 1) if digits > 1 else 1, 10 ** digits - 1))
    return numbers


def ensure_tools():
    model = os.path.join(MODEL_DIR, "en-us", "mdef")
    if (shutil.which(RECOGNIZER) and os.path.exists(model) and shutil.which("espeak-ng") and
            importlib.util.find_spec("icu")):
        return
    print("pocketsphinx, espeak-ng or python3-icu is missing; installing the benchmark packages",
          file=sys.stderr)
    subprocess.run(["bash", os.path.join(ROOT, "scripts", "bootstrap"), "--bench"], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("rsc", help="the built zorb.rsc (zorbde.rsc, zorbes.rsc, zorbfi.rsc, "
                        "zorbptbr.rsc)")
    parser.add_argument("--language", default="en", choices=bench_languages(),
                        help="the units of which language (default en)")
    parser.add_argument("--count", type=int, default=80, help="random numbers (default 80)")
    parser.add_argument("--seed", type=int, default=1, help="seed of the numbers (default 1)")
    parser.add_argument("--jobs", type=int, default=2, help="recognizers at once (default 2)")
    parser.add_argument("--speech", metavar="DIR",
                        help="folder of voice.txt and words.txt (default assets/speech for en, "
                        "languages/<code> for the others)")
    parser.add_argument("--reference",
                        help="one-go references: voice, espeak, both (the default for en) or "
                        "none (the only one for the other languages)")
    parser.add_argument("--dictionary", metavar="FILE", nargs="?", const="",
                        help="the units' English phones from FILE, or without FILE from the "
                        "language's own (languages/pt-BR/phones.txt), instead of espeak-ng's "
                        "phonemes; not for en")
    parser.add_argument("--verbose", action="store_true", help="list every number")
    parser.add_argument("--render", metavar="DIR", help="write the given numbers as WAV files")
    parser.add_argument("numbers", nargs="*", type=int, help="numbers for --render")
    args = parser.parse_intermixed_args()
    if args.speech is None:
        args.speech = (SPEECH_DIR if args.language == "en" else
                       os.path.join(ROOT, "languages", args.language))
    if args.reference is None:
        args.reference = "both" if args.language == "en" else "none"
    if args.language != "en" and args.reference != "none":
        parser.error("the one-go references are English only")
    if args.language == "en" and args.dictionary is not None:
        parser.error("English words take their phones from the model's own dictionary")
    if args.dictionary == "":
        args.dictionary = BenchLanguage(args.language).phones
        if args.dictionary is None:
            parser.error("languages/%s/bench.txt names no phones file" % args.language)

    with tempfile.TemporaryDirectory(prefix="speech_bench.") as workdir:
        if args.language != "en":
            ensure_tools()  # the units' phonemes and the spell-out, also for --render
        if args.render:
            bench = Bench(args.rsc, workdir, args.speech, args.language, args.dictionary)
            os.makedirs(args.render, exist_ok=True)
            for n in args.numbers:
                path = os.path.join(args.render, "%d.wav" % n)
                write_wav8(path, bench.rate, bench.joined(bench.number_speech(n)), pad=0)
                print(path, bench.text(bench.number_speech(n)))
            return 0
        ensure_tools()
        bench = Bench(args.rsc, workdir, args.speech, args.language, args.dictionary)
        pool = concurrent.futures.ThreadPoolExecutor(max(1, args.jobs))

        def heard_alone(i):
            path = os.path.join(workdir, "word%d.wav" % i)
            write_wav8(path, bench.rate, bench.recordings[i])
            return bench.recognise(path, "word")

        alone = list(pool.map(heard_alone, range(len(bench.recordings))))
        wrong = [(bench.words[i], " ".join(h)) for i, h in enumerate(alone)
                 if h != [bench.words[i]]]
        print("words alone: %d of %d recognised" % (len(alone) - len(wrong), len(alone)))
        for word, heard in wrong:
            print("  %s heard as '%s'" % (word, heard))

        numbers = random_numbers(args.count, args.seed)
        if not numbers:
            return 0

        voices = {"voice": bench.voice, "espeak": ESPEAK_BASELINE}

        def heard_number(job):
            kind, n = job
            path = os.path.join(workdir, "%s%d.wav" % (kind, n))
            if kind == "joined":
                write_wav8(path, bench.rate, bench.joined(bench.number_speech(n)))
            else:
                bench.reference_wav(voices[kind], bench.text(bench.number_speech(n)), path)
            return bench.recognise(path, "number")

        said = "%s %s" % (bench.voice.get("engine", "espeak-ng"), bench.voice["voice"])
        kinds = [("joined", "recordings joined as the program plays them")]
        wanted = args.reference.replace("both", "voice,espeak").split(",")
        if "voice" in wanted:
            kinds.append(("voice", "%s in one go (reference)" % said))
        if "espeak" in wanted:
            kinds.append(("espeak", "espeak-ng klatt4 in one go (baseline)"))
        jobs = [(kind, n) for n in numbers for kind, _ in kinds]
        heard = dict(zip(jobs, pool.map(heard_number, jobs)))
        total_words = sum(len(bench.number_speech(n)) for n in numbers)
        print("%d random numbers of 1 to 13 digits (seed %d), %d words or units:" %
              (len(numbers), args.seed, total_words))
        for kind, what in kinds:
            errors = right = 0
            for n in numbers:
                ref = bench.text(bench.number_speech(n)).split()
                hyp = heard[(kind, n)]
                errors += edit_distance(ref, hyp)
                right += hyp == ref
                if args.verbose and hyp != ref:
                    print("  %s %d heard as '%s'" % (kind, n, " ".join(hyp)))
            print("  %-45s word error rate %5.1f %%, numbers right %d of %d" %
                  (what, 100.0 * errors / total_words, right, len(numbers)))
            if bench.units is not None and bench.units.base != list(range(len(bench.words))):
                # Which of a pair the number needs follows from the unit before it, so a
                # listener who knows the language is not misled by the one heard.
                base = {bench.words[i]: bench.words[j] for i, j in enumerate(bench.units.base)}
                errors = sum(edit_distance([base[w] for w in bench.text(bench.number_speech(n))
                                            .split()], [base[w] for w in heard[(kind, n)]])
                             for n in numbers)
                print("  %-45s word error rate %5.1f %%" %
                      ("  the same, each case form as its base form", 100.0 * errors / total_words))
    return 0


if __name__ == "__main__":
    sys.exit(main())
