// Printable comments that came without an appearance print as readers
// draw them: text markup from its QuadPoints, lines with their endings
// and leader lines, shapes with their border, dash, colours and opacity,
// sticky notes as their icon. Each comment sits on a half-A4 page, which
// prints twice its size: page point x, y prints at 2x, 2y.

#include "pdf_file.h"
#include "rendered_page.h"

#include <QColor>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

// What a region of the printed page, in points, shows: the share of its
// pixels in `ink` lies between `least` and `most`.
struct Seen {
    double x, y, width, height;
    Ink ink;
    double least, most = 1;
};

struct CommentCase {
    const char* what;
    QByteArray annotation;  // the page's one annotation, without its /Type, /Rect and /F
    QByteArray flags;
    std::vector<Seen> seen;
    QByteArray content = {};  // the page's own drawing beneath
};

double shareOf(const QImage& page, const Seen& s) {
    return double(inkIn(page, s.ink, s.x, s.y, s.width, s.height)) / (int(s.width) * int(s.height));
}

TEST_F(PrintedPageTest, CommentsWithoutAnAppearancePrintAsReadersDrawThem) {
    // Every comment's rectangle is 40, 40 to 160, 110 on the page: 80, 80
    // to 320, 220 printed. Squares, circles and notes fill it; the
    // others draw where their points are.
    const QByteArray print = "/F 4";
    const CommentCase cases[] = {
        // Multiplied into the page, a highlight leaves the text beneath dark.
        {"a highlight", "/Subtype/Highlight/C[0 1 0]/QuadPoints[50 100 150 100 50 50 150 50]", print,
         {{204, 104, 92, 92, Ink::Green, 0.95}, {104, 104, 92, 92, Ink::Black, 0.95}},
         fill(Ink::Black, 50, 50, 50, 50)},
        {"an underline", "/Subtype/Underline/C[0 0 1]/QuadPoints[50 100 150 100 50 60 150 60]", print,
         {{104, 124, 192, 4, Ink::Blue, 0.9}, {100, 134, 200, 66, Ink::Blue, 0, 0}}},
        {"a strike-out", "/Subtype/StrikeOut/C[0 0 1]/QuadPoints[50 100 150 100 50 60 150 60]", print,
         {{104, 148, 192, 4, Ink::Blue, 0.9}, {100, 100, 200, 40, Ink::Blue, 0, 0}, {100, 160, 200, 40, Ink::Blue, 0, 0}}},
        {"a squiggly underline", "/Subtype/Squiggly/C[0 0 1]/QuadPoints[50 100 150 100 50 60 150 60]", print,
         {{100, 118, 200, 18, Ink::Blue, 0.1}, {100, 140, 200, 60, Ink::Blue, 0, 0}}},
        {"a line with a closed arrow at its end", "/Subtype/Line/L[50 75 150 75]/C[0 0 1]/IC[0 1 0]/BS<</W 2>>/LE[/None/ClosedArrow]",
         print, {{104, 148, 150, 4, Ink::Blue, 0.9}, {280, 135, 20, 30, Ink::Green, 0.05}, {100, 100, 200, 30, Ink::Blue, 0, 0}}},
        // Leader lines stand up from the ends for a positive length; the
        // line runs between them, their extension past it.
        {"a line with leader lines", "/Subtype/Line/L[50 60 150 60]/LL 20/LLE 5/C[0 0 1]/BS<</W 2>>", print,
         {{104, 158, 192, 4, Ink::Blue, 0.9}, {98, 122, 4, 46, Ink::Blue, 0.6}, {298, 122, 4, 46, Ink::Blue, 0.6},
          {110, 100, 180, 50, Ink::Blue, 0, 0}}},
        {"a square with an inside colour", "/Subtype/Square/C[0 0 1]/IC[0 1 0]/BS<</W 4>>", print,
         {{100, 100, 200, 100, Ink::Green, 0.95}, {81, 120, 6, 60, Ink::Blue, 0.9}}},
        {"a dashed square", "/Subtype/Square/C[0 0 1]/BS<</W 4/S/D/D[10 10]>>", print,
         {{90, 81, 220, 6, Ink::Blue, 0.3, 0.7}, {100, 100, 200, 100, Ink::White, 1}}},
        {"a circle", "/Subtype/Circle/C[0 0 1]/IC[0 1 0]", print,
         {{180, 140, 40, 20, Ink::Green, 0.95}, {81, 81, 15, 15, Ink::White, 1}, {304, 204, 15, 15, Ink::White, 1}}},
        {"a polygon", "/Subtype/Polygon/Vertices[50 50 150 50 100 100]/C[0 0 1]/IC[0 1 0]", print,
         {{190, 110, 20, 20, Ink::Green, 0.9}, {100, 170, 30, 30, Ink::White, 1}}},
        {"a polyline", "/Subtype/PolyLine/Vertices[50 50 100 100 150 50]/C[0 0 1]/BS<</W 4>>", print,
         {{146, 146, 8, 8, Ink::Blue, 0.3}, {190, 104, 20, 20, Ink::White, 1}}},
        {"an ink drawing", "/Subtype/Ink/InkList[[50 75 100 75 150 75]]/C[0 0 1]/BS<</W 4>>", print,
         {{104, 146, 192, 8, Ink::Blue, 0.9}}},
        {"a square at half its opacity", "/Subtype/Square/C[]/IC[0 0 1]/CA 0.5", print,
         {{110, 110, 180, 80, Ink::PaleBlue, 0.95}}},
        {"a sticky note", "/Subtype/Text/C[0 0 1]/Name/Note", print, {{86, 208, 20, 7, Ink::Blue, 0.8}, {130, 100, 190, 100, Ink::White, 1}}},
        // Only what a reader prints.
        {"a highlight without the Print flag", "/Subtype/Highlight/C[0 1 0]/QuadPoints[50 100 150 100 50 50 150 50]",
         {}, {{100, 100, 200, 100, Ink::White, 1}}},
        {"a hidden line", "/Subtype/Line/L[50 75 150 75]/C[0 0 1]", "/F 6", {{100, 100, 200, 100, Ink::White, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage page = mergedPage(onePage("/MediaBox[0 0 297.5 421]", "/Annots[5 0 R]",
                                               c.content.isEmpty() ? fill(Ink::White, 0, 0, 1, 1) : c.content,
                                               {"<</Type/Annot/Rect[40 40 160 110]" + c.flags + c.annotation + ">>"}));
        ASSERT_FALSE(page.isNull());
        for (const Seen& s : c.seen) {
            SCOPED_TRACE(std::string(nameOf(s.ink)) + " at " + std::to_string(int(s.x)) + ", " + std::to_string(int(s.y)));
            const double share = shareOf(page, s);
            EXPECT_GE(share, s.least);
            EXPECT_LE(share, s.most);
        }
        // Nothing prints outside the comment's rectangle.
        EXPECT_EQ(markedIn(page, 0, 0, 595, 78) + markedIn(page, 0, 222, 595, 620) + markedIn(page, 0, 78, 78, 144) +
                      markedIn(page, 322, 78, 273, 144),
                  0);
    }
}

// Writers give comments drawn from their points any rectangle: pdfTeX's
// are empty, at the first point, Ghostscript's two points square. Readers
// draw the comment at its points in full all the same.
TEST_F(PrintedPageTest, CommentsPrintAtTheirPointsWhateverTheirRectangle) {
    struct PointsCase {
        const char* what;
        QByteArray annotation;
        Seen seen;  // where the points are, printed
    };
    const PointsCase cases[] = {
        {"a highlight", "/Subtype/Highlight/C[0 1 0]/QuadPoints[50 100 150 100 50 50 150 50]",
         {104, 104, 192, 92, Ink::Green, 0.95}},
        {"an underline", "/Subtype/Underline/C[0 0 1]/QuadPoints[50 100 150 100 50 60 150 60]",
         {104, 124, 192, 4, Ink::Blue, 0.9}},
        {"a strike-out", "/Subtype/StrikeOut/C[0 0 1]/QuadPoints[50 100 150 100 50 60 150 60]",
         {104, 148, 192, 4, Ink::Blue, 0.9}},
        {"a squiggly underline", "/Subtype/Squiggly/C[0 0 1]/QuadPoints[50 100 150 100 50 60 150 60]",
         {100, 118, 200, 18, Ink::Blue, 0.1}},
        {"a line with a closed arrow at its end",
         "/Subtype/Line/L[50 75 150 75]/C[0 0 1]/IC[0 1 0]/BS<</W 2>>/LE[/None/ClosedArrow]",
         {104, 148, 150, 4, Ink::Blue, 0.9}},
        {"a polygon", "/Subtype/Polygon/Vertices[50 50 150 50 100 100]/C[0 0 1]/IC[0 1 0]", {190, 110, 20, 20, Ink::Green, 0.9}},
        {"a polyline", "/Subtype/PolyLine/Vertices[50 50 100 100 150 50]/C[0 0 1]/BS<</W 4>>", {146, 146, 8, 8, Ink::Blue, 0.3}},
        {"an ink drawing", "/Subtype/Ink/InkList[[50 75 100 75 150 75]]/C[0 0 1]/BS<</W 4>>",
         {104, 146, 192, 8, Ink::Blue, 0.9}},
    };
    const QByteArray rects[] = {"[50 75 50 75]", "[149 74 151 76]"};
    for (const auto& c : cases) {
        for (const QByteArray& rect : rects) {
            SCOPED_TRACE(std::string(c.what) + " in " + rect.toStdString());
            const QImage page = mergedPage(onePage("/MediaBox[0 0 297.5 421]", "/Annots[5 0 R]", fill(Ink::White, 0, 0, 1, 1),
                                                   {"<</Type/Annot/F 4/Rect" + rect + c.annotation + ">>"}));
            ASSERT_FALSE(page.isNull());
            EXPECT_GE(shareOf(page, c.seen), c.seen.least);
            // Nothing but the comment: far from its points the page is blank.
            EXPECT_EQ(markedIn(page, 0, 0, 595, 78) + markedIn(page, 0, 222, 595, 620), 0);
        }
    }
}

// A note shows the icon its name names, 20 points square from its
// rectangle's upper left whatever the rectangle's size; a name readers do
// not know, or none, shows as a note.
TEST_F(PrintedPageTest, StickyNotesShowTheIconTheyName) {
    const QByteArray names[] = {"/Comment", "/Key", "/Note", "/Help", "/NewParagraph", "/Paragraph",
                                "/Insert", "/Check", "/Circle", "/Cross", "/Star", "/RightArrow",
                                "/RightPointer", "/UpArrow", "/UpLeftArrow", "/CrossHairs", "/Bookmark", ""};
    constexpr int kColumns = 6, kStep = 45;
    QList<QByteArray> notes;
    QByteArray list = "/Annots[";
    for (size_t i = 0; i < std::size(names); ++i) {
        const int left = 20 + kStep * int(i % kColumns), top = 400 - kStep * int(i / kColumns);
        // Empty, as pdfTeX writes them, or far smaller than the icon.
        const QByteArray rect = i % 2 ? "[" + QByteArray::number(left) + " " + QByteArray::number(top) + " " +
                                            QByteArray::number(left) + " " + QByteArray::number(top) + "]"
                                      : "[" + QByteArray::number(left) + " " + QByteArray::number(top - 5) + " " +
                                            QByteArray::number(left + 5) + " " + QByteArray::number(top) + "]";
        notes.append("<</Type/Annot/Subtype/Text/F 4/C[0 0 1]/Rect" + rect + (names[i].isEmpty() ? "" : "/Name" + names[i]) +
                     ">>");
        list += QByteArray::number(5 + int(i)) + " 0 R ";
    }
    const QImage page = mergedPage(onePage("/MediaBox[0 0 297.5 421]", list + "]", fill(Ink::White, 0, 0, 1, 1), notes));
    ASSERT_FALSE(page.isNull());
    // Each icon as the blue of its 20-point square, printed 40 pixels.
    std::vector<QByteArray> icons;
    for (size_t i = 0; i < std::size(names); ++i) {
        const int left = 2 * (20 + kStep * int(i % kColumns)), top = 2 * (400 - kStep * int(i / kColumns));
        QByteArray icon;
        for (int y = top - 40; y < top; ++y)
            for (int x = left; x < left + 40; ++x) icon += inkAt(page, x + 0.5, y + 0.5) == Ink::Blue ? '1' : '0';
        SCOPED_TRACE(names[i].toStdString());
        // In the note's colour, and within its square.
        EXPECT_GE(icon.count('1'), 200);
        EXPECT_EQ(markedIn(page, left - 6, top, 52, 6) + markedIn(page, left + 40, top - 46, 6, 52), 0);
        icons.push_back(icon);
    }
    const size_t note = 2;
    for (size_t i = 0; i + 2 < std::size(names); ++i)
        for (size_t j = i + 1; j + 2 < std::size(names); ++j)
            EXPECT_NE(icons[i], icons[j]) << names[i].toStdString() << " and " << names[j].toStdString() << " look alike";
    EXPECT_EQ(icons[std::size(names) - 2], icons[note]) << "an unknown name";
    EXPECT_EQ(icons[std::size(names) - 1], icons[note]) << "no name";
}

// The darkest of the pixels within x, y, width, height points, by their
// lightness (0 black, 255 white).
int darkestIn(const QImage& page, double x, double y, double width, double height) {
    int darkest = 255;
    for (int px = int(x); px < int(x + width); ++px)
        for (int py = int(y); py < int(y + height); ++py)
            darkest = std::min(darkest, page.pixelColor(px, page.height() - 1 - py).lightness());
    return darkest;
}

// A FreeText comment without an appearance: its colour fills its box, the
// text is black Helvetica where its default appearance is missing, and
// all of it shows through the comment's opacity.
TEST_F(PrintedPageTest, FreeTextCommentsFillTheirBoxWithTheirColourThroughTheirOpacity) {
    struct FreeTextCase {
        const char* what;
        QByteArray annotation;
        QColor box;           // its fill, below the text
        int darkestLeast, darkestMost;  // the text's darkest pixel
    };
    const FreeTextCase cases[] = {
        {"yellow at half its opacity, no default appearance", "/C[1 1 0]/CA .5", QColor(255, 255, 128), 70, 160},
        {"yellow", "/C[1 1 0]", QColor(255, 255, 0), 0, 50},
        {"blue text at half its opacity, no colour", "/CA .5/DA(0 0 1 rg /Helv 12 Tf)", QColor(255, 255, 255), 160, 220},
        {"a colour of nothing", "/C[]", QColor(255, 255, 255), 0, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage page =
            mergedPage(onePage("/MediaBox[0 0 297.5 421]", "/Annots[5 0 R]", fill(Ink::White, 0, 0, 1, 1),
                               {"<</Type/Annot/Subtype/FreeText/F 4/Rect[40 40 160 110]/Contents(HHHH)" + c.annotation + ">>"}));
        ASSERT_FALSE(page.isNull());
        for (const auto [x, y] : {std::pair{250, 120}, std::pair{150, 100}, std::pair{300, 150}}) {
            const QColor seen = page.pixelColor(x, page.height() - 1 - y);
            EXPECT_NEAR(seen.red(), c.box.red(), 20) << x << ", " << y;
            EXPECT_NEAR(seen.green(), c.box.green(), 20) << x << ", " << y;
            EXPECT_NEAR(seen.blue(), c.box.blue(), 20) << x << ", " << y;
        }
        // The text, 24 pixels high from the upper left inside the border.
        const int darkest = darkestIn(page, 84, 186, 120, 30);
        EXPECT_GE(darkest, c.darkestLeast);
        EXPECT_LE(darkest, c.darkestMost);
    }
}

}
