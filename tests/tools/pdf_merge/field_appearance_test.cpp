// Text and choice fields that come without an appearance, or whose file
// asks for them to be made, print their values as readers show them: in
// a font that has the value's glyphs (Chinese too), in the field's size
// and colour, placed as its quadding says, wrapped in a multi-line field,
// a character to a cell in a comb field. Each field sits on a half-A4
// page, which prints twice its size: page point x, y prints at 2x, 2y.

#include "pdf_file.h"
#include "rendered_page.h"

#include "tools/pdf_merger_util.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <vector>
// Use the std::shared_ptr interfaces of qpdf only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>

namespace {

// The form's resources: Helvetica, and a Chinese font that the file does
// not carry, as forms made for Chinese readers name it.
constexpr const char* kResources =
    "/DR<</Font<</Helv<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>"
    "/Song<</Type/Font/Subtype/Type0/BaseFont/STSong-Light/Encoding/UniGB-UCS2-H/DescendantFonts[<</Type/Font"
    "/Subtype/CIDFontType0/BaseFont/STSong-Light/CIDSystemInfo<</Registry(Adobe)/Ordering(GB1)/Supplement 4>>"
    "/FontDescriptor<</Type/FontDescriptor/FontName/STSong-Light/Flags 6/FontBBox[-25 -254 1000 880]"
    "/ItalicAngle 0/Ascent 880/Descent -120/CapHeight 880/StemV 80>>>>]>>>>>>";

// What prints in a region of the page, in points: the share of its pixels
// that are marked lies between `least` and `most`.
struct Marked {
    double x, y, width, height;
    double least, most = 1;
};

// The field's value as Noto Sans CJK SC draws it at `size` points from
// the baseline at x, y, printed twice its size: the value's glyphs,
// where they should print.
QImage expectedText(const QString& text, double size, double x, double y) {
    QImage image(595, 842, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(int(size * 2));
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x * 2, 842 - y * 2), text);
    return image;
}

// How much the marked pixels of two pages agree: those marked on both
// over those marked on either.
double overlap(const QImage& a, const QImage& b) {
    int both = 0, either = 0;
    for (int y = 0; y < a.height() && y < b.height(); ++y)
        for (int x = 0; x < a.width() && x < b.width(); ++x) {
            const bool inA = qGray(a.pixel(x, y)) < 160, inB = qGray(b.pixel(x, y)) < 160;
            both += inA && inB;
            either += inA || inB;
        }
    return either == 0 ? 0 : double(both) / either;
}

struct FieldCase {
    const char* what;
    QByteArray field;     // the widget's entries past its type and rectangle
    QByteArray form;      // the form's entries past its fields and resources
    std::vector<Marked> marked;
    // The value's glyphs where they should print: its text, size and
    // baseline on the page.
    std::optional<QString> glyphs = std::nullopt;
    double size = 0, x = 0, y = 0;
};

double markedShare(const QImage& page, const Marked& m) {
    return double(markedIn(page, m.x, m.y, m.width, m.height)) / (int(m.width) * int(m.height));
}

TEST_F(PrintedPageTest, FieldValuesPrintInAFontThatHasTheirGlyphsAsTheFieldLaysThemOut) {
    // Every field is 260 by 50 points from 20, 150 on the page: 40, 300
    // to 560, 400 printed. A line of 20 points sits with its baseline 19
    // points up, 2 points in from the side.
    const QByteArray chinese = "<FEFF6797 5C0F 6EE1 0020 4E94 5E74 7EA7>";
    const QString name = QStringLiteral("林小满 五年级");
    const QByteArray text = "/FT/Tx/T(name)/F 4";
    const FieldCase cases[] = {
        {"a Chinese name in the form's Chinese font", text + "/V" + chinese + "/DA(/Song 20 Tf 0 g)",
         "/NeedAppearances true", {}, name, 20, 22, 169},
        {"a Chinese name in a Latin font", text + "/V" + chinese + "/DA(/Helv 20 Tf 0 g)", {}, {}, name, 20, 22, 169},
        {"a Chinese choice", "/FT/Ch/Ff 131072/T(class)/F 4/Opt[" + chinese + "]/V" + chinese + "/DA(/Song 20 Tf 0 g)",
         {}, {}, name, 20, 22, 169},
        // 0 to 1, 1 to 2 and 2 to 3 of the field's width, printed.
        {"a value to the right", text + "/V(42)/Q 2/DA(/Helv 20 Tf 0 g)", {},
         {{40, 300, 340, 100, 0, 0}, {480, 330, 80, 40, 0.05}}},
        {"a value in the middle", text + "/V(42)/Q 1/DA(/Helv 20 Tf 0 g)", {},
         {{40, 300, 200, 100, 0, 0}, {360, 300, 200, 100, 0, 0}, {260, 330, 80, 40, 0.05}}},
        // Two lines from the top, the second below the first.
        {"a multi-line value", text + "/Ff 4096/V(first line\rsecond line)/DA(/Helv 12 Tf 0 g)", {},
         {{44, 376, 120, 20, 0.05}, {44, 348, 120, 20, 0.05}, {40, 300, 520, 40, 0, 0}}},
        {"a value wrapped to its width",
         text + "/Ff 4096/V(every word of this value goes on and on past the end of the field)/DA(/Helv 12 Tf 0 g)",
         {}, {{44, 348, 120, 20, 0.05}, {44, 376, 120, 20, 0.05}}},
        // Five cells of 104 points printed: each digit in the middle of its own.
        {"a comb", text + "/Ff 16777216/MaxLen 5/V(12345)/DA(/Helv 20 Tf 0 g)", {},
         {{72, 330, 40, 40, 0.05}, {384, 330, 40, 40, 0.05}, {488, 330, 40, 40, 0.05}, {136, 300, 16, 100, 0, 0},
          {240, 300, 16, 100, 0, 0}, {344, 300, 16, 100, 0, 0}}},
        {"a size to fit", text + "/V(big)/DA(/Helv 0 Tf 0 g)", {}, {{44, 310, 120, 80, 0.15}}},
    };
    // A field turned a quarter anticlockwise, 50 points wide and 260 tall
    // on the page from 20, 150: its value starts at the bottom and runs up.
    const FieldCase turned[] = {
        {"a turned field", text + "/V(42)/MK<</R 90>>/DA(/Helv 20 Tf 0 g)", {},
         {{40, 304, 100, 90, 0.05}, {40, 420, 100, 300, 0, 0}}},
    };
    auto check = [&](const FieldCase& c, const QByteArray& rect, const std::vector<Marked>& outside) {
        SCOPED_TRACE(c.what);
        const QImage page = mergedPage(
            onePage("/MediaBox[0 0 297.5 421]", "/Annots[5 0 R]", fill(Ink::White, 0, 0, 1, 1),
                    {"<</Type/Annot/Subtype/Widget" + rect + c.field + ">>"},
                    "/AcroForm<</Fields[5 0 R]" + QByteArray(kResources) + c.form + ">>"));
        ASSERT_FALSE(page.isNull());
        for (const Marked& m : c.marked) {
            SCOPED_TRACE(std::to_string(int(m.x)) + ", " + std::to_string(int(m.y)));
            const double share = markedShare(page, m);
            EXPECT_GE(share, m.least);
            EXPECT_LE(share, m.most);
        }
        if (c.glyphs) EXPECT_GT(overlap(page, expectedText(*c.glyphs, c.size, c.x, c.y)), 0.7);
        // Nothing prints outside the field.
        for (const Marked& m : outside) EXPECT_EQ(markedIn(page, m.x, m.y, m.width, m.height), 0);
    };
    for (const auto& c : cases) check(c, "/Rect[20 150 280 200]", {{0, 0, 595, 300}, {0, 400, 595, 442}});
    for (const auto& c : turned) check(c, "/Rect[20 150 70 410]", {{0, 0, 595, 300}, {0, 820, 595, 22}, {140, 300, 455, 520}});
}

// Two fields of the same Chinese characters, and one of others: the
// merged file carries the fallback font as subsets of the glyphs the
// values use, one for each set of characters, not the 16 MiB font.
TEST_F(PrintedPageTest, TheFallbackFontGoesInAsSubsetsOfTheGlyphsUsed) {
    const QByteArray field = "<</Type/Annot/Subtype/Widget/FT/Tx/F 4/DA(/Helv 12 Tf 0 g)";
    const PdfMergeResult result = PdfMergerUtil::mergePdfs(
        {write(QStringLiteral("表格.pdf"),
               onePage("/MediaBox[0 0 297.5 421]", "/Annots[5 0 R 6 0 R 7 0 R]", fill(Ink::White, 0, 0, 1, 1),
                       {field + "/T(a)/V<FEFF6797 5C0F 6EE1>/Rect[20 20 200 40]>>",
                        field + "/T(b)/V<FEFF6797 5C0F 6EE1>/Rect[20 60 200 80]>>",
                        field + "/T(c)/V<FEFF4E94 5E74 7EA7>/Rect[20 100 200 120]>>"},
                       "/AcroForm<</Fields[5 0 R 6 0 R 7 0 R]" + QByteArray(kResources) + ">>"))},
        output());
    ASSERT_TRUE(result.ok());
    QPDF merged;
    merged.processFile(output().toLocal8Bit().constData());
    std::set<std::string> names;
    size_t programs = 0;
    for (QPDFObjectHandle object : merged.getAllObjects()) {
        if (!object.isStream() || !object.getDict().getKey("/Subtype").isNameAndEquals("/CIDFontType0C")) continue;
        ++programs;
        EXPECT_LT(object.getStreamData(qpdf_dl_all)->getSize(), 16u << 10);
    }
    for (QPDFObjectHandle object : merged.getAllObjects())
        if (object.isDictionary() && object.getKey("/Subtype").isNameAndEquals("/Type0"))
            names.insert(object.getKey("/BaseFont").getName());
    EXPECT_EQ(programs, 2u);
    ASSERT_EQ(names.size(), 2u);
    for (const std::string& name : names) EXPECT_EQ(name.substr(7), "+NotoSansCJKsc-Regular") << name;
}

}
