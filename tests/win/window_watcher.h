// A second thread that watches for a window of the code under test and
// acts on it the way a user would, while the test thread runs the window's
// own message loop. Whatever it waits for that never comes, it ends the test
// thread's message loop rather than let the test hang.
#pragma once

#include <windows.h>

class WindowWatcher {
 public:
  WindowWatcher() : testThread_(GetCurrentThreadId()) {}
  WindowWatcher(const WindowWatcher&) = delete;
  WindowWatcher& operator=(const WindowWatcher&) = delete;
  // Derived watchers call Stop in their own destructor, before their members go.
  virtual ~WindowWatcher() = default;

  // Starts watching; derived watchers call it last in their constructor.
  void Start() { thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr); }
  // Waits for the watching thread to end, telling it to stop waiting.
  void Stop() {
    if (!thread_) return;
    stop_ = true;
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
  }

  bool gaveUp = false;  // something it waited for never came

 protected:
  virtual void Watch() = 0;

  // Waits up to ten seconds for the condition; false when it never held.
  template <class Condition>
  bool WaitFor(Condition condition) {
    for (int i = 0; i < 500; ++i) {
      if (condition()) return true;
      Sleep(20);
    }
    return false;
  }

  // Waits for a visible top-level window with that caption; null when the
  // test stopped first or the window never came (then it gives up).
  HWND WaitForWindow(const char* caption) {
    HWND window = nullptr;
    bool found = WaitFor([&] { return stop_ || ((window = FindWindowA(nullptr, caption)) && IsWindowVisible(window)); });
    if (stop_) return nullptr;
    if (!found) {
      GiveUp();
      return nullptr;
    }
    return window;
  }

  // True once the test has asked the watcher to stop.
  bool Stopping() const { return stop_; }

  // Ends the test thread's message loop.
  void GiveUp() {
    gaveUp = true;
    PostThreadMessageA(testThread_, WM_QUIT, 0, 0);
  }

 private:
  static DWORD WINAPI Run(void* self) {
    static_cast<WindowWatcher*>(self)->Watch();
    return 0;
  }

  DWORD testThread_;
  HANDLE thread_ = nullptr;
  volatile bool stop_ = false;
};
