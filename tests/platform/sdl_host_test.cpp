// The SDL host on SDL's dummy video and audio drivers: SDL events pushed in, what the program
// reads coming out. (A real window is tested by the scripts in tests/e2e.)
#include "platform/sdl_host.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/quit.h"
#include "platform/screenshot.h"

namespace {

void PushKey(SDL_Keycode sym, uint16_t mod = KMOD_NONE, uint8_t repeat = 0,
             Uint32 type = SDL_KEYDOWN) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  event.key.keysym.mod = mod;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PushText(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::snprintf(event.text.text, sizeof event.text.text, "%s", text);
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// `which` SDL_TOUCH_MOUSEID: a finger's lift, as SDL reports it to a program that reads mice.
void PushRelease(uint8_t button, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONUP;
  event.button.which = which;
  event.button.button = button;
  event.button.state = SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

std::vector<int> ReadAllKeys(host::Host& h) {
  std::vector<int> codes;
  while (h.KeyPending()) codes.push_back(h.ReadKey());
  return codes;
}

class SdlHostTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "sdl_host_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    if (chdir("/") == 0 && !dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  // Window coordinates of the middle of screen pixel (x, y) in the host's window.
  static void WindowPoint(const host::SdlHost& host, int x, int y, int* wx, int* wy) {
    int w = 0, h = 0;
    SDL_GetWindowSize(host.Window(), &w, &h);
    host::ScreenToWindow(host::LetterboxViewport(w, h), x, y, wx, wy);
  }

  std::string dir_;
};

TEST_F(SdlHostTest, OpensOnTheDummyDrivers) {
  host::SdlHost h;
  ASSERT_TRUE(h.Ok()) << h.Error();
  EXPECT_TRUE(h.HasEgaMode());
  EXPECT_TRUE(h.HasMouse());
  EXPECT_TRUE(h.AudioAvailable());
  EXPECT_EQ(h.AudioRate(), 44100);
  EXPECT_FALSE(h.KeyPending());
  SDL_Window* window = h.Window();
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Brovik");
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE, 0u);
  int w = 0, h2 = 0;
  SDL_GetWindowSize(window, &w, &h2);
  EXPECT_EQ(w % 640, 0);
  EXPECT_EQ(w * 3, h2 * 4);
}

// A key and the text SDL reports for it, as a real keyboard sends them.
void PushTyped(SDL_Keycode sym, uint16_t mod, const char* text) {
  PushKey(sym, mod);
  PushText(text);
}

TEST_F(SdlHostTest, EachKeyPressGivesItsCodesOnceInOrder) {
  host::SdlHost h;
  ASSERT_TRUE(h.Ok()) << h.Error();
  PushTyped(SDLK_a, KMOD_NONE, "a");
  PushKey(SDLK_a, KMOD_NONE, 0, SDL_KEYUP);
  PushKey(SDLK_F1);
  PushTyped(SDLK_1, KMOD_LSHIFT, "!");
  PushKey(SDLK_DOWN);
  PushKey(SDLK_DOWN, KMOD_NONE, 1);  // held down: key repeat counts as presses
  PushKey(SDLK_LSHIFT, KMOD_LSHIFT);
  PushKey(SDLK_RETURN);
  // Keys read from their key event whose text is dropped: the keypad, Space, Alt+letter.
  PushTyped(SDLK_KP_5, KMOD_NUM, "5");
  PushTyped(SDLK_SPACE, KMOD_NONE, " ");
  PushTyped(SDLK_q, KMOD_LALT, "q");
  // A French keyboard: the key "2/é" gives é (no glyph: nothing) and, shifted, 2; the key
  // where a US keyboard has Q types a.
  PushTyped(0xE9, KMOD_NONE, "\xc3\xa9");
  PushTyped(0xE9, KMOD_LSHIFT, "2");
  PushTyped(SDLK_a, KMOD_NONE, "a");
  // A German keyboard: Y and Z change places, Shift+7 is "/".
  PushTyped(SDLK_y, KMOD_LSHIFT, "Y");
  PushTyped(SDLK_z, KMOD_NONE, "z");
  PushTyped(SDLK_7, KMOD_LSHIFT, "/");
  EXPECT_EQ(ReadAllKeys(h), (std::vector<int>{97, 0, 59, 33, 0, 80, 0, 80, 13, '5', ' ', 0, 16, '2',
                                              'a', 'Y', 'z', '/'}));
}

TEST_F(SdlHostTest, KeyBufferHoldsFifteenPressesLikeTheBios) {
  host::SdlHost h;
  ASSERT_TRUE(h.Ok()) << h.Error();
  for (int i = 0; i < 20; ++i) {
    const char text[2] = {static_cast<char>('a' + i), '\0'};
    PushTyped(SDLK_a + i, KMOD_NONE, text);
  }
  std::vector<int> want;
  for (int i = 0; i < 15; ++i) want.push_back('a' + i);
  EXPECT_EQ(ReadAllKeys(h), want);
}

TEST_F(SdlHostTest, PrintScreenAndAltEnterAreTheHostsOwn) {
  host::SdlHost h;
  ASSERT_TRUE(h.Ok()) << h.Error();
  std::vector<uint8_t> pixels(host::kScreenWidth * host::kScreenHeight);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % 13);
  host::Rgb palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = {uint8_t(i * 16), uint8_t(i * 8), uint8_t(255 - i)};
  uint64_t version = 7;
  h.SetFrame({pixels.data(), palette, &version});
  h.SetCursorVisible(true);
  PushKey(SDLK_PRINTSCREEN);
  PushKey(SDLK_RETURN, KMOD_LALT);
  PushKey(SDLK_RETURN, KMOD_LALT);
  PushKey(SDLK_PRINTSCREEN);
  EXPECT_EQ(ReadAllKeys(h), std::vector<int>{});
  EXPECT_EQ(access("brovik-0001.png", F_OK), 0);
  EXPECT_EQ(access("brovik-0002.png", F_OK), 0);
  EXPECT_NE(access("brovik-0001.png.tmp", F_OK), 0);
  // Byte for byte what the PNG writer makes of the frame: the visible cursor is not in it.
  std::string error;
  ASSERT_TRUE(host::WriteIndexedPng("direct.png", pixels.data(), host::kScreenWidth,
                                    host::kScreenHeight, palette, &error));
  auto slurp = [](const char* path) {
    std::string bytes;
    if (FILE* f = std::fopen(path, "rb")) {
      char buffer[4096];
      size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
      std::fclose(f);
    }
    return bytes;
  };
  EXPECT_EQ(slurp("brovik-0001.png"), slurp("direct.png"));
}

TEST_F(SdlHostTest, MouseReleasesAreCountedPerButtonAndClearedWhenRead) {
  host::SdlHost h;
  ASSERT_TRUE(h.Ok()) << h.Error();
  int wx = 0, wy = 0;
  WindowPoint(h, 10, 20, &wx, &wy);
  PushRelease(SDL_BUTTON_LEFT, wx, wy);
  WindowPoint(h, 639, 349, &wx, &wy);
  PushRelease(SDL_BUTTON_LEFT, wx, wy);
  WindowPoint(h, 320, 175, &wx, &wy);
  PushRelease(SDL_BUTTON_RIGHT, wx, wy);
  PushRelease(SDL_BUTTON_MIDDLE, wx, wy);
  h.WaitForEvent();  // returns at once: releases are pending
  const host::MouseRelease left = h.QueryRelease(host::MouseButton::kLeft);
  EXPECT_EQ(left.count, 2);
  EXPECT_EQ(left.x, 639);
  EXPECT_EQ(left.y, 349);
  EXPECT_EQ(h.QueryRelease(host::MouseButton::kLeft).count, 0);
  const host::MouseRelease right = h.QueryRelease(host::MouseButton::kRight);
  EXPECT_EQ(right.count, 1);
  EXPECT_EQ(right.x, 320);
  EXPECT_EQ(right.y, 175);
  EXPECT_EQ(h.QueryRelease(host::MouseButton::kRight).count, 0);
  EXPECT_FALSE(h.KeyPending());
}

TEST_F(SdlHostTest, TimedWaitEndsWhenInputArrivesButNotForInputAlreadyThere) {
  host::SdlHost h;
  ASSERT_TRUE(h.Ok()) << h.Error();
  PushTyped(SDLK_x, KMOD_NONE, "x");
  uint32_t start = h.NowMs();
  h.WaitUntil(start + 60000);
  EXPECT_LT(h.NowMs() - start, 30000u);
  ASSERT_TRUE(h.KeyPending());
  // The key is still pending: a wait sleeps to its deadline instead of returning at once.
  start = h.NowMs();
  h.WaitUntil(start + 50);
  EXPECT_GE(h.NowMs() - start, 50u);
  EXPECT_EQ(h.ReadKey(), 'x');
}

int pumpCalls = 0;
bool PumpThreeTimes() { return ++pumpCalls < 3; }

TEST_F(SdlHostTest, AudioPumpIsCalledDuringWaitsUntilItDeclines) {
  host::SdlHost h;
  ASSERT_TRUE(h.Ok()) << h.Error();
  pumpCalls = 0;
  h.SetAudioPump(&PumpThreeTimes);
  // Waits of 200 ms, each calling it every few ms, until it has declined: on a busy machine one
  // sleep of a few ms may outlast a whole wait.
  const uint32_t start = h.NowMs();
  while (pumpCalls < 3 && h.NowMs() - start < 30000) h.WaitUntil(h.NowMs() + 200);
  EXPECT_EQ(pumpCalls, 3);
  h.WaitUntil(h.NowMs() + 50);
  EXPECT_EQ(pumpCalls, 3);
}

TEST_F(SdlHostTest, StreamPositionCountsPlayedSamplesAndSilence) {
  host::SdlHost h;
  ASSERT_TRUE(h.Ok()) << h.Error();
  const uint64_t before = h.StreamPosition();
  std::vector<int16_t> samples(44100, 1000);
  h.QueueAudio(samples.data(), samples.size());
  EXPECT_LE(h.QueuedSamples(), samples.size());
  EXPECT_GT(h.QueuedSamples(), 0u);
  uint64_t last = h.StreamPosition();
  EXPECT_GE(last, before);
  const uint32_t start = h.NowMs();
  while (h.NowMs() - start < 300) {
    h.WaitUntil(h.NowMs() + 20);
    const uint64_t now = h.StreamPosition();
    EXPECT_GE(now, last);
    last = now;
  }
  EXPECT_GT(last, before);
  h.ClearAudio();
  EXPECT_EQ(h.QueuedSamples(), 0u);
  EXPECT_GE(h.StreamPosition(), last);
  // With the queue empty the device plays silence, and the position moves on with the clock.
  const uint64_t cleared = h.StreamPosition();
  h.WaitUntil(h.NowMs() + 100);
  EXPECT_GE(h.StreamPosition(), cleared + 4410);
}

// Waits, up to 5 s, until the device has taken everything queued.
bool Drains(host::SdlHost& h) {
  const uint32_t start = h.NowMs();
  while (h.QueuedSamples() > 0) {
    if (h.NowMs() - start > 5000) return false;
    h.WaitUntil(h.NowMs() + 20);
  }
  return true;
}

TEST_F(SdlHostTest, TheDeviceTakesSoundQueuedAfterItRested) {
  host::SdlHost h;
  ASSERT_TRUE(h.Ok()) << h.Error();
  std::vector<int16_t> samples(4410, 1000);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    h.QueueAudio(samples.data(), samples.size());
    EXPECT_TRUE(Drains(h));
    // Long enough for the device to rest with its queue empty.
    h.WaitUntil(h.NowMs() + 300);
  }
}

// Where the program reads a key and nothing else ("Press the Space Bar..."), a tap is a Space: a
// tablet has no keys. A mouse click there is not; where clicks are read, a tap stays a click.
TEST_F(SdlHostTest, ATapIsASpaceWhereOnlyAKeyIsRead) {
  host::SdlHost h;
  ASSERT_TRUE(h.Ok()) << h.Error();
  int wx = 0, wy = 0;
  WindowPoint(h, 320, 175, &wx, &wy);
  PushRelease(SDL_BUTTON_LEFT, wx, wy);
  std::thread later([] {
    SDL_Delay(200);
    PushTyped(SDLK_x, KMOD_NONE, "x");
  });
  EXPECT_EQ(h.ReadKey(), 'x');
  later.join();
  EXPECT_EQ(h.QueryRelease(host::MouseButton::kLeft).count, 1);

  // A key a second later, so that a host that drops the tap does not wait for ever.
  PushRelease(SDL_BUTTON_LEFT, wx, wy, SDL_TOUCH_MOUSEID);
  std::thread fallback([] {
    SDL_Delay(1000);
    PushTyped(SDLK_z, KMOD_NONE, "z");
  });
  EXPECT_EQ(h.ReadKey(), ' ');
  fallback.join();
  EXPECT_EQ(ReadAllKeys(h), std::vector<int>{'z'});
  h.QueryRelease(host::MouseButton::kLeft);

  PushRelease(SDL_BUTTON_LEFT, wx, wy, SDL_TOUCH_MOUSEID);
  h.WaitForEvent();
  EXPECT_FALSE(h.KeyPending());
  const host::MouseRelease tap = h.QueryRelease(host::MouseButton::kLeft);
  EXPECT_EQ(tap.count, 1);
  EXPECT_EQ(tap.x, 320);
  EXPECT_EQ(tap.y, 175);
}

void SayQuitting() { std::fputs("saver ran\n", stderr); }

TEST_F(SdlHostTest, QuitEventRunsTheSaversAndExitsWithZero) {
  EXPECT_EXIT(
      {
        host::SdlHost h;
        if (!h.Ok()) std::abort();
        quit::AddSaver(&SayQuitting);
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
        h.ReadKey();  // a blocking read ends in the quit
        std::abort();
      },
      testing::ExitedWithCode(0), "saver ran");
}

}  // namespace
