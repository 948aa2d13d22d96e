// The preview of a long document: the images it keeps stay within their
// budget while the whole book is scrolled through, the pages on the screen
// are always there, and the next page is rendered before it is reached. At
// the dialog's width the pages ahead all fit in the budget; a wide preview,
// whose pages on the screen and ahead do not, renders ahead what fits and
// then rests.

#include "common/widget/custom_print_popup/pdf_page_list.h"
#include "common/widget/custom_print_popup/preview_page_cache.h"
#include "support/fake_pdf_render.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

QString writeBook(const QString& path, int pages) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        if (i > 0) writer.newPage();
        painter.setFont(QFont(QStringLiteral("Sans"), 40));
        painter.drawText(QRect(0, 0, writer.width(), writer.height()), Qt::AlignCenter, QString::number(i + 1));
    }
    return path;
}

QImage image(int width, int height) { return QImage(width, height, QImage::Format_ARGB32); }

// A document of the PDF page renderer that can be told to render every
// page to nothing, as a document closed under the list would.
class BlankableDocument : public PdfRenderDocument {
public:
    explicit BlankableDocument(std::unique_ptr<PdfRenderDocument> opened) : _opened(std::move(opened)) {}
    bool blank = false;
    int pageCount() const override { return _opened->pageCount(); }
    QSizeF pageSize(int page) const override { return _opened->pageSize(page); }
    QImage render(int page, QSize pixels) override { return blank ? QImage() : _opened->render(page, pixels); }

private:
    std::unique_ptr<PdfRenderDocument> _opened;
};

TEST(PreviewPageCacheTest, letsTheFarthestPagesGoFirstAndKeepsThoseOnTheScreen) {
    const qsizetype page = image(10, 10).sizeInBytes();
    PreviewPageCache cache(3 * page);
    for (int p : {0, 1, 2}) cache.insert(p, image(10, 10), p, p);
    cache.insert(9, image(10, 10), 8, 9);  // the view moved to the end
    EXPECT_EQ(cache.count(), 3);
    EXPECT_FALSE(cache.find(0, {10, 10})) << "farthest from the view";
    EXPECT_TRUE(cache.find(2, {10, 10}));
    EXPECT_TRUE(cache.find(9, {10, 10}));
    EXPECT_FALSE(cache.find(9, {20, 20})) << "another size is another image";

    cache.insert(4, image(10, 10), 1, 4);  // four pages on the screen
    cache.insert(3, image(10, 10), 1, 4);
    cache.insert(1, image(10, 10), 1, 4);
    EXPECT_EQ(cache.count(), 4) << "over the budget rather than drop what is shown";
    EXPECT_FALSE(cache.find(9, {10, 10}));
    EXPECT_EQ(cache.bytes(), 4 * page);
}

TEST(PreviewPageCacheTest, saysWhatItLetGoAndOfTwoPagesAsFarKeepsTheOneJustKept) {
    const qsizetype page = image(10, 10).sizeInBytes();
    EXPECT_EQ(PreviewPageCache::bytesFor({10, 10}), page);
    EXPECT_EQ(PreviewPageCache::bytesFor({}), 0);
    PreviewPageCache cache(2 * page);
    EXPECT_TRUE(cache.insert(5, image(10, 10), 5, 5).isEmpty());
    EXPECT_TRUE(cache.insert(7, image(10, 10), 5, 5).isEmpty());
    // 3 and 7 are as far from page 5: whichever came before goes, in
    // either order.
    EXPECT_EQ(cache.insert(3, image(10, 10), 5, 5), QList<int>{7});
    EXPECT_TRUE(cache.find(3, {10, 10}));
    EXPECT_EQ(cache.insert(7, image(10, 10), 5, 5), QList<int>{3});
    EXPECT_TRUE(cache.find(7, {10, 10}));
    EXPECT_EQ(cache.insert(9, image(10, 10), 5, 5), QList<int>{9}) << "farther than 7: it goes itself";
    EXPECT_EQ(cache.count(), 2);
    EXPECT_EQ(cache.insert(6, image(10, 10), 5, 6), QList<int>{7}) << "the view grew over 6";
    EXPECT_EQ(cache.insert(8, image(10, 10), 5, 6), QList<int>{8});
    EXPECT_EQ(cache.bytes(), 2 * page);
}

// A shown list of a book of A4 pages, `size` in logical pixels.
class PreviewPages : public ::testing::Test {
protected:
    void showList(QSize size) {
        ASSERT_TRUE(dir.isValid());
        std::unique_ptr<PdfRenderDocument> opened = FakePdfRender().open(writeBook(dir.filePath("book.pdf"), kPages));
        ASSERT_TRUE(opened);
        document = std::make_unique<BlankableDocument>(std::move(opened));
        list.resize(size);
        list.setDocument(document.get());
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        idle();
    }
    void idle() {
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    }
    // The shown pages, with the image size they are drawn at.
    QSize sizeOf(int index) const {
        const int width = list.viewport()->width();
        const QSizeF points = document->pageSize(index);
        return (QSizeF(width, int(width * points.height() / points.width())) * list.devicePixelRatioF()).toSize();
    }

    // Shows the end of page `index` and the start of the next one, and
    // lets the list draw them.
    void showPagesFrom(int index) {
        list.verticalScrollBar()->setValue(list.pageTop(index + 2) - list.viewport()->height() / 2);
        list.viewport()->repaint();
    }
    bool waitRests(int ms = 10000) {
        return QTest::qWaitFor([&] { return !list.rendersAhead(); }, ms);
    }

    static constexpr int kPages = 150;
    QTemporaryDir dir;
    std::unique_ptr<BlankableDocument> document;
    PdfPageList list;
};

// At the dialog's size, where the pages on the screen and those ahead take
// a fraction of the budget.
class PreviewPagesTest : public PreviewPages {
protected:
    void SetUp() override { showList({600, 900}); }
};

TEST_F(PreviewPagesTest, scrollingThroughTheBookKeepsTheImagesWithinTheirBudget) {
    QScrollBar* bar = list.verticalScrollBar();
    const qsizetype onePage = QImage(sizeOf(0), QImage::Format_ARGB32).sizeInBytes();
    ASSERT_GT(qsizetype(kPages) * onePage, 2 * PdfPageList::kImageBudgetBytes) << "the book is larger than the budget";
    qsizetype most = 0;
    for (int value = 0; value <= bar->maximum(); value += list.viewport()->height() / 2) {
        bar->setValue(value);
        list.viewport()->repaint();
        idle();
        most = std::max(most, list.cache().bytes());
        const int page = list.currentPage() - 1;
        ASSERT_TRUE(list.cache().find(page, sizeOf(page))) << "the page in view is drawn, at " << value;
    }
    EXPECT_EQ(list.currentPage(), kPages);
    EXPECT_LE(most, PdfPageList::kImageBudgetBytes + 2 * onePage);
    EXPECT_FALSE(list.cache().find(0, sizeOf(0))) << "the first page went long ago";
}

TEST_F(PreviewPagesTest, theNextPagesAreRenderedBeforeTheyComeIntoView) {
    QScrollBar* bar = list.verticalScrollBar();
    for (int page = 1; page <= PdfPageList::kPagesAhead; ++page)
        EXPECT_TRUE(list.cache().find(page, sizeOf(page))) << "page " << page + 1 << " waits ahead";
    bar->setValue(list.pageTop(40));
    list.viewport()->repaint();
    idle();
    EXPECT_TRUE(list.cache().find(39 + PdfPageList::kPagesAhead, sizeOf(39 + PdfPageList::kPagesAhead)));
    EXPECT_TRUE(list.cache().find(39 - PdfPageList::kPagesAhead, sizeOf(39 - PdfPageList::kPagesAhead)))
        << "and behind, for scrolling back";
}

TEST_F(PreviewPagesTest, restsOnceThePagesAheadAreRendered) {
    const qsizetype onePage = PreviewPageCache::bytesFor(sizeOf(0));
    ASSERT_LE((2 + 2 * PdfPageList::kPagesAhead) * onePage, PdfPageList::kImageBudgetBytes)
        << "the pages on the screen and those ahead fit in the budget";
    showPagesFrom(39);
    EXPECT_TRUE(waitRests());
    for (const int index : {37, 38, 39, 40, 41, 42}) EXPECT_TRUE(list.cache().find(index, sizeOf(index))) << index;
}

TEST_F(PreviewPagesTest, aPageRenderedAheadThatIsNotKeptIsNotRenderedAgainUntilTheViewMoves) {
    // Pages rendered to nothing, which the cache cannot answer for.
    document->blank = true;
    showPagesFrom(39);
    EXPECT_TRUE(waitRests(5000)) << "the render-ahead timer stops";
    showPagesFrom(59);
    EXPECT_TRUE(list.rendersAhead()) << "the view moved: the pages near it are tried";
    EXPECT_TRUE(waitRests(5000));
}

// A wide preview, whose pages are some 1420 px wide or more (a maximised
// window on a 5K screen): the two pages on the screen and those ahead need
// more than the budget; at the widest the two pages alone do.
class WidePreviewTest : public PreviewPages, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { showList({GetParam(), 1000}); }
};

TEST_P(WidePreviewTest, rendersAheadWhatFitsBesideThePagesOnTheScreenAndRests) {
    const qsizetype budget = PdfPageList::kImageBudgetBytes;
    const qsizetype onePage = PreviewPageCache::bytesFor(sizeOf(0));
    const int around = 2 * PdfPageList::kPagesAhead;
    ASSERT_GT((2 + around) * onePage, budget) << "the pages on the screen and those ahead fill the budget";
    // As many pages ahead as fit beside the two on the screen, nearest first.
    const int fitting = int(std::clamp<qsizetype>((budget - 2 * onePage) / onePage, 0, around));

    for (const int first : {39, 41, 40}) {
        const int last = first + 1;
        showPagesFrom(first);
        EXPECT_TRUE(waitRests()) << "the render-ahead timer stops, from page " << first + 1;
        QTest::qWait(100);
        EXPECT_FALSE(list.rendersAhead()) << "and stays stopped";
        EXPECT_TRUE(list.cache().find(first, sizeOf(first)));
        EXPECT_TRUE(list.cache().find(last, sizeOf(last)));
        const std::array<int, 4> nearestFirst{last + 1, first - 1, last + 2, first - 2};
        for (int i = 0; i < around; ++i) {
            const int index = nearestFirst[i];
            EXPECT_EQ(bool(list.cache().find(index, sizeOf(index))), i < fitting)
                << "page " << index + 1 << " beside pages " << first + 1 << "-" << last + 1;
        }
        EXPECT_LE(list.cache().bytes(), std::max(budget, 2 * onePage));
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, WidePreviewTest, ::testing::Values(1420, 2400, 2700),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "px"; });

}  // namespace
