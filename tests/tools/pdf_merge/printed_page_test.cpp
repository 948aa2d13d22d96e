// Each merged page, rendered as the print road renders it (by the render
// workers), shows its source page as a reader shows it: the box a reader
// shows, the annotations and form fields a reader prints, the layers the
// document prints.

#include "pdf_file.h"
#include "rendered_page.h"
#include "tools/pdf_merger_util.h"

#include <QImage>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A page whose box a reader shows is half an A4 page, so that it prints
// twice its size from the A4 page's corner, with a square of its own ink in
// each corner of that box (lower left, lower right, upper left, upper
// right), and red everywhere else the media box reaches.
struct BoxCase {
    const char* what;
    QByteArray tree, page;
    double llx, lly;  // the shown box's lower left corner, in the page's space
    int rotate;
    Ink corners[4];  // as printed: lower left, lower right, upper left, upper right
};

QByteArray cornerSquares(double llx, double lly, double width, double height) {
    const double side = 20;
    return fill(Ink::Red, -1000, -1000, 3000, 3000) + fill(Ink::Green, llx, lly, side, side) +
           fill(Ink::Blue, llx + width - side, lly, side, side) + fill(Ink::Black, llx, lly + height - side, side, side) +
           fill(Ink::White, llx + width - side, lly + height - side, side, side);
}

TEST_F(PrintedPageTest, APagePrintsTheBoxAReaderShows) {
    const double w = 297.5, h = 421;
    const Ink upright[4] = {Ink::Green, Ink::Blue, Ink::Black, Ink::White};
    const BoxCase cases[] = {
        // As a publisher's file with trim marks and a banner outside the trim.
        {"a trim box inside the crop box", {}, "/MediaBox[0 0 400 500]/CropBox[30 40 327.5 461]/TrimBox[80 90 280 400]",
         30, 40, 0, {upright[0], upright[1], upright[2], upright[3]}},
        {"a crop box the page tree gives", "/CropBox[30 40 327.5 461]", "/MediaBox[0 0 400 500]/TrimBox[80 90 280 400]",
         30, 40, 0, {upright[0], upright[1], upright[2], upright[3]}},
        {"a media box and crop box the page tree gives", "/MediaBox[0 0 400 500]/CropBox[30 40 327.5 461]",
         "/TrimBox[80 90 280 400]", 30, 40, 0, {upright[0], upright[1], upright[2], upright[3]}},
        {"a crop box past the media box", {}, "/MediaBox[10 20 307.5 441]/CropBox[-100 -100 400 600]", 10, 20, 0,
         {upright[0], upright[1], upright[2], upright[3]}},
        {"a trim box the size of a Letter page", {}, "/MediaBox[0 0 297.5 421]/TrimBox[0 0 612 792]", 0, 0, 0,
         {upright[0], upright[1], upright[2], upright[3]}},
        // The page turns a quarter clockwise: its lower left corner goes up.
        {"a turned page with a trim box", {}, "/MediaBox[0 0 500 400]/CropBox[40 30 461 327.5]/TrimBox[90 80 400 280]/Rotate 90",
         40, 30, 90, {Ink::Blue, Ink::White, Ink::Green, Ink::Black}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool turned = c.rotate == 90;
        const QImage page =
            mergedPage(onePage(c.tree, c.page, cornerSquares(c.llx, c.lly, turned ? h : w, turned ? w : h)));
        ASSERT_FALSE(page.isNull());
        // Each square prints 40 points wide in its corner; the middle of
        // the page is the red of the page's own content.
        const double at[4][2] = {{20, 20}, {575, 20}, {20, 822}, {575, 822}};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const Ink ink = inkAt(page, at[i][0], at[i][1]);
            EXPECT_EQ(ink, c.corners[i]) << nameOf(ink);
        }
        EXPECT_EQ(inkAt(page, 297, 421), Ink::Red);
    }
}

// A landscape page, half an A4 page, that turns a quarter: its corner
// squares, and a comment over its upper right one, print where the turn
// takes them, and the page fills the A4 page.
struct TurnCase {
    const char* what;
    QByteArray tree, page;
    Ink corners[4];  // as printed: lower left, lower right, upper left, upper right
};

TEST_F(PrintedPageTest, ATurnedPageAndItsCommentsPrintTurned) {
    const QByteArray comment = "<</Type/Annot/Subtype/Square/Rect[401 277.5 421 297.5]/F 4/AP<</N 6 0 R>>>>";
    const QByteArray blue = pdfStream(fill(Ink::Blue, 0, 0, 20, 20), "/Type/XObject/Subtype/Form/BBox[0 0 20 20]");
    // The page's own corners: green lower left, blue lower right, black
    // upper left, the comment's blue upper right.
    const Ink clockwise[4] = {Ink::Blue, Ink::Blue, Ink::Green, Ink::Black};
    const Ink anticlockwise[4] = {Ink::Black, Ink::Green, Ink::Blue, Ink::Blue};
    const TurnCase cases[] = {
        {"a quarter turn back", {}, "/Rotate -90", {anticlockwise[0], anticlockwise[1], anticlockwise[2], anticlockwise[3]}},
        {"a full turn and a quarter", {}, "/Rotate 450", {clockwise[0], clockwise[1], clockwise[2], clockwise[3]}},
        {"three quarters back, from the page tree", "/Rotate -270", {},
         {clockwise[0], clockwise[1], clockwise[2], clockwise[3]}},
        {"a quarter turn", {}, "/Rotate 90", {clockwise[0], clockwise[1], clockwise[2], clockwise[3]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray content = fill(Ink::Red, 0, 0, 421, 297.5) + fill(Ink::Green, 0, 0, 20, 20) +
                                   fill(Ink::Blue, 401, 0, 20, 20) + fill(Ink::Black, 0, 277.5, 20, 20);
        const QImage page =
            mergedPage(onePage("/MediaBox[0 0 421 297.5]" + c.tree, "/Annots[5 0 R]" + c.page, content, {comment, blue}));
        ASSERT_FALSE(page.isNull());
        const double at[4][2] = {{20, 20}, {575, 20}, {20, 822}, {575, 822}};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const Ink ink = inkAt(page, at[i][0], at[i][1]);
            EXPECT_EQ(ink, c.corners[i]) << nameOf(ink);
        }
        EXPECT_EQ(inkAt(page, 297, 421), Ink::Red);
        EXPECT_EQ(inkAt(page, 297, 3), Ink::Red);
    }
}

// An annotation over the middle of a half-A4 page: its rectangle, 100 by
// 50 points from 50, 50, prints at 100, 100, 200 by 100 points.
struct AnnotationCase {
    const char* what;
    QByteArray annotation;  // object 5, listed as the page's one annotation
    QList<QByteArray> more;  // objects 6 and on
    QByteArray catalogue;    // the catalogue's further entries
    Ink ink;                 // printed in the rectangle; white: nothing
};

// An appearance of `ink` filling 100 by 50 points.
QByteArray squareAppearance(Ink ink) {
    return pdfStream(fill(ink, 0, 0, 100, 50), "/Type/XObject/Subtype/Form/BBox[0 0 100 50]");
}

constexpr const char* kRect = "/Rect[50 50 150 100]";
// The form's own resources: the font its fields' appearances name.
constexpr const char* kForm = "/AcroForm<</Fields[5 0 R]/DR<</Font<</Helv<</Type/Font/Subtype/Type1"
                              "/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>>>>>/DA(/Helv 0 Tf 0 g)";

TEST_F(PrintedPageTest, TheAnnotationsAndFieldsAReaderPrintsPrint) {
    const QByteArray printed = "/F 4";
    const AnnotationCase cases[] = {
        {"a square comment", "<</Type/Annot/Subtype/Square" + QByteArray(kRect) + printed + "/AP<</N 6 0 R>>>>",
         {squareAppearance(Ink::Blue)}, {}, Ink::Blue},
        {"a comment without the Print flag", "<</Type/Annot/Subtype/Square" + QByteArray(kRect) + "/AP<</N 6 0 R>>>>",
         {squareAppearance(Ink::Blue)}, {}, Ink::White},
        {"a printable comment that is hidden", "<</Type/Annot/Subtype/Square" + QByteArray(kRect) + "/F 6/AP<</N 6 0 R>>>>",
         {squareAppearance(Ink::Blue)}, {}, Ink::White},
        {"a comment in a layer the document hides",
         "<</Type/Annot/Subtype/Square" + QByteArray(kRect) + printed + "/OC 7 0 R/AP<</N 6 0 R>>>>",
         {squareAppearance(Ink::Blue), "<</Type/OCG/Name(Answers)>>"}, "/OCProperties<</OCGs[7 0 R]/D<</OFF[7 0 R]>>>>",
         Ink::White},
        {"a FreeText comment without an appearance",
         "<</Type/Annot/Subtype/FreeText" + QByteArray(kRect) + printed +
             "/Contents(Well done, see the notes)/DA(/Helv 14 Tf 0 0 1 rg)/BS<</W 0>>>>",
         {}, {}, Ink::Blue},
        {"a FreeText comment in Chinese without an appearance",
         "<</Type/Annot/Subtype/FreeText" + QByteArray(kRect) + printed + "/Contents<FEFF505A5F97597D>" +
             "/DA(/Helv 14 Tf 0 0 1 rg)/BS<</W 0>>>>",
         {}, {}, Ink::Blue},
        {"a check box that is checked",
         "<</Type/Annot/Subtype/Widget/FT/Btn/T(agree)/V/Yes/AS/Yes" + QByteArray(kRect) + printed +
             "/AP<</N<</Yes 6 0 R/Off 7 0 R>>>>>>",
         {squareAppearance(Ink::Green), squareAppearance(Ink::White)}, kForm + QByteArray(">>"), Ink::Green},
        // The appearance names a font only the form's resources hold.
        {"a filled text field",
         "<</Type/Annot/Subtype/Widget/FT/Tx/T(answer)/V(42 apples)/DA(/Helv 0 Tf 0 g)" + QByteArray(kRect) + printed +
             "/AP<</N 6 0 R>>>>",
         {pdfStream("/Tx BMC BT /Helv 30 Tf 0 0 1 rg 2 12 Td (42 apples) Tj ET EMC",
                    "/Type/XObject/Subtype/Form/BBox[0 0 100 50]/Resources<<>>")},
         kForm + QByteArray(">>"), Ink::Blue},
        {"a filled text field without an appearance",
         "<</Type/Annot/Subtype/Widget/FT/Tx/T(answer)/V(42 apples)/DA(/Helv 20 Tf 0 0 1 rg)" + QByteArray(kRect) +
             printed + ">>",
         {}, kForm + QByteArray(">>"), Ink::Blue},
        // Only the file's own appearance, if any, may show a password.
        {"a password field without an appearance",
         "<</Type/Annot/Subtype/Widget/FT/Tx/Ff 8192/T(pin)/V(4242)/DA(/Helv 20 Tf 0 0 1 rg)" + QByteArray(kRect) +
             printed + ">>",
         {}, kForm + QByteArray(">>"), Ink::White},
        {"a text field whose appearance the file asks to be made again",
         "<</Type/Annot/Subtype/Widget/FT/Tx/T(answer)/V(42 apples)/DA(/Helv 20 Tf 0 0 1 rg)" + QByteArray(kRect) +
             printed + "/AP<</N 6 0 R>>>>",
         {pdfStream("/Tx BMC EMC", "/Type/XObject/Subtype/Form/BBox[0 0 100 50]")},
         kForm + QByteArray("/NeedAppearances true>>"), Ink::Blue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage page = mergedPage(onePage("/MediaBox[0 0 297.5 421]", "/Annots[5 0 R]", fill(Ink::White, 0, 0, 1, 1),
                                               QList<QByteArray>{c.annotation} + c.more, c.catalogue));
        ASSERT_FALSE(page.isNull());
        const int marked = markedIn(page, 100, 100, 200, 100);
        if (c.ink == Ink::White) {
            EXPECT_EQ(marked, 0);
        } else {
            // Text covers some of its rectangle, a square all of it.
            EXPECT_GT(inkIn(page, c.ink, 100, 100, 200, 100), 200);
        }
        // Nothing prints outside the annotation's rectangle.
        EXPECT_EQ(markedIn(page, 0, 0, 595, 100) + markedIn(page, 0, 200, 595, 642), 0);
    }
}

// A square in a layer over the middle of a half-A4 page; the layer is
// object 5.
struct LayerCase {
    const char* what;
    QByteArray group;      // the layer's dictionary
    QByteArray settings;   // its document's default configuration
    bool printed;
};

QByteArray layeredPage(const QByteArray& group, const QByteArray& settings) {
    return onePage("/MediaBox[0 0 297.5 421]", "/Resources<</Properties<</L 5 0 R>>>>",
                   "/OC /L BDC\n" + fill(Ink::Blue, 50, 50, 100, 50) + "EMC\n", {group},
                   "/OCProperties<</OCGs[5 0 R]/D<<" + settings + ">>>>");
}

// The layer's square prints whole, or not at all.
void expectSquare(const QImage& page, bool printed) {
    const int blue = inkIn(page, Ink::Blue, 100, 100, 200, 100);
    if (printed)
        EXPECT_GT(blue, 200 * 100 * 95 / 100);
    else
        EXPECT_EQ(blue, 0);
}

TEST_F(PrintedPageTest, LayersPrintAsTheirDocumentSetsThemForPrinting) {
    const QByteArray group = "<</Type/OCG/Name(Answers)>>";
    const QByteArray neverPrinted = "<</Type/OCG/Name(Answers)/Usage<</Print<</PrintState/OFF>>>>>>";
    const QByteArray alwaysPrinted = "<</Type/OCG/Name(Answers)/Usage<</Print<</PrintState/ON>>>>>>";
    const QByteArray printEvent = "/AS[<</Event/Print/OCGs[5 0 R]/Category[/Print]>>]";
    const QByteArray bothEvents =
        "/AS[<</Event/View/OCGs[5 0 R]/Category[/View]>><</Event/Print/OCGs[5 0 R]/Category[/Print]>>]";
    const LayerCase cases[] = {
        {"a layer on", group, {}, true},
        {"a layer off", group, "/OFF[5 0 R]", false},
        {"every layer off but one turned on", group, "/BaseState/OFF/ON[5 0 R]", true},
        {"every layer off", group, "/BaseState/OFF", false},
        {"a layer shown on screen but not printed", neverPrinted, printEvent, false},
        {"a layer hidden on screen but printed", alwaysPrinted, "/OFF[5 0 R]" + printEvent, true},
        // The print usage counts only where the print event names the layer.
        {"a print usage no event applies", neverPrinted, {}, true},
        {"a print event for another usage", neverPrinted, "/AS[<</Event/Print/OCGs[5 0 R]/Category[/Zoom]>>]", true},
        // As a watermark that prints only, and a layer of notes for the
        // screen: the view usage is what renderers read first.
        {"a layer for print only", "<</Type/OCG/Name(Watermark)/Usage<</View<</ViewState/OFF>>/Print<</PrintState/ON>>>>>>",
         "/OFF[5 0 R]" + bothEvents, true},
        {"a layer for the screen only", "<</Type/OCG/Name(Notes)/Usage<</View<</ViewState/ON>>/Print<</PrintState/OFF>>>>>>",
         bothEvents, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage page = mergedPage(layeredPage(c.group, c.settings));
        ASSERT_FALSE(page.isNull());
        expectSquare(page, c.printed);
    }
}

TEST_F(PrintedPageTest, TheLayersOfEachDocumentKeepTheirOwnStates) {
    const QByteArray group = "<</Type/OCG/Name(Answers)>>";
    const QString hidden = write(QStringLiteral("hidden.pdf"), layeredPage(group, "/OFF[5 0 R]"));
    const QString shown = write(QStringLiteral("shown.pdf"), layeredPage(group, {}));
    const QString plain = write(QStringLiteral("plain.pdf"),
                                onePage("/MediaBox[0 0 297.5 421]", {}, fill(Ink::Blue, 50, 50, 100, 50)));
    const PdfMergeResult result = PdfMergerUtil::mergePdfs({hidden, shown, plain, hidden}, output());
    ASSERT_TRUE(result.ok());
    const std::vector<QImage> pages = renderMerged(output());
    // Each odd document is followed by a blank page.
    ASSERT_EQ(pages.size(), 8u);
    const bool printed[] = {false, true, true, false};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        expectSquare(pages[size_t(i) * 2], printed[i]);
    }
}

}
