#include "win32_print.h"

#include "print/page_placement.h"
#include "utf16.h"

#include <windows.h>
#include <objidl.h>
#include <wincodec.h>
#include <winspool.h>

namespace {

template <class T>
void release(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// Everything a job holds, released in reverse order on every path.
struct Job {
    HANDLE printer = nullptr;
    DEVMODEW* settings = nullptr;
    HDC dc = nullptr;
    bool started = false;

    ~Job() {
        if (started) EndDoc(dc);
        if (dc) DeleteDC(dc);
        if (settings) GlobalFree(settings);
        if (printer) ClosePrinter(printer);
    }
};

// Decodes, draws and releases one page; false when the job must end.
bool drawPage(HDC dc, const PrintPage& page, std::ostream& out, std::ostream& err) {
    DecodedPng png = DecodePng(page.data);
    if (!png.ok) {
        err << print_log::kDecodeFailed << std::endl;
        return false;
    }
    if (png.width != page.width || png.height != page.height)
        print_log::sizeMismatch(out, png.width, png.height, page.width, page.height);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = png.width;
    info.bmiHeader.biHeight = -png.height;  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return false;

    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previous = memory ? SelectObject(memory, bitmap) : nullptr;
    if (memory) {
        // Both sides are blue, green, red, fourth byte: the pixels go in as they are.
        SetDIBits(memory, bitmap, 0, static_cast<UINT>(png.height), png.pixels.data(), &info, DIB_RGB_COLORS);
        const PagePlacement at = FitPageToPrintableArea(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES),
                                                        png.width, png.height);
        StretchBlt(dc, at.left, at.top, at.width, at.height, memory, 0, 0, png.width, png.height, SRCCOPY);
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    DeleteObject(bitmap);
    return memory != nullptr;
}

}

std::vector<std::wstring> ListPrinterNames() {
    std::vector<std::wstring> names;
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0, count = 0;
    EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    if (!EnumPrintersW(flags, nullptr, 4, needed ? buffer.data() : nullptr, needed, &needed, &count)) return names;
    const auto* entries = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (entries[i].pPrinterName) names.emplace_back(entries[i].pPrinterName);
    return names;
}

DecodedPng DecodePng(std::span<const uint8_t> data) {
    DecodedPng result;
    if (data.empty()) return result;

    IWICImagingFactory* factory = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory))))
        return result;

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, data.size());
    IStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    UINT width = 0, height = 0;
    bool ok = false;
    if (block) {
        if (void* p = GlobalLock(block)) {
            memcpy(p, data.data(), data.size());
            GlobalUnlock(block);
            // The stream does not own the block: it is freed below in every case.
            ok = SUCCEEDED(CreateStreamOnHGlobal(block, FALSE, &stream));
        }
    }
    ok = ok && SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnLoad, &decoder));
    ok = ok && SUCCEEDED(decoder->GetFrame(0, &frame));
    // The size is the header's claim, which no pixel has proved yet: a page
    // beyond what a sender may need is refused before anything is sized
    // from it.
    ok = ok && SUCCEEDED(frame->GetSize(&width, &height)) && WithinPageLimit(width, height);
    ok = ok && SUCCEEDED(factory->CreateFormatConverter(&converter));
    ok = ok && SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr,
                                               0.0, WICBitmapPaletteTypeCustom));
    const uint64_t stride = uint64_t{width} * 4;
    if (ok) {
        result.pixels.resize(static_cast<size_t>(stride * height));
        ok = SUCCEEDED(converter->CopyPixels(nullptr, static_cast<UINT>(stride), static_cast<UINT>(result.pixels.size()),
                                             result.pixels.data()));
    }
    release(converter);
    release(frame);
    release(decoder);
    release(stream);
    if (block) GlobalFree(block);
    release(factory);

    if (!ok) return DecodedPng{};
    result.ok = true;
    result.width = static_cast<int>(width);
    result.height = static_cast<int>(height);
    return result;
}

bool PrintBitmaps(const std::wstring& printerName, const std::vector<PrintPage>& pages, int32_t copies,
                  bool isDuplex, const std::wstring& jobName, std::ostream& out, std::ostream& err) {
    if (pages.empty()) {
        err << print_log::kNoBitmaps << std::endl;
        return false;
    }
    Job job;
    if (!OpenPrinterW(const_cast<wchar_t*>(printerName.c_str()), &job.printer, nullptr)) {
        job.printer = nullptr;
        err << print_log::kOpenFailed << Utf16ToUtf8(printerName) << std::endl;
        return false;
    }
    auto* name = const_cast<wchar_t*>(printerName.c_str());
    const LONG size = DocumentPropertiesW(nullptr, job.printer, name, nullptr, nullptr, 0);
    if (size <= 0) return false;
    job.settings = static_cast<DEVMODEW*>(GlobalAlloc(GPTR, static_cast<SIZE_T>(size)));
    if (!job.settings) return false;
    if (DocumentPropertiesW(nullptr, job.printer, name, job.settings, nullptr, DM_OUT_BUFFER) != IDOK) return false;

    // Used as it is: the driver is not asked to merge it. The pages are
    // portrait A4 whatever the user's printer is set to: a custom paper
    // length and width, or the name of the user's form, would win over the
    // A4, a landscape sheet would fit them to its short side and bind them
    // on the wrong edge, and copies come collated, as the CUPS back end
    // asks for them.
    job.settings->dmCopies = static_cast<short>(copies);
    job.settings->dmDuplex = isDuplex ? DMDUP_VERTICAL : DMDUP_SIMPLEX;
    job.settings->dmPaperSize = DMPAPER_A4;
    job.settings->dmOrientation = DMORIENT_PORTRAIT;
    job.settings->dmFields &= ~(DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME);
    job.settings->dmFields |= DM_COPIES | DM_DUPLEX | DM_PAPERSIZE | DM_ORIENTATION;
    if (copies > 1) {
        job.settings->dmCollate = DMCOLLATE_TRUE;
        job.settings->dmFields |= DM_COLLATE;
    }

    job.dc = CreateDCW(L"WINSPOOL", printerName.c_str(), nullptr, job.settings);
    if (!job.dc) return false;

    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = jobName.c_str();
    if (StartDocW(job.dc, &doc) <= 0) return false;
    // From here a failure still ends the document, so earlier pages print.
    job.started = true;

    for (const PrintPage& page : pages) {
        if (StartPage(job.dc) <= 0) return false;
        const bool drawn = drawPage(job.dc, page, out, err);
        EndPage(job.dc);
        if (!drawn) return false;
    }
    job.started = false;
    EndDoc(job.dc);
    out << print_log::kCompleted << std::endl;
    return true;
}

std::vector<std::string> Win32PrintBackend::ListPrinterNames() {
    std::vector<std::string> names;
    for (const auto& name : ::ListPrinterNames()) names.push_back(Utf16ToUtf8(name));
    return names;
}

bool Win32PrintBackend::PrintBitmaps(const std::string& printerName, const std::vector<PrintPage>& pages,
                                     int32_t copies, bool isDuplex, const std::string& jobName) {
    return ::PrintBitmaps(Utf8ToUtf16(printerName), pages, copies, isDuplex, Utf8ToUtf16(jobName), _out, _err);
}
