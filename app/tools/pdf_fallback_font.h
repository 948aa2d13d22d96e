#pragma once
// The font the merge sets a form field's value in when the field's own
// font does not have its glyphs: Noto Sans CJK (Debian's fonts-noto-cjk,
// its Simplified Chinese face), which holds the Chinese, Japanese and
// Korean characters with Latin, Greek and Cyrillic. It goes into the
// merged file embedded, as a subset of only the glyphs a value uses, so
// that every reader and printer shows the same glyphs.

// Use the std::shared_ptr interfaces of qpdf only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDFObjectHandle.hh>
#include <map>
#include <memory>
#include <set>
#include <utility>

class QPDF;

class PdfFallbackFont {
public:
    // Opens the font; none when it is not installed or cannot be read.
    static std::unique_ptr<PdfFallbackFont> open();
    ~PdfFallbackFont();
    PdfFallbackFont(const PdfFallbackFont&) = delete;
    PdfFallbackFont& operator=(const PdfFallbackFont&) = delete;

    bool covers(char32_t c) const;
    // The advance of `c`, in thousandths of the size.
    double width(char32_t c) const;
    // The two-byte code that shows `c` in the font `fontFor` makes.
    unsigned code(char32_t c) const;
    // A Type 0 font in `pdf` that holds the glyphs of `characters`;
    // uninitialised when they cannot be cut out of the font. The same
    // characters in the same document give the same font.
    QPDFObjectHandle fontFor(QPDF& pdf, const std::set<char32_t>& characters);
    // How many subsets were cut, each a few milliseconds.
    size_t subsetsMade() const { return _made; }

private:
    struct Faces;
    explicit PdfFallbackFont(std::unique_ptr<Faces> faces);
    std::unique_ptr<Faces> _faces;
    std::map<std::pair<QPDF*, std::set<char32_t>>, QPDFObjectHandle> _fonts;
    size_t _made = 0;
};
