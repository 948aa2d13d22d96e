#include "tools/pdf_free_text_appearance.h"

#include "tools/pdf_annotation_drawing.h"
#include "tools/pdf_number.h"

#include <QString>
#include <QRegularExpression>
#include <QStringList>
#include <qpdf/QPDF.hh>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// The Chinese font's glyphs are all a full em wide.
constexpr double kCjkWidth = 1000;
constexpr double kDefaultSize = 12;
constexpr double kLineSpacing = 1.2;
constexpr double kAscent = 0.8;
// Between the border and the text.
constexpr double kPadding = 2;

// Helvetica in WinAnsi encoding draws the printable Latin-1 characters as
// they are numbered.
bool isLatin(char32_t c) { return (c >= 0x20 && c <= 0x7e) || (c >= 0xa0 && c <= 0xff); }

double widthOf(char32_t c) { return isLatin(c) ? helveticaWidth(c) : kCjkWidth; }

// What the default appearance string sets: the font size and the colour
// operator with its operands, e.g. "1 0 0 rg".
struct Look {
    double size = kDefaultSize;
    std::string fill = "0 g";
    std::string stroke = "0 G";
};

Look lookOf(const std::string& appearance) {
    Look look;
    const PdfDefaultAppearance da = pdfDefaultAppearance(appearance);
    // A size of 0 asks for the text to fit, which readers do at their default.
    if (da.size > 0) look.size = da.size;
    if (da.colour) {
        look.fill = da.colour->fill();
        look.stroke = da.colour->stroke();
    }
    return look;
}

// Lines of the text broken to `width`, in units of the size: at spaces
// where a word fits, anywhere in a word that does not, and after any
// character of the Chinese font.
std::vector<std::u32string> wrapped(const QString& text, double width) {
    std::vector<std::u32string> lines;
    const QStringList paragraphs = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(
        QRegularExpression(QStringLiteral("[\r\n]")));
    for (const QString& paragraph : paragraphs) {
        const std::u32string chars = paragraph.toStdU32String();
        std::u32string line;
        double lineWidth = 0;
        size_t lastSpace = std::u32string::npos;
        for (char32_t c : chars) {
            if (c < 0x20) c = U' ';
            const double w = widthOf(c) / 1000;
            if (lineWidth + w > width && !line.empty() && c != U' ') {
                if (lastSpace != std::u32string::npos && isLatin(c)) {
                    lines.push_back(line.substr(0, lastSpace));
                    line = line.substr(lastSpace + 1);
                } else {
                    lines.push_back(line);
                    line.clear();
                }
                lineWidth = 0;
                for (char32_t kept : line) lineWidth += widthOf(kept) / 1000;
                lastSpace = std::u32string::npos;
            }
            if (c == U' ') lastSpace = line.size();
            else if (!isLatin(c)) lastSpace = std::u32string::npos;
            line += c;
            lineWidth += w;
        }
        lines.push_back(line);
    }
    return lines;
}

double lineWidthOf(const std::u32string& line) {
    double width = 0;
    for (char32_t c : line) width += widthOf(c) / 1000;
    return width;
}

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "<";
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out + ">";
}

// The line as runs of text-showing operators, switching fonts between
// Latin and Chinese runs; `used` collects the fonts it needs.
std::string showLine(const std::u32string& line, double size, bool used[2]) {
    std::string out;
    size_t i = 0;
    while (i < line.size()) {
        const bool latin = isLatin(line[i]);
        std::string bytes;
        for (; i < line.size() && isLatin(line[i]) == latin; ++i) {
            const char32_t c = line[i];
            if (latin) {
                bytes += char(c);
            } else {
                const std::u16string units = QString::fromStdU32String(std::u32string(1, c)).toStdU16String();
                for (char16_t unit : units) {
                    bytes += char(unit >> 8);
                    bytes += char(unit & 0xff);
                }
            }
        }
        used[latin ? 0 : 1] = true;
        out += (latin ? "/Helv " : "/Song ") + pdfNumber(size) + " Tf " + hex(bytes) + " Tj\n";
    }
    return out;
}

QPDFObjectHandle fontsFor(const bool used[2]) {
    QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
    if (used[0])
        fonts.replaceKey("/Helv", QPDFObjectHandle::parse(
                                      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
    if (used[1])
        fonts.replaceKey(
            "/Song",
            QPDFObjectHandle::parse(
                "<< /Type /Font /Subtype /Type0 /BaseFont /STSong-Light /Encoding /UniGB-UTF16-H /DescendantFonts [ << "
                "/Type /Font /Subtype /CIDFontType0 /BaseFont /STSong-Light /CIDSystemInfo << /Registry (Adobe) "
                "/Ordering (GB1) /Supplement 4 >> /DW 1000 /FontDescriptor << /Type /FontDescriptor /FontName "
                "/STSong-Light /Flags 6 /FontBBox [ -25 -254 1000 880 ] /ItalicAngle 0 /Ascent 880 /Descent -120 "
                "/CapHeight 880 /StemV 80 >> >> ] >>"));
    return fonts;
}

}

QPDFObjectHandle freeTextAppearance(QPDF& pdf, QPDFObjectHandle annotation) {
    const auto r = annotationRect(annotation);
    if (!r) return {};
    const double width = r->urx - r->llx, height = r->ury - r->lly;
    QPDFObjectHandle da = annotation.getKey("/DA");
    const Look look = lookOf(da.isString() ? da.getUTF8Value() : std::string());
    const double border = std::min(annotationBorderWidth(annotation), std::min(width, height) / 2);

    // Drawn from the rectangle's lower left, in the page's space.
    std::string content = "1 0 0 1 " + pdfNumber(r->llx) + " " + pdfNumber(r->lly) + " cm\n";
    // A FreeText comment's colour is its box's fill; the text and border
    // take the default appearance's.
    if (const std::optional<PdfColour> background = annotationColour(annotation, std::nullopt))
        content += background->fill() + " 0 0 " + pdfNumber(width) + " " + pdfNumber(height) + " re f\n";
    if (border > 0)
        content += look.stroke + " " + pdfNumber(border) + " w " + pdfNumber(border / 2) + " " + pdfNumber(border / 2) + " " +
                   pdfNumber(width - border) + " " + pdfNumber(height - border) + " re S\n";
    const double inset = border + kPadding;
    const double textWidth = width - 2 * inset;
    QPDFObjectHandle contents = annotation.getKey("/Contents");
    bool used[2] = {false, false};
    if (contents.isString() && textWidth > 0) {
        QPDFObjectHandle quadding = annotation.getKey("/Q");
        const int align = quadding.isInteger() ? int(quadding.getIntValue()) : 0;
        content += pdfNumber(inset) + " " + pdfNumber(inset) + " " + pdfNumber(textWidth) + " " + pdfNumber(height - 2 * inset) +
                   " re W n\nBT " + look.fill + "\n";
        const double size = look.size;
        double baseline = height - inset - kAscent * size;
        for (const std::u32string& line :
             wrapped(QString::fromStdString(contents.getUTF8Value()), textWidth / size)) {
            if (baseline < inset - size) break;
            const double slack = textWidth - lineWidthOf(line) * size;
            const double x = inset + (align == 1 ? slack / 2 : align == 2 ? slack : 0);
            content += "1 0 0 1 " + pdfNumber(x) + " " + pdfNumber(baseline) + " Tm\n" + showLine(line, size, used);
            baseline -= kLineSpacing * size;
        }
        content += "ET\n";
    }

    // Fill, border and text all through the comment's opacity.
    QPDFObjectHandle appearance = annotationForm(pdf, annotation, *r, content);
    appearance.getDict().getKey("/Resources").replaceKey("/Font", fontsFor(used));
    return appearance;
}
