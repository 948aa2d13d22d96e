// The preview of a long document: the images it keeps stay within their
// budget while the whole book is scrolled through, the pages on the screen
// are always there, and the next page is rendered before it is reached.

#include "common/widget/custom_print_popup/pdf_page_list.h"
#include "common/widget/custom_print_popup/preview_page_cache.h"

#include <QApplication>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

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

class PreviewPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(document.load(writeBook(dir.filePath("book.pdf"), kPages)), QPdfDocument::Error::None);
        list.resize(600, 900);
        list.setDocument(&document);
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
        const QSizeF points = document.pagePointSize(index);
        return (QSizeF(width, int(width * points.height() / points.width())) * list.devicePixelRatioF()).toSize();
    }

    static constexpr int kPages = 150;
    QTemporaryDir dir;
    QPdfDocument document;
    PdfPageList list;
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

}  // namespace
