// Driving the whole program on the real SDL host from a second thread, for the benchmarks that
// time it: SDL key events pushed in, each followed until the program waits for input again,
// and a private copy of the data folder to work in.
#pragma once

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

namespace bench_driver {

using Clock = std::chrono::steady_clock;

// A key press as SDL reports it: the key, and for a printable key the character the keyboard
// layout makes of it, which is what the host reads for ordinary characters.
inline void PushKey(SDL_Keycode sym) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  SDL_PushEvent(&event);
  if (sym > ' ' && sym < 127) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.text[0] = static_cast<char>(sym);
    SDL_PushEvent(&text);
  }
}

// Waits until `waiting` is set (by the host, when the program waits for input); false after
// `limit`.
inline bool AwaitWaiting(const std::atomic<bool>& waiting, std::chrono::seconds limit) {
  const auto end = Clock::now() + limit;
  while (!waiting.load()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Sends a key and waits until the program has dealt with it and waits for the next.
inline bool KeyAndSettle(SDL_Keycode sym, std::atomic<bool>& waiting,
                         std::chrono::seconds limit = std::chrono::seconds(30)) {
  waiting.store(false);
  PushKey(sym);
  if (!AwaitWaiting(waiting, limit)) return false;
  // The host may wait more than once for one key: let it come to rest.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return true;
}

// The program writes its settings and index beside its data: it works in a copy, made in the
// system's temporary folder, entered, and removed again at the end.
class DataFolderCopy {
 public:
  explicit DataFolderCopy(const char* data) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "brovik_bench_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    std::error_code ec;
    fs::copy(data, folder_, fs::copy_options::recursive, ec);
    fs::remove(folder_ / "zorb.cfg", ec);
    fs::current_path(folder_, ec);
  }
  ~DataFolderCopy() {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(folder_, ec);
  }
  DataFolderCopy(const DataFolderCopy&) = delete;
  DataFolderCopy& operator=(const DataFolderCopy&) = delete;
  bool Ok() const { return !folder_.empty(); }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace bench_driver
