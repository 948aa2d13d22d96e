// Checks of the Windows code, run under Wine: a tiny harness, since no
// test framework is built for mingw here. Prints one line per failure,
// "expect <job> <picture size of each page, in order>" for every job whose
// PDF the driver script checks and "portrait <job>" for a job whose pages
// must fill a portrait A4.

#include "print/platform_print_backend.h"
#include "win32/entry_arguments.h"
#include "win32/installer_trust.h"
#include "win32/utf16.h"
#include "win32/win32_print.h"
#include "win32/win32_window.h"

#include <windows.h>
#include <wincodec.h>
#include <winspool.h>
#include <cstdio>
#include <sstream>

namespace {

int failures = 0;
#define CHECK(cond)                                                    \
    do {                                                               \
        if (!(cond)) {                                                 \
            std::printf("FAILED %s:%d: %s\n", __FILE__, __LINE__, #cond); \
            ++failures;                                                \
        }                                                              \
    } while (0)

// A PNG of the given size encoded by WIC itself, every byte of its pixels
// 0x80: in colour, or in 8-bit grey as the client sends pages without colour.
std::vector<uint8_t> png(UINT width, UINT height, bool grey = false) {
    std::vector<uint8_t> out;
    IWICImagingFactory* f = nullptr;
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&f));
    IStream* s = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &s);
    IWICBitmapEncoder* e = nullptr;
    f->CreateEncoder(GUID_ContainerFormatPng, nullptr, &e);
    e->Initialize(s, WICBitmapEncoderNoCache);
    IWICBitmapFrameEncode* fr = nullptr;
    e->CreateNewFrame(&fr, nullptr);
    fr->Initialize(nullptr);
    fr->SetSize(width, height);
    WICPixelFormatGUID fmt = grey ? GUID_WICPixelFormat8bppGray : GUID_WICPixelFormat32bppBGRA;
    fr->SetPixelFormat(&fmt);
    const UINT stride = width * (grey ? 1 : 4);
    std::vector<BYTE> px(stride * height, 0x80);
    fr->WritePixels(height, stride, static_cast<UINT>(px.size()), px.data());
    fr->Commit();
    e->Commit();
    HGLOBAL g = nullptr;
    GetHGlobalFromStream(s, &g);
    STATSTG st{};
    s->Stat(&st, STATFLAG_NONAME);
    auto* p = static_cast<uint8_t*>(GlobalLock(g));
    out.assign(p, p + st.cbSize.QuadPart);
    GlobalUnlock(g);
    fr->Release();
    e->Release();
    s->Release();
    f->Release();
    return out;
}

void checkUtf16() {
    CHECK(Utf16ToUtf8(static_cast<const wchar_t*>(nullptr)).empty());
    CHECK(Utf16ToUtf8(L"").empty());
    CHECK(Utf16ToUtf8(L"\u6253\u5370 A") == "\xe6\x89\x93\xe5\x8d\xb0 A");
    const wchar_t lone[] = {L'a', 0xd800, L'b', 0};
    CHECK(Utf16ToUtf8(lone).empty());
    const wchar_t trail[] = {0xdc00, 0};
    CHECK(Utf16ToUtf8(trail).empty());
    CHECK(Utf8ToUtf16("\xe6\x89\x93") == L"\u6253");
}

void checkArguments() {
    auto args = EntryArgumentsFromCommandLine(L"C:\\manager\\manager.exe --store \"\u95e8\u5e97 1\" \"\" last");
    CHECK((args == std::vector<std::string>{"--store", "\xe9\x97\xa8\xe5\xba\x97 1", "", "last"}));
    CHECK(EntryArgumentsFromCommandLine(L"manager.exe").empty());
}

void checkWindow(int expectedDpi) {
    CHECK(ScaleWindowRect({10, 10}, {1280, 720}, 1.5).left == 15);
    const RECT r = ScaleWindowRect({10, 10}, {1280, 720}, 1.5);
    CHECK(r.right - r.left == 1920 && r.bottom - r.top == 1080);
    Win32Window window;
    CHECK(window.OpenWindow(L"manager", {10, 10}, {1280, 720}));
    RECT got{};
    GetWindowRect(window.handle(), &got);
    const double scale = ScaleFactorAt({10, 10});
    CHECK(static_cast<int>(scale * 96 + 0.5) == expectedDpi);
    if (expectedDpi == 144) {
        CHECK(got.left == 15 && got.top == 15);
        CHECK(got.right - got.left == 1920 && got.bottom - got.top == 1080);
    }
    CHECK(!IsWindowVisible(window.handle()));
    // LoadIconW gives no icon for a missing resource: the class has ours.
    CHECK(GetClassLongPtrW(window.handle(), GCLP_HICON) != 0);
    window.CloseWindow();
    CHECK(window.handle() == nullptr);
}

// One pixel of an icon's colour bitmap as 0xRRGGBB.
uint32_t iconPixel(HICON icon, int size, int x, int y) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return 0;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = size;
    bmi.bmiHeader.biHeight = -size;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> px(static_cast<size_t>(size) * size);
    HDC screen = GetDC(nullptr);
    const int rows = info.hbmColor ? GetDIBits(screen, info.hbmColor, 0, size, px.data(), &bmi, DIB_RGB_COLORS) : 0;
    ReleaseDC(nullptr, screen);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return rows == size ? px[static_cast<size_t>(y) * size + x] & 0xFFFFFFu : 0;
}

void checkIcons() {
    HINSTANCE self = GetModuleHandleW(nullptr);
    // Qt for Windows takes the class icon of its windows by this name, in
    // the sizes of the title bar, the taskbar and Explorer.
    for (int size : {16, 24, 32, 48, 256}) {
        HICON icon = static_cast<HICON>(LoadImageW(self, L"IDI_ICON1", IMAGE_ICON, size, size, 0));
        CHECK(icon != nullptr);
        if (!icon) continue;
        ICONINFO info{};
        BITMAP bm{};
        CHECK(GetIconInfo(icon, &info) && GetObjectW(info.hbmColor, sizeof bm, &bm) && bm.bmWidth == size);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
    // Our own drawing: the white book on the blue square, not a stock icon.
    HICON icon = static_cast<HICON>(LoadImageW(self, L"IDI_ICON1", IMAGE_ICON, 32, 32, 0));
    CHECK(iconPixel(icon, 32, 4, 16) == 0x1D60FCu);
    CHECK(iconPixel(icon, 32, 11, 18) == 0xFFFFFFu);
    if (icon) DestroyIcon(icon);
    CHECK(LoadIconW(self, MAKEINTRESOURCEW(101)) != nullptr);
}

void checkDecode() {
    const auto bytes = png(7, 5);
    DecodedPng d = DecodePng(bytes);
    CHECK(d.ok && d.width == 7 && d.height == 5 && d.pixels.size() == 7u * 5 * 4);
    const DecodedPng grey = DecodePng(png(7, 5, true));
    CHECK(grey.ok && grey.width == 7 && grey.height == 5 && grey.pixels.size() == 7u * 5 * 4);
    CHECK(grey.ok && grey.pixels[0] == 0x80 && grey.pixels[1] == 0x80 && grey.pixels[2] == 0x80 && grey.pixels[3] == 0xFF);
    CHECK(!DecodePng({}).ok);
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2};
    CHECK(!DecodePng(junk).ok);
    // A4 at 600 dpi is the most a page may have, either way round; one row
    // more is refused before its pixels are sized.
    CHECK(DecodePng(png(7016, 4961, true)).ok);
    CHECK(!DecodePng(png(7016, 4962, true)).ok);
}

void checkPrinting(const std::string& printer, const std::string& tag) {
    // The host prints through what the platform choice gives it.
    const std::unique_ptr<PrintBackend> backend = MakePlatformPrintBackend();
    CHECK(dynamic_cast<Win32PrintBackend*>(backend.get()) != nullptr);
    auto names = backend->ListPrinterNames();
    bool listed = false;
    for (auto& n : names) listed = listed || n == printer;
    CHECK(listed);

    std::ostringstream out, err;
    Win32PrintBackend quiet(out, err);
    CHECK(!quiet.PrintBitmaps(printer, {}, 1, false, "x"));
    CHECK(err.str() == "No bitmap data to print\n");
    err.str("");
    const auto page = png(200, 300);
    CHECK(!quiet.PrintBitmaps("\xe6\xb2\xa1\xe6\x9c\x89", {{page, 200, 300}}, 1, false, "x"));
    CHECK(err.str() == "Failed to open printer\xe6\xb2\xa1\xe6\x9c\x89\n");

    out.str("");
    const std::string copies = "wine-" + tag + "-copies";
    // Two pages told apart in the PDF by the size of their picture, in three
    // copies that come out collated.
    CHECK(quiet.PrintBitmaps(printer, {{page, 200, 300}, {png(300, 200), 301, 200}}, 3, true, copies));
    CHECK(out.str() == "Warning: Decoded dimensions (300x200) don't match provided dimensions (301x200)\n"
                       "Print job completed successfully\n");
    std::printf("expect %s 200x300 300x200 200x300 300x200 200x300 300x200\n", copies.c_str());
}

// Wine's driver reads the printer's default settings once, when a process
// first opens the printer: a default given now holds only in another process.
bool printInNewProcess(const std::string& printer, const std::string& job) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring line = L"\"" + std::wstring(self) + L"\" --print-page \"" + Utf8ToUtf16(printer) + L"\" " + Utf8ToUtf16(job);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) return false;
    DWORD code = 1;
    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code == 0;
}

// One A4-shaped page, 3 copies on both sides, as the client prints it.
int printPage(const std::string& printer, const std::string& job) {
    std::ostringstream out, err;
    Win32PrintBackend quiet(out, err);
    return quiet.PrintBitmaps(printer, {{png(210, 297), 210, 297}}, 3, true, job) ? 0 : 1;
}

// A user whose printer is set to landscape still gets portrait A4 pages,
// the page drawn over the whole sheet.
void checkLandscapeDefault(const std::string& printer, const std::string& tag) {
    std::wstring name = Utf8ToUtf16(printer);
    HANDLE handle = nullptr;
    CHECK(OpenPrinterW(name.data(), &handle, nullptr));
    if (!handle) return;
    DWORD size = 0;
    GetPrinterW(handle, 9, nullptr, 0, &size);
    std::vector<BYTE> saved(size);
    const bool got = size && GetPrinterW(handle, 9, saved.data(), size, &size);
    CHECK(got);
    const LONG length = DocumentPropertiesW(nullptr, handle, name.data(), nullptr, nullptr, 0);
    std::vector<BYTE> landscape(length > 0 ? length : 0);
    auto* settings = reinterpret_cast<DEVMODEW*>(landscape.data());
    if (got && length > 0 && DocumentPropertiesW(nullptr, handle, name.data(), settings, nullptr, DM_OUT_BUFFER) == IDOK) {
        settings->dmOrientation = DMORIENT_LANDSCAPE;
        settings->dmFields |= DM_ORIENTATION;
        PRINTER_INFO_9W info{settings};
        CHECK(SetPrinterW(handle, 9, reinterpret_cast<BYTE*>(&info), 0));
        const std::string job = "wine-" + tag + "-landscape-default";
        CHECK(printInNewProcess(printer, job));
        // Back to what the user had, for every later run in this prefix.
        CHECK(SetPrinterW(handle, 9, saved.data(), 0));
        std::printf("portrait %s\n", job.c_str());
    }
    ClosePrinter(handle);
}

// `folder` holds the stand-in installer three ways: signed.exe (signed by a
// throw-away publisher), unsigned.exe and tampered.exe (signed, then one
// byte of its code changed). Each leaves "<path>.ran" when it runs.
bool ranWithin(const std::wstring& exe, DWORD ms) {
    const std::wstring marker = exe + L".ran";
    for (DWORD waited = 0; waited <= ms; waited += 100) {
        if (GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        Sleep(100);
    }
    return false;
}

void checkInstallerTrust(const std::wstring& folder) {
    struct Case {
        const wchar_t* name;
        InstallerTrust trust;
    };
    for (const Case c : {Case{L"unsigned.exe", InstallerTrust::notSigned}, Case{L"tampered.exe", InstallerTrust::untrusted},
                         Case{L"missing.exe", InstallerTrust::unreadable}}) {
        const std::wstring path = folder + L"\\" + c.name;
        VerifiedInstaller installer(path);
        CHECK(installer.trust() == c.trust);
        CHECK(!installer.Run());
        CHECK(!RunTrustedInstaller(path));
        CHECK(!ranWithin(path, 1500));
    }

    const std::wstring signedPath = folder + L"\\signed.exe";
    {
        VerifiedInstaller installer(signedPath);
        CHECK(installer.trust() == InstallerTrust::trusted);
        CHECK(installer.status() == ERROR_SUCCESS);
        // Between the check and the start nobody may change the file.
        HANDLE writer = CreateFileW(signedPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        CHECK(writer == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION);
        if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
        CHECK(installer.Run());
    }
    CHECK(ranWithin(signedPath, 10000));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (argc == 4 && std::wstring(argv[1]) == L"--print-page") {
        const int code = printPage(Utf16ToUtf8(argv[2]), Utf16ToUtf8(argv[3]));
        CoUninitialize();
        return code;
    }
    const std::string printer = argc > 1 ? Utf16ToUtf8(argv[1]) : "";
    const std::string tag = argc > 2 ? Utf16ToUtf8(argv[2]) : "run";
    const int dpi = argc > 3 ? _wtoi(argv[3]) : 96;
    const std::wstring installers = argc > 4 ? argv[4] : L"";
    checkUtf16();
    checkArguments();
    checkIcons();
    if (dpi > 0) checkWindow(dpi);  // needs a display that Wine can open windows on
    checkDecode();
    if (!printer.empty()) checkPrinting(printer, tag);
    if (!printer.empty()) checkLandscapeDefault(printer, tag);
    if (!installers.empty()) checkInstallerTrust(installers);
    std::fflush(stdout);
    CoUninitialize();
    std::printf("%d failures\n", failures);
    return failures == 0 ? 0 : 1;
}
