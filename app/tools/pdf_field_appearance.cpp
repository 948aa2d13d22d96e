/*
 * Draws a form field's widget as a form stream: background, border, comb lines, then the value or
 * the options of a list box. The text is cut to a limit, each character gets a font and a width,
 * and lines are laid out from those widths and written as hex codes. Layout happens in an unturned
 * box with its corner at 0 0; a matrix turns it at the end. The fallback font is cut last, once
 * its characters are known, which works because its codes do not depend on the subset.
 */
#include "tools/pdf_field_appearance.h"

#include "tools/pdf_annotation_drawing.h"
#include "tools/pdf_fallback_font.h"
#include "tools/pdf_number.h"

#include <QString>
#include <qpdf/Constants.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A value (or a list's options together) past this many characters fills
// any field many times over.
constexpr size_t kMostCharacters = 10000;
constexpr size_t kMostOptions = 1000;
// Between the border and the text, as readers leave it.
constexpr double kPadding = 2;
constexpr double kLineSpacing = 1.15;
// Where the baseline sits in a line, from its bottom, as a share of the
// size; and the line's top above the baseline.
constexpr double kDescent = 0.2;
constexpr double kAscent = 0.85;
// The size a multi-line field of size 0 is set in.
constexpr double kMultiLineAutoSize = 12;
// Readers' mark of a chosen option in a list box.
constexpr const char* kChosenBackground = "0.6 0.757 0.855 rg";

constexpr const char* kOwnFont = "/FOwn";
constexpr const char* kFallbackFont = "/FFallback";

// The field's own font, when it is a simple font whose encoding is known:
// the characters it holds and their widths.
class OwnFont {
public:
    // Each early return leaves `_usable` false, so `covers` refuses every character. Composite
    // fonts, symbol fonts and encodings with changed codes end here, since the text is written
    // with a character's own value as its code.
    explicit OwnFont(QPDFObjectHandle font) : _font(font) {
        if (!font.isDictionary()) return;
        QPDFObjectHandle subtype = font.getKey("/Subtype");
        if (!subtype.isNameAndEquals("/Type1") && !subtype.isNameAndEquals("/TrueType") &&
            !subtype.isNameAndEquals("/MMType1"))
            return;
        QPDFObjectHandle base = font.getKey("/BaseFont");
        _courier = base.isName() && base.getName().find("Courier") != std::string::npos;
        // Symbol fonts draw other glyphs at the letters' codes.
        if (base.isName() && (base.getName().find("Symbol") != std::string::npos ||
                              base.getName().find("Dingbats") != std::string::npos))
            return;
        QPDFObjectHandle encoding = font.getKey("/Encoding");
        if (encoding.isDictionary()) {
            if (encoding.hasKey("/Differences")) return;
            encoding = encoding.getKey("/BaseEncoding");
        }
        // Past ASCII these do not match Latin-1: é is 0xe9 in WinAnsi, but that code is È in
        // MacRoman. A dictionary without a /BaseEncoding counts as null here.
        if (encoding.isNull() || encoding.isNameAndEquals("/StandardEncoding") ||
            encoding.isNameAndEquals("/MacRomanEncoding"))
            _top = 0x7e;
        else if (encoding.isNameAndEquals("/WinAnsiEncoding"))
            _top = 0xff;
        else
            return;
        QPDFObjectHandle first = font.getKey("/FirstChar");
        if (first.isInteger() && font.getKey("/Widths").isArray()) {
            const long long start = first.getIntValue();
            QPDFObjectHandle widths = font.getKey("/Widths");
            const int n = widths.getArrayNItems();
            for (int i = 0; i < n && i < 256; ++i) {
                const long long c = start + i;
                // With /FirstChar 32 the item at 33 is the width of code 65. Codes the array
                // leaves out keep 0.
                if (c >= 0 && c < 256 && widths.getArrayItem(i).isNumber())
                    _widths[size_t(c)] = std::clamp(widths.getArrayItem(i).getNumericValue(), 0.0, 10000.0);
            }
            _hasWidths = true;
        }
        _usable = true;
    }
    bool usable() const { return _usable; }
    // 0x7f to 0x9f are refused even in WinAnsi, whose characters there are not the ones Latin-1
    // has.
    bool covers(char32_t c) const {
        return _usable && ((c >= 0x20 && c <= 0x7e) || (_top == 0xff && c >= 0xa0 && c <= 0xff));
    }
    // The standard fonts that come without widths: readers take
    // Helvetica's, and Courier's are all 600.
    double width(char32_t c) const {
        if (_hasWidths && c < 256) return _widths[c];
        return _courier ? 600 : helveticaWidth(c);
    }
    QPDFObjectHandle font() const { return _font; }

private:
    QPDFObjectHandle _font;
    bool _usable = false;
    bool _hasWidths = false;
    bool _courier = false;
    char32_t _top = 0;
    double _widths[256] = {};
};

// Each character with the font that shows it.
struct Glyph {
    char32_t c;
    bool fallback;
    double width;  // thousandths of the size
};

using Line = std::vector<Glyph>;

// In units of the size, so two glyphs of 500 make 1, which is 12 points at size 12.
double widthOf(const Line& line) {
    double width = 0;
    for (const Glyph& g : line) width += g.width;
    return width / 1000;
}

bool breaksAfter(char32_t c) { return c > 0x2e7f; }

// Lines of `glyphs` broken to `width` (in units of the size): at spaces
// where a word fits, anywhere in a word that does not, after any
// ideograph; and at each line break of the value.
std::vector<Line> wrapped(const std::vector<Glyph>& glyphs, double width) {
    // With glyphs one unit wide and a width of 5, "ab cdef" overflows at e: the line is cut back
    // to "ab", "cd" moves down and the rest follows it to make "cdef". An empty value still gives
    // one empty line.
    std::vector<Line> lines(1);
    double lineWidth = 0;
    size_t lastBreak = 0;
    for (const Glyph& g : glyphs) {
        Line& line = lines.back();
        if (g.c == U'\n') {
            lines.emplace_back();
            lineWidth = 0;
            lastBreak = 0;
            continue;
        }
        const double w = g.width / 1000;
        // A space does not cause a break; it hangs over the edge, so the next line does not begin
        // with it. A glyph wider than the whole width stays on an empty line, or that empty line
        // would be left above it.
        if (lineWidth + w > width && !line.empty() && g.c != U' ') {
            Line rest;
            // `rest` stays empty when the line has no earlier place to break, or when `g` is an
            // ideograph, which may itself begin the new line.
            if (lastBreak > 0 && !breaksAfter(g.c)) {
                rest.assign(line.begin() + long(lastBreak), line.end());
                line.resize(lastBreak);
                while (!line.empty() && line.back().c == U' ') line.pop_back();
            }
            lines.push_back(rest);
            lineWidth = widthOf(lines.back());
            lastBreak = 0;
        }
        // `line` may dangle after the push_back, so the last line is looked up again.
        Line& current = lines.back();
        current.push_back(g);
        lineWidth += w;
        if (g.c == U' ' || breaksAfter(g.c)) lastBreak = current.size();
    }
    return lines;
}

// The text-showing operators of `line`, switching fonts between runs.
std::string shown(const Line& line, double size, const PdfFallbackFont* fallback) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    size_t i = 0;
    while (i < line.size()) {
        const bool inFallback = line[i].fallback;
        std::string hex;
        for (; i < line.size() && line[i].fallback == inFallback; ++i) {
            const unsigned code = inFallback ? fallback->code(line[i].c) : unsigned(line[i].c);
            // An own-font A is written as 41, a fallback code 0x1234 as 1234. Hex needs no escapes
            // for brackets or backslashes.
            if (inFallback) {
                hex += digits[(code >> 12) & 15];
                hex += digits[(code >> 8) & 15];
            }
            hex += digits[(code >> 4) & 15];
            hex += digits[code & 15];
        }
        out += std::string(inFallback ? kFallbackFont : kOwnFont) + " " + pdfNumber(size) + " Tf <" + hex + "> Tj\n";
    }
    return out;
}

// The characters of `utf8`, as many as `left` still allows.
std::u32string charactersOf(const std::string& utf8, size_t& left) {
    // A character takes at most four bytes, so the cut keeps at least `left` whole ones if the
    // text is that long; one split at the end lies past them and goes in the resize.
    std::u32string text = QString::fromStdString(utf8.substr(0, 4 * left)).toStdU32String();
    if (text.size() > left) text.resize(left);
    // The caller's allowance shrinks, so the options of a list share one limit and later ones come
    // out empty when it is used up.
    left -= text.size();
    return text;
}

// A choice's text: the second item of an [export display] pair.
std::string optionText(QPDFObjectHandle option) {
    if (option.isArray() && option.getArrayNItems() >= 2) option = option.getArrayItem(1);
    return option.isString() ? option.getUTF8Value() : std::string();
}

}

// Gives an uninitialised handle when the rectangle has no area or the fallback font cannot be cut.
// `fallback` may be null: characters that the field's own font lacks are then left out. The result
// is not attached to the widget here.
QPDFObjectHandle fieldAppearance(QPDF& pdf, QPDFFormFieldObjectHelper& field, QPDFAnnotationObjectHelper& widget,
                                 PdfFallbackFont* fallback) {
    QPDFObjectHandle annotation = widget.getObjectHandle();
    const auto rect = annotationRect(annotation);
    if (!rect) return {};
    // A widget turned on the page (its characteristics' /R, a multiple of
    // 90 degrees anticlockwise) lays its value out along the turn.
    QPDFObjectHandle characteristics = annotation.getKey("/MK");
    QPDFObjectHandle turn = characteristics.isDictionary() ? characteristics.getKey("/R") : QPDFObjectHandle();
    // The added 360 brings a negative turn into range: -90 becomes 270. An angle that is not a
    // multiple of 90 is drawn unturned.
    const int rotation = turn.isInteger() ? int(((turn.getIntValue() % 360) + 360) % 360) : 0;
    const bool across = rotation == 90 || rotation == 270;
    // A widget 20 wide and 100 high, turned by 90, is laid out as 100 by 20.
    const double width = across ? rect->ury - rect->lly : rect->urx - rect->llx;
    const double height = across ? rect->urx - rect->llx : rect->ury - rect->lly;
    const int flags = field.getFlags();
    const bool choice = field.getFieldType() == "/Ch";
    // A combo box shows its value on one line like a text field. Flag bits are read by field type,
    // so the text flags are not applied to a choice.
    const bool list = choice && !(flags & ff_ch_combo);
    const bool multiLine = !choice && (flags & ff_tx_multiline);
    const int quadding = std::clamp(field.getQuadding(), 0, 2);

    // The lines to show, and the chosen ones of a list box.
    std::vector<std::u32string> texts;
    std::set<std::string> chosen;
    QPDFObjectHandle value = field.getValue();
    if (value.isString()) chosen.insert(value.getUTF8Value());
    if (value.isArray())
        for (QPDFObjectHandle item : value.aitems())
            if (item.isString() && chosen.size() < kMostOptions) chosen.insert(item.getUTF8Value());
    std::vector<bool> marked;
    size_t charactersLeft = kMostCharacters;
    if (list) {
        QPDFObjectHandle options = field.getInheritableFieldValue("/Opt");
        const int count = options.isArray() ? int(std::min(size_t(options.getArrayNItems()), kMostOptions)) : 0;
        QPDFObjectHandle top = field.getInheritableFieldValue("/TI");
        const int first = top.isInteger() ? int(std::clamp(top.getIntValue(), 0LL, (long long)count)) : 0;
        for (int i = first; i < count; ++i) {
            QPDFObjectHandle option = options.getArrayItem(i);
            // /V holds the export value, so the marks are matched by the pair's first item while
            // the second one is shown.
            const std::string exported = option.isArray() && option.getArrayNItems() >= 1 &&
                                                 option.getArrayItem(0).isString()
                                             ? option.getArrayItem(0).getUTF8Value()
                                             : optionText(option);
            texts.push_back(charactersOf(optionText(option), charactersLeft));
            marked.push_back(chosen.count(exported) > 0);
        }
    } else {
        std::string text = value.isString() ? value.getUTF8Value()
                           : value.isArray() && value.getArrayNItems() > 0 && value.getArrayItem(0).isString()
                               ? value.getArrayItem(0).getUTF8Value()
                               : std::string();
        std::u32string characters = charactersOf(text, charactersLeft);
        // Line breaks: \r\n, \r or \n; a single-line field shows them as spaces.
        std::u32string plain;
        for (size_t i = 0; i < characters.size(); ++i) {
            char32_t c = characters[i];
            // The \r of a pair is dropped and its \n does the work: "a\r\nb" has one break, or one
            // space in a single-line field.
            if (c == U'\r' && i + 1 < characters.size() && characters[i + 1] == U'\n') continue;
            if (c == U'\r') c = U'\n';
            if (c == U'\n' && !multiLine) c = U' ';
            else if (c < 0x20 && c != U'\n') c = U' ';
            plain += c;
        }
        texts.push_back(plain);
    }

    // The font of each character.
    const PdfDefaultAppearance look = pdfDefaultAppearance(field.getDefaultAppearance());
    QPDFObjectHandle fonts = field.getDefaultResources().getKey("/Font");
    QPDFObjectHandle widgetResources = annotation.getKey("/DR");
    if (widgetResources.isDictionary() && widgetResources.getKey("/Font").isDictionary()) fonts = widgetResources.getKey("/Font");
    const OwnFont own(fonts.isDictionary() && !look.font.empty() ? fonts.getKey(look.font) : QPDFObjectHandle());
    // One character missing from the field's font sends the text to the fallback wherever that has
    // the glyphs, instead of mixing fonts inside a word. For a list this is decided over all the
    // options together.
    bool ownCoversAll = own.usable();
    for (const std::u32string& text : texts)
        for (char32_t c : text)
            if (c != U'\n' && !own.covers(c)) ownCoversAll = false;
    std::set<char32_t> fallbackCharacters;
    std::map<char32_t, double> fallbackWidths;
    bool ownUsed = false;
    auto glyphsOf = [&](const std::u32string& text) {
        std::vector<Glyph> glyphs;
        // A character that neither font holds adds no glyph and takes up no room.
        for (char32_t c : text) {
            if (c == U'\n') {
                glyphs.push_back({c, false, 0});
            } else if (!ownCoversAll && fallback && fallback->covers(c)) {
                auto known = fallbackWidths.find(c);
                if (known == fallbackWidths.end()) known = fallbackWidths.emplace(c, fallback->width(c)).first;
                glyphs.push_back({c, true, known->second});
                fallbackCharacters.insert(c);
            } else if (own.covers(c)) {
                glyphs.push_back({c, false, own.width(c)});
                ownUsed = true;
            }
        }
        return glyphs;
    };
    std::vector<std::vector<Glyph>> glyphs;
    for (const std::u32string& text : texts) glyphs.push_back(glyphsOf(text));

    // The border and background the field gives.
    std::string content;
    const auto background = characteristics.isDictionary() ? pdfColourOf(characteristics.getKey("/BG")) : std::nullopt;
    const auto borderColour = characteristics.isDictionary() ? pdfColourOf(characteristics.getKey("/BC")) : std::nullopt;
    // No colour means no border, whatever width is given. The cap of half the shorter side keeps
    // the stroked rectangle from getting a negative size.
    const double border = borderColour ? std::min(annotationBorderWidth(annotation), std::min(width, height) / 2) : 0;
    if (background)
        content += background->fill() + " 0 0 " + pdfNumber(width) + " " + pdfNumber(height) + " re f\n";
    // A stroke lies half on each side of its path: with width 100 and border 2 the path runs from
    // 1 to 99 and the ink from 0 to 100.
    if (borderColour && border > 0)
        content += borderColour->stroke() + " " + pdfNumber(border) + " w " + pdfNumber(border / 2) + " " +
                   pdfNumber(border / 2) + " " + pdfNumber(width - border) + " " + pdfNumber(height - border) + " re S\n";

    const bool comb = !choice && (flags & ff_tx_comb) && !multiLine && !(flags & ff_tx_password) &&
                      !(flags & ff_tx_file_select);
    QPDFObjectHandle maxLength = field.getInheritableFieldValue("/MaxLen");
    const long long cells = comb && maxLength.isInteger() ? std::clamp(maxLength.getIntValue(), 0LL, 10000LL) : 0;
    // A comb with a border has its cells divided by the border's lines.
    if (cells > 1 && borderColour && border > 0) {
        content += borderColour->stroke() + " " + pdfNumber(border) + " w\n";
        for (long long i = 1; i < cells; ++i) {
            const double x = width * double(i) / double(cells);
            content += pdfNumber(x) + " 0 m " + pdfNumber(x) + " " + pdfNumber(height) + " l S\n";
        }
    }
    const double inset = border + kPadding;
    const double innerWidth = width - 2 * inset, innerHeight = height - 2 * inset;
    if (innerWidth > 0 && innerHeight > 0) {
        double size = look.size;
        // Height 20 and border 1 leave 14 inside, so the size is 14 / 1.15, about 12.2. A text 10
        // units wide in 94 then brings it down to 9.4. A size given by the field is not shrunk.
        if (size <= 0) {
            // As large as fits: a single line fills the height, and
            // shrinks until it fits the width.
            size = multiLine || list ? kMultiLineAutoSize : innerHeight / kLineSpacing;
            if (!multiLine && !list && !glyphs.empty() && cells == 0) {
                const double textWidth = widthOf(glyphs[0]);
                if (textWidth > 0) size = std::min(size, innerWidth / textWidth);
            }
            size = std::max(size, 1.0);
        }
        std::string text = "BT\n" + (look.colour ? look.colour->fill() : std::string("0 g")) + "\n";
        std::string marks;
        if (multiLine || list) {
            // With height 60, inset 3 and size 12 the first baseline is at 46.8 and the next, 13.8
            // lower, at 33.
            double baseline = height - inset - kAscent * size;
            std::vector<Line> lines;
            for (size_t i = 0; i < glyphs.size(); ++i) {
                // `wrapped` counts in units of the size, hence the division. A list's options are
                // not wrapped; the clip cuts them.
                std::vector<Line> broken = multiLine ? wrapped(glyphs[i], innerWidth / size) : std::vector<Line>{glyphs[i]};
                for (Line& line : broken) {
                    // By then the line's top, 0.85 of the size above its baseline, is under the
                    // clip's lower edge. The break leaves the inner loop alone, but `baseline`
                    // stays put, so later options stop here too.
                    if (baseline < inset - size) break;
                    // The band runs from border to border. Its height equals the line step, so the
                    // bands of neighbouring options meet without a gap.
                    if (list && marked[i])
                        marks += std::string(kChosenBackground) + " " + pdfNumber(border) + " " +
                                 pdfNumber(baseline - kDescent * size) + " " + pdfNumber(width - 2 * border) + " " +
                                 pdfNumber(size * kLineSpacing) + " re f\n";
                    // With 94 inside and a line of 40, centring adds 27 to the inset. A line that
                    // is too long has negative slack and, when set to the right, sticks out on the
                    // left.
                    const double slack = innerWidth - widthOf(line) * size;
                    const double x = inset + (quadding == 1 ? slack / 2 : quadding == 2 ? slack : 0);
                    text += "1 0 0 1 " + pdfNumber(x) + " " + pdfNumber(baseline) + " Tm\n" + shown(line, size, fallback);
                    baseline -= kLineSpacing * size;
                }
            }
        } else if (!glyphs.empty()) {
            const Line& line = glyphs[0];
            // The line in the middle of the field's height.
            const double baseline = (height - size) / 2 + kDescent * size;
            if (cells > 0) {
                const double cell = width / double(cells);
                // Cells share the full width, as the dividing lines do, not the padded one. In the
                // third cell of 25 a glyph 6 wide starts at 50 + 9.5 = 59.5. Characters past the
                // last cell are not shown.
                for (size_t i = 0; i < line.size() && i < size_t(cells); ++i) {
                    const double x = cell * double(i) + (cell - line[i].width / 1000 * size) / 2;
                    text += "1 0 0 1 " + pdfNumber(x) + " " + pdfNumber(baseline) + " Tm\n" +
                            shown(Line{line[i]}, size, fallback);
                }
            } else {
                const double slack = innerWidth - widthOf(line) * size;
                const double x = inset + (quadding == 1 ? slack / 2 : quadding == 2 ? slack : 0);
                text += "1 0 0 1 " + pdfNumber(x) + " " + pdfNumber(baseline) + " Tm\n" + shown(line, size, fallback);
            }
        }
        text += "ET\n";
        // /Tx BMC and EMC enclose the part a reader replaces when the value changes. The marks
        // come before the clip because they reach into the padding, and before the text because
        // they would cover it.
        content += "/Tx BMC\nq\n" + marks + pdfNumber(inset) + " " + pdfNumber(inset) + " " + pdfNumber(innerWidth) +
                   " " + pdfNumber(innerHeight) + " re W n\n" + text + "Q\nEMC\n";
    }

    QPDFObjectHandle fontResources = QPDFObjectHandle::newDictionary();
    // An unusable font is not listed, as `ownUsed` needs a character that the font covers.
    if (ownUsed) fontResources.replaceKey(kOwnFont, own.font());
    if (!fallbackCharacters.empty()) {
        QPDFObjectHandle font = fallback->fontFor(pdf, fallbackCharacters);
        // Without the font's program the text would show in no font.
        if (!font.isInitialized()) return {};
        fontResources.replaceKey(kFallbackFont, font);
    }
    QPDFObjectHandle appearance = QPDFObjectHandle::newStream(&pdf, content);
    QPDFObjectHandle dict = appearance.getDict();
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    dict.replaceKey("/BBox", QPDFObjectHandle::newFromRectangle({0, 0, width, height}));
    // The form's box, turned, lands on the widget's rectangle.
    if (rotation == 90 || rotation == 180 || rotation == 270) {
        // A turn of 90 gives [0 1 -1 0 0 0]: a 100 by 20 box lands on -20 to 0 across and 0 to 100
        // up. No shift is needed, since readers fit the turned box to the rectangle.
        const int c = rotation == 180 ? -1 : 0, sn = rotation == 90 ? 1 : rotation == 270 ? -1 : 0;
        dict.replaceKey("/Matrix", QPDFObjectHandle::newArray({QPDFObjectHandle::newInteger(c),
                                                              QPDFObjectHandle::newInteger(sn),
                                                              QPDFObjectHandle::newInteger(-sn),
                                                              QPDFObjectHandle::newInteger(c),
                                                              QPDFObjectHandle::newInteger(0),
                                                              QPDFObjectHandle::newInteger(0)}));
    }
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/Font", fontResources);
    dict.replaceKey("/Resources", resources);
    return appearance;
}
