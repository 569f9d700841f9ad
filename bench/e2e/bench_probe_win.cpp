// Watches a running kopino.exe from outside for whole_program.sh and says when something
// happened, as Unix-epoch nanoseconds (the clock of `date +%s%N`). It polls in its own process:
// starting a Wine process per look would cost ~0.2 s, more than most of what is measured.
//
//   bench_probe serve        reads commands from standard input, one a line, and answers each
//   bench_probe COMMAND...   runs one command
//
// Commands (a waiting command first answers "go" once it polls, then its result, or "timeout"):
//   now                          the time
//   wait-window CLASS MS         a top-level window of CLASS exists
//   wait-gone CLASS MS           no top-level window of CLASS exists any more
//   wait-entry PREFIX MS         the Select popup's first list line begins with PREFIX
//   wait-popup COUNT MS          the popup is visible with at least COUNT lines: "VISIBLE FRONT",
//                                FRONT the time it then became the foreground window
//   wait-hidden MS               the popup is hidden
//   front CLASS MS               brings the top-level window of CLASS to the front, until it is
//   wait-front CLASS MS          the top-level window of CLASS is in front
//   wait-clipboard PREFIX MS     the clipboard's text begins with PREFIX, read as any program
//                                reads it: the yardstick for the popup's capture
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/e2e/bench_support_win.h"

namespace {

using kopino::bench::NowNs;
using kopino::bench::Wide;

// Polling every 2 ms keeps the resolution well below the 30-50 ms a capture takes. A wait of
// seconds (a 64 MB copy) is polled every 20 ms after its first half second, so that the polls'
// messages do not compete with the work they time.
constexpr DWORD kPollMs = 2;
constexpr DWORD kSlowPollMs = 20;
constexpr long long kSlowAfterNs = 500000000LL;
// A busy Kopino (reading 64 MB from the clipboard) answers late; the poll waits for it.
constexpr UINT kSendTimeoutMs = 2000;

void Answer(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// The popup "Select" of class "KopinoWindow" and its list: the window is created at start-up,
// the list at the popup's first opening; both live, hidden, until the program ends.
struct Popup {
  HWND window = nullptr;
  HWND list = nullptr;

  bool Find() {
    if (window && IsWindow(window) && list && IsWindow(list)) return true;
    window = FindWindowW(L"KopinoWindow", L"Select");
    list = window ? FindWindowExW(window, nullptr, L"LISTBOX", nullptr) : nullptr;
    return list != nullptr;
  }

  bool Send(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) const {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(list, message, wparam, lparam, SMTO_NORMAL, kSendTimeoutMs, &answer)) {
      return false;
    }
    result = static_cast<LRESULT>(answer);
    return true;
  }

  int Count() const {
    LRESULT count = 0;
    return Send(LB_GETCOUNT, 0, 0, count) && count != LB_ERR ? static_cast<int>(count) : -1;
  }

  bool FirstLineBegins(const std::wstring& prefix) const {
    // Room for any line Kopino shows (256 characters and marks), and more: a new entry can
    // replace line 0 between asking its length and copying it, so the length asked is no bound.
    static wchar_t text[1 << 16];
    LRESULT length = 0;
    if (!Send(LB_GETTEXTLEN, 0, 0, length) || length == LB_ERR) return false;
    if (length < static_cast<LRESULT>(prefix.size()) ||
        length >= static_cast<LRESULT>(std::size(text))) {
      return false;
    }
    LRESULT copied = 0;
    if (!Send(LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text), copied) || copied == LB_ERR) {
      return false;
    }
    return std::wcsncmp(text, prefix.c_str(), prefix.size()) == 0;
  }
};

// Polls `done` until it holds or `timeout_ms` passes; answers "go" first, so that the script
// starts its clock only once the poll runs. Returns the time it held, or 0 on timeout.
template <typename Condition>
long long PollUntil(long long timeout_ms, Condition done) {
  Answer("go");
  const long long start = NowNs();
  const long long deadline = start + timeout_ms * 1000000LL;
  for (long long now = start; now < deadline; now = NowNs()) {
    if (done()) return NowNs();
    Sleep(now - start < kSlowAfterNs ? kPollMs : kSlowPollMs);
  }
  return 0;
}

// Reads the clipboard's text like any program would, and tells whether it begins with `prefix`;
// nothing while another program holds the clipboard open.
std::optional<bool> ClipboardBegins(const std::wstring& prefix) {
  if (!OpenClipboard(nullptr)) return std::nullopt;
  bool begins = false;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
      begins = std::wcsncmp(text, prefix.c_str(), prefix.size()) == 0;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return begins;
}

void AnswerTime(long long ns) {
  Answer(ns ? std::to_string(ns) : "timeout");
}

// Runs one command; false for an unknown one.
bool Run(const std::vector<std::string>& words) {
  const std::string command = words.empty() ? "" : words[0];
  const auto number = [&](std::size_t index) {
    return index < words.size() ? std::atoll(words[index].c_str()) : 0LL;
  };
  Popup popup;
  if (command == "now") {
    AnswerTime(NowNs());
  } else if (command == "wait-window" && words.size() == 3) {
    const std::wstring name = Wide(words[1]);
    AnswerTime(PollUntil(number(2), [&] { return FindWindowW(name.c_str(), nullptr) != nullptr; }));
  } else if (command == "wait-gone" && words.size() == 3) {
    const std::wstring name = Wide(words[1]);
    AnswerTime(PollUntil(number(2), [&] { return FindWindowW(name.c_str(), nullptr) == nullptr; }));
  } else if (command == "wait-entry" && words.size() == 3) {
    const std::wstring prefix = Wide(words[1]);
    AnswerTime(PollUntil(number(2), [&] { return popup.Find() && popup.FirstLineBegins(prefix); }));
  } else if (command == "wait-popup" && words.size() == 3) {
    const long long timeout_ms = number(2);
    const long long visible = PollUntil(timeout_ms, [&] {
      return popup.Find() && IsWindowVisible(popup.window) && popup.Count() >= number(1);
    });
    if (!visible) {
      Answer("timeout");
      return true;
    }
    // Visible is not yet usable: the keys reach the popup once it is in front.
    long long front = 0;
    const long long deadline = visible + timeout_ms * 1000000LL;
    while (!front && NowNs() < deadline) {
      if (GetForegroundWindow() == popup.window)
        front = NowNs();
      else
        Sleep(kPollMs);
    }
    Answer(std::to_string(visible) + " " + (front ? std::to_string(front) : "timeout"));
  } else if ((command == "front" || command == "wait-front") && words.size() == 3) {
    const std::wstring name = Wide(words[1]);
    const bool bring = command == "front";
    AnswerTime(PollUntil(number(2), [&] {
      HWND window = FindWindowW(name.c_str(), nullptr);
      if (!window) return false;
      if (GetForegroundWindow() == window) return true;
      if (bring) SetForegroundWindow(window);
      return false;
    }));
  } else if (command == "wait-hidden" && words.size() == 2) {
    AnswerTime(
        PollUntil(number(1), [&] { return popup.Find() && !IsWindowVisible(popup.window); }));
  } else if (command == "wait-clipboard" && words.size() == 3) {
    const std::wstring prefix = Wide(words[1]);
    // Each change is read once: a 64 MB text costs seconds to hand over.
    DWORD seen = GetClipboardSequenceNumber();
    AnswerTime(PollUntil(number(2), [&] {
      const DWORD now = GetClipboardSequenceNumber();
      if (now == seen) return false;
      const std::optional<bool> begins = ClipboardBegins(prefix);
      if (!begins) return false;  // held open: the next poll reads it again
      seen = now;
      return *begins;
    }));
  } else {
    return false;
  }
  return true;
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string Utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) words.push_back(Utf8(argv[i]));
  if (words.size() == 1 && words[0] == "serve") {
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
      const std::vector<std::string> line = Split(buffer);
      if (line.empty()) continue;
      if (line[0] == "quit") break;
      if (!Run(line)) Answer("unknown command");
    }
    return 0;
  }
  if (Run(words)) return 0;
  std::fprintf(stderr, "usage: bench_probe serve | now | wait-window CLASS MS | ...\n");
  return 2;
}
