// The merge writes every number in what it draws with a period, as PDF
// reads it, whatever the user's locale: under a decimal-comma locale (as a
// German, French or Russian desktop has) the pages print as under C.

#include "pdf_file.h"
#include "rendered_page.h"
#include "support/decimal_comma_locale.h"
#include "tools/pdf_merger_util.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct LocaleCase {
    const char* what;
    QByteArray tree, page, content;
    QList<QByteArray> more;  // objects 5 and on; 5 is the page's one annotation where it has any
    QByteArray catalogue;
};

constexpr const char* kAnswerForm = "/AcroForm<</Fields[5 0 R]/DR<</Font<</Helv<</Type/Font/Subtype/Type1"
                                    "/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>>>>>/DA(/Helv 0 Tf 0 g)>>";

TEST_F(PrintedPageTest, PagesPrintUnderADecimalCommaLocaleAsUnderC) {
    // A 300 by 424 page is placed at a scale of 1.98 on A4; the blue drawn
    // at 50, 50, 100 by 50 in it lands near 99, 99, 198 by 99.
    const QByteArray tree = "/MediaBox[0 0 300 424.2]";
    const QByteArray rect = "/Rect[50 50 150 100]/F 4";
    const LocaleCase cases[] = {
        {"a page scaled to fit", tree, {}, fill(Ink::Blue, 50, 50, 100, 50), {}, {}},
        {"a FreeText comment without an appearance", tree, "/Annots[5 0 R]", {},
         {"<</Type/Annot/Subtype/FreeText" + rect + "/Contents(Well done)/DA(/Helv 30.5 Tf 0 0 1 rg)/BS<</W 1.5>>>>"},
         {}},
        {"a text field without an appearance", tree, "/Annots[5 0 R]", {},
         {"<</Type/Annot/Subtype/Widget/FT/Tx/T(answer)/V(42 apples)/DA(/Helv 20.5 Tf 0 0 1 rg)" + rect + ">>"},
         kAnswerForm},
        {"a line comment without an appearance", tree, "/Annots[5 0 R]", {},
         {"<</Type/Annot/Subtype/Line/L[50 75.5 150 75.5]/C[0 0 1]/CA 0.999/BS<</W 30.5>>" + rect + ">>"}, {}},
    };
    // Built from the locale sources into the test's own folder: a machine
    // without them fails the test rather than passing it without the locale.
    const DecimalCommaLocale locale;
    ASSERT_TRUE(locale.ok()) << locale.why();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString source =
            write(QStringLiteral("资料.pdf"), onePage(c.tree, c.page, c.content, c.more, c.catalogue));
        const PdfMergeResult result = PdfMergerUtil::mergePdfs({source}, output());
        ASSERT_TRUE(result.ok()) << result.failures.value(0).message.toStdString();
        const std::vector<QImage> pages = renderMerged(output());
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_GT(inkIn(pages[0], Ink::Blue, 102, 102, 192, 93), 200);
        // Nothing prints outside the rectangle.
        EXPECT_EQ(markedIn(pages[0], 0, 0, 595, 96) + markedIn(pages[0], 0, 202, 595, 640), 0);
    }
}

}
