/*
 * Checks the pagination bar: which page buttons it shows, which page a press asks for, and how it
 * looks. The bar does not change its page by itself; it reports the wanted page through
 * onPageChanged, and its owner answers with setArgs. The fixture collects the reported pages in
 * one list, so tests compare the whole sequence of requests, or check that there was none.
 */
#include "common/widget/pagination.h"
#include "common/widget/pagination_button.h"
#include "window_fixture.h"

#include <QLabel>

namespace {

class PaginationTest : public WindowTest {
protected:
    // The bar is a child of the window and spans its width. Events are processed before it is
    // returned, so a request the bar puts off until after building would already be in the list.
    Pagination* bar(int currentPage, int totalPage, int total = 95) {
        auto* p = new Pagination({.currentPage = currentPage, .totalPage = totalPage, .total = total,
                                  .onPageChanged = [this](int page) { asked.append(page); }},
                                 window.get());
        p->setGeometry(0, 0, window->width(), 60);
        p->show();
        QCoreApplication::processEvents();
        return p;
    }
    static QList<int> shownPages(Pagination* p) {
        QList<int> pages;
        // isVisible is true only if the parents are shown too, so the bar must be on screen before
        // this is called.
        for (PaginationButton* b : p->pageButtons())
            if (b->isVisible()) pages.append(b->page());
        return pages;
    }
    // Both ends are included: range(2, 6) gives 2, 3, 4, 5, 6.
    static QList<int> range(int from, int to) {
        QList<int> out;
        for (int i = from; i <= to; ++i) out.append(i);
        return out;
    }
    QList<int> asked;
};

TEST_F(PaginationTest, WindowOfPagesFollowsTheCurrentPage) {
    struct Case {
        int totalPage, currentPage;
        QList<int> pages;
        bool previous, next;
    };
    // Five pages are shown with the current one in the middle, shifted to stay within the ends. On
    // 4 of 10 that is 2 to 6; on 9 of 10 it would be 7 to 11 and is moved back to 6 to 10. With
    // fewer than five pages all are shown.
    const QList<Case> cases{
        {3, 1, range(1, 3), false, true},
        {10, 1, range(1, 5), false, true},
        {10, 3, range(1, 5), true, true},
        {10, 4, range(2, 6), true, true},
        {10, 6, range(4, 8), true, true},
        {10, 9, range(6, 10), true, true},
        {10, 10, range(6, 10), true, false},
        {5, 5, range(1, 5), true, false},
        {1, 1, range(1, 1), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.totalPage << " pages, on " << c.currentPage);
        Pagination* p = bar(c.currentPage, c.totalPage);
        EXPECT_EQ(shownPages(p), c.pages);
        EXPECT_EQ(p->previousButton()->isEnabled(), c.previous);
        EXPECT_EQ(p->nextButton()->isEnabled(), c.next);
        EXPECT_EQ(p->countText(), QStringLiteral("共95条"));
        int currentButtons = 0;
        for (PaginationButton* b : p->pageButtons()) {
            EXPECT_EQ(b->isCurrent(), b->page() == c.currentPage);
            currentButtons += b->isCurrent();
        }
        EXPECT_EQ(currentButtons, 1);
        // Each bar is removed before the next is built, so they do not pile up in the window.
        delete p;
    }
    // Building a bar on a page that exists asks for nothing.
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(PaginationTest, PressesAskForTheirPage) {
    // On page 4 the buttons are 2 to 6. Nobody answers the requests here, so the bar stays on 4
    // and each press counts from there: previous 3, next 5, last button 6, third button 4.
    Pagination* p = bar(4, 10);
    tapOn(p->previousButton());
    tapOn(p->nextButton());
    tapOn(p->pageButtons().last());
    tapOn(p->pageButtons()[2]);   // the current page itself
    EXPECT_EQ(asked, (QList<int>{3, 5, 6, 4}));
}

TEST_F(PaginationTest, OnTheLastPageNextIsDeadButTheCurrentPageStillAnswers) {
    Pagination* p = bar(10, 10);
    tapOn(p->nextButton());
    EXPECT_TRUE(asked.isEmpty());
    tapOn(p->pageButtons().last());
    EXPECT_EQ(asked, QList<int>{10});
}

TEST_F(PaginationTest, OnTheFirstPagePreviousIsDead) {
    Pagination* p = bar(1, 3);
    tapOn(p->previousButton());
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(PaginationTest, PastTheEndShowsNothingAndAsksOnceForTheLastPageAfterBuilding) {
    // Built directly, because bar() processes events and would hide whether the request came
    // during building or afterwards.
    auto* p = new Pagination({.currentPage = 12, .totalPage = 10, .total = 95,
                              .onPageChanged = [this](int page) { asked.append(page); }},
                             window.get());
    p->show();
    EXPECT_TRUE(asked.isEmpty()) << "asked while being built";
    EXPECT_TRUE(p->pageButtons().isEmpty());
    EXPECT_EQ(p->previousButton(), nullptr);
    EXPECT_TRUE(p->countText().isEmpty());
    QCoreApplication::processEvents();
    // A second round of events would bring out a repeated request.
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, QList<int>{10});

    // The owner answers by building the bar on the last page.
    p->setArgs({.currentPage = 10, .totalPage = 10, .total = 95, .onPageChanged = [this](int page) { asked.append(page); }});
    QCoreApplication::processEvents();
    // The request is not repeated once the current page is within range, so the list still holds
    // the single 10.
    EXPECT_EQ(asked, QList<int>{10});
    EXPECT_EQ(shownPages(p), range(6, 10));
}

TEST_F(PaginationTest, WithoutPagesOnlyNoDataIsShown) {
    // Page 7 of 0 is past the end as well, yet with no pages at all there is no last page to ask
    // for.
    for (int current : {1, 0, 7}) {
        Pagination* p = bar(current, 0, 0);
        ASSERT_NE(p->noDataLabel(), nullptr);
        EXPECT_EQ(p->noDataLabel()->text(), QStringLiteral("暂无数据"));
        EXPECT_EQ(p->noDataLabel()->font().pixelSize(), 13);
        EXPECT_TRUE(p->pageButtons().isEmpty());
        EXPECT_EQ(p->previousButton(), nullptr);
        EXPECT_EQ(p->nextButton(), nullptr);
        const QRect label = p->noDataLabel()->geometry();
        // One pixel of slack covers the rounding of integer centres.
        EXPECT_NEAR(label.center().x(), p->width() / 2, 1);
        delete p;
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(PaginationTest, CurrentPageIsBlueAndTheRowIsCentred) {
    Pagination* p = bar(2, 3);
    const QList<PaginationButton*> pages = p->pageButtons();
    EXPECT_EQ(pages[1]->fillColor(), QColor::fromRgba(0xFF357AFF));
    EXPECT_EQ(pages[1]->foregroundColor(), QColor(Qt::white));
    EXPECT_EQ(pages[0]->fillColor(), QColor(Qt::white));
    EXPECT_EQ(pages[0]->foregroundColor(), QColor::fromRgba(0xDD000000));
    EXPECT_EQ(p->previousButton()->fillColor(), QColor(Qt::white));
    Pagination* first = bar(1, 3);
    EXPECT_EQ(first->previousButton()->fillColor(), QColor::fromRgba(PaginationButton::kDisabledFill));
    EXPECT_EQ(first->nextButton()->fillColor(), QColor(Qt::white));
    delete first;

    const QImage shot = pages[1]->grab().toImage();
    // Read 4 pixels below the top edge, in the middle, to hit the fill and not the page number.
    EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, 4)), QColor::fromRgb(0x357AFF));

    // The count and the arrows frame the pages; the whole row sits in the middle.
    const int left = p->findChild<QLabel*>()->geometry().left();
    const int right = p->nextButton()->geometry().right();
    // QRect::right() is the last pixel inside, one less than the outer edge, which alone shifts
    // the middle by half a pixel; the slack also covers rounding.
    EXPECT_NEAR((left + right) / 2.0, p->width() / 2.0, 1.5);
    // Subtracting 1 turns the inclusive right edge into the count of empty pixels between two
    // neighbours.
    EXPECT_EQ(pages[1]->geometry().left() - pages[0]->geometry().right() - 1, 2 * Pagination::kPageSpacing);
}

TEST_F(PaginationTest, KeepsItsPlainPixelSizesInASmallWindow) {
    openWindow(QSize(960, 540));
    Pagination* p = bar(1, 10);
    // The sizes do not scale with the window: a button scaled to half would be 18 wide.
    for (PaginationButton* b : p->pageButtons()) EXPECT_EQ(b->size(), QSize(36, 36));
    EXPECT_EQ(p->previousButton()->size(), QSize(36, 36));
    EXPECT_EQ(p->pageButtons().first()->font().pixelSize(), 13);
}

TEST(PaginationWindow, OtherWindowSizesKeepTheCurrentPageInside) {
    // Arguments are current page, page count and window size. Page 10 with size 3 would give 9 to
    // 11 and is moved back to 8 to 10; page 1 with size 7 would start at -2 and is moved up to 1
    // to 7.
    EXPECT_EQ(Pagination::pageWindow(5, 10, 3), (Pagination::Window{4, 6}));
    EXPECT_EQ(Pagination::pageWindow(10, 10, 3), (Pagination::Window{8, 10}));
    EXPECT_EQ(Pagination::pageWindow(1, 10, 7), (Pagination::Window{1, 7}));
}

}
