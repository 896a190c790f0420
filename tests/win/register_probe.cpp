// Test helper: a DLL that regsvr32 can register and unregister. Each call
// appends one line to the file that OMBRIX_PROBE_LOG names, like the test
// probe: FILE NAME OF THE DLL|DllRegisterServer (or DllUnregisterServer)|
// FULL PATH OF THE DLL. It registers nothing.
#include <windows.h>

namespace {

HMODULE ownModule = nullptr;

HRESULT LogCall(const char* call) {
  char log[MAX_PATH * 2];
  DWORD logLength = GetEnvironmentVariableA("OMBRIX_PROBE_LOG", log, sizeof log);
  if (logLength == 0 || logLength >= sizeof log) return S_OK;
  char path[MAX_PATH * 2];
  DWORD length = GetModuleFileNameA(ownModule, path, sizeof path);
  if (length == 0 || length >= sizeof path) return E_FAIL;
  const char* name = path;
  for (const char* c = path; *c; ++c) {
    if (*c == '\\' || *c == '/') name = c + 1;
  }
  char line[MAX_PATH * 5];
  int size = wsprintfA(line, "%s|%s|%s\r\n", name, call, path);
  HANDLE file = CreateFileA(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return E_FAIL;
  DWORD written = 0;
  WriteFile(file, line, DWORD(size), &written, nullptr);
  CloseHandle(file);
  return S_OK;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) ownModule = instance;
  return TRUE;
}

extern "C" __declspec(dllexport) HRESULT __stdcall DllRegisterServer() { return LogCall("DllRegisterServer"); }
extern "C" __declspec(dllexport) HRESULT __stdcall DllUnregisterServer() { return LogCall("DllUnregisterServer"); }
