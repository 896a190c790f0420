#include "platform/script_control.h"

#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

// IScriptControl up to the last method we call. The method order is the
// vtable order of the interface in msscript.ocx's own type library (read
// with ITypeInfo: Language at offset 28 after IDispatch's seven methods,
// Reset at 100, AddCode at 104); the methods we never call keep their
// places with their signatures. Collections and the error object are
// interfaces of their own that we never use: plain IDispatch here.
// The declaration stays outside an anonymous namespace: there the compiler
// would take it that no class implements it and turn every call into a
// call of a pure virtual function.
struct IScriptControl : public IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Language(BSTR* language) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Language(BSTR language) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_State(int* state) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_State(int state) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SitehWnd(long window) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SitehWnd(long* window) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Timeout(long* milliseconds) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Timeout(long milliseconds) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AllowUI(VARIANT_BOOL* allow) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AllowUI(VARIANT_BOOL allow) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_UseSafeSubset(VARIANT_BOOL* safeSubset) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_UseSafeSubset(VARIANT_BOOL safeSubset) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Modules(IDispatch** modules) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Error(IDispatch** error) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CodeObject(IDispatch** object) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Procedures(IDispatch** procedures) = 0;
  virtual HRESULT STDMETHODCALLTYPE _AboutBox() = 0;
  virtual HRESULT STDMETHODCALLTYPE AddObject(BSTR name, IDispatch* object, VARIANT_BOOL addMembers) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  virtual HRESULT STDMETHODCALLTYPE AddCode(BSTR code) = 0;
};

namespace {

// The Script Control's class and its one interface.
const CLSID kScriptControlClass = {0x0E59F1D5, 0x1FBE, 0x11D0, {0x8F, 0xF2, 0x00, 0xA0, 0xD1, 0x00, 0x38, 0xBC}};
const IID kScriptControlInterface = {0x0E59F1D3, 0x1FBE, 0x11D0, {0x8F, 0xF2, 0x00, 0xA0, 0xD1, 0x00, 0x38, 0xBC}};

IScriptControl* InterfaceOf(platform::ScriptControl* control) { return reinterpret_cast<IScriptControl*>(control); }

// The ANSI text as a BSTR; null when there is no memory for it.
BSTR BstrOf(const Text& text) {
  int length = 0;
  if (!text.empty()) {
    length = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
    if (length <= 0) return nullptr;
  }
  BSTR wide = SysAllocStringLen(nullptr, UINT(length));
  if (wide && length) MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), wide, length);
  return wide;
}

// Calls a method that takes one text, with the text as a BSTR.
template <class Call>
int32_t WithBstr(const Text& text, Call call) {
  BSTR wide = BstrOf(text);
  if (!wide) return E_OUTOFMEMORY;
  HRESULT result = call(wide);
  SysFreeString(wide);
  return result;
}

}  // namespace

namespace platform {

ScriptControl* CreateScriptControl() {
  IScriptControl* control = nullptr;
  if (FAILED(CoCreateInstance(kScriptControlClass, nullptr, CLSCTX_INPROC_SERVER, kScriptControlInterface,
                              reinterpret_cast<void**>(&control))) ||
      !control) {
    return nullptr;
  }
  control->Reset();
  WithBstr("VBScript", [&](BSTR language) { return control->put_Language(language); });
  return reinterpret_cast<ScriptControl*>(control);
}

int32_t SetScriptLanguage(ScriptControl* control, const Text& language) {
  return WithBstr(language, [&](BSTR wide) { return InterfaceOf(control)->put_Language(wide); });
}

int32_t SetScriptTimeout(ScriptControl* control, int32_t milliseconds) {
  return InterfaceOf(control)->put_Timeout(milliseconds);
}

int32_t AddScriptCode(ScriptControl* control, const Text& code) {
  return WithBstr(code, [&](BSTR wide) { return InterfaceOf(control)->AddCode(wide); });
}

void ReleaseScriptControl(ScriptControl* control) {
  if (control) InterfaceOf(control)->Release();
}

}  // namespace platform
