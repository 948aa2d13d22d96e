/*
 * Builds the row of the page bar anew from its arguments whenever setArgs is called. Depending on
 * the page numbers, the row holds the full bar, the no-data text or nothing. Clicks go through
 * requestPage to the owner's callback and change nothing here, so the bar looks the same until the
 * owner calls setArgs with the new page.
 */
#include "common/widget/pagination.h"

#include "common/app_fonts.h"
#include "common/widget/clear_layout.h"
#include "common/widget/pagination_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {

int clampTo(int x, int low, int high) { return x < low ? low : (x > high ? high : x); }

QLabel* textLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(AppFonts::font(AppFonts::kRegular, Pagination::kFontSize));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(Pagination::kTextColor));
    label->setPalette(palette);
    return label;
}

}

Pagination::Window Pagination::pageWindow(int currentPage, int totalPage, int showCount) {
    // The current page stands in the middle of the window when there is room
    // on both sides; the window is pushed against the first and last pages.
    const int count = qMax(1, showCount);
    // With 10 pages and a count of 5, lastStart is 6. Page 5 gives start 3 and end 7; page 9 would
    // start at 7 but is held at 6, giving 6 to 10. With only 3 pages lastStart is 1 and the end is
    // cut from 5 to 3.
    const int lastStart = clampTo(totalPage - (count - 1), 1, totalPage);
    const int start = clampTo(currentPage - count / 2, 1, lastStart);
    const int end = clampTo(start + count - 1, 1, totalPage);
    return {start, end};
}

Pagination::Pagination(Args args, QWidget* parent) : QWidget(parent), _row(new QHBoxLayout(this)) {
    setObjectName(QStringLiteral("Pagination"));
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(0);
    setArgs(std::move(args));
}

void Pagination::setArgs(Args args) {
    _args = std::move(args);
    rebuild();
}

void Pagination::requestPage(int page) const {
    if (_args.onPageChanged) _args.onPageChanged(page);
}

void Pagination::clearRow() {
    // The pointers are reset together with the row, so the accessors return null for parts the
    // next build leaves out.
    clearLayout(_row);
    _count = nullptr;
    _noData = nullptr;
    _previous = nullptr;
    _next = nullptr;
    _pages.clear();
}

void Pagination::rebuild() {
    clearRow();
    const int current = _args.currentPage;
    const int totalPage = _args.totalPage;

    if (totalPage > 0 && current > totalPage) {
        // Asking while being built would make the owner rebuild the bar in
        // the middle of this pass: ask once, right after it.
        if (!_correctionPending) {
            // Further rebuilds before the timer fires do not queue a second request.
            _correctionPending = true;
            QTimer::singleShot(0, this, [this] {
                // Cleared before asking, so that a setArgs call made inside the callback can queue
                // a new correction if it needs one.
                _correctionPending = false;
                // Checked again because the owner may have set other arguments meanwhile. Page 7
                // of 5 asks for page 5; if the owner has moved to page 3 by then, nothing is
                // asked.
                if (_args.totalPage > 0 && _args.currentPage > _args.totalPage) requestPage(_args.totalPage);
            });
        }
        return;
    }

    if (totalPage <= 0) {
        _noData = textLabel(kNoData, this);
        _row->addStretch();
        _row->addWidget(_noData, 0, Qt::AlignVCenter);
        _row->addStretch();
        return;
    }

    _row->addStretch();
    _count = textLabel(QStringLiteral("共%1条").arg(_args.total), this);
    _row->addWidget(_count, 0, Qt::AlignVCenter);
    _row->addSpacing(kCountGap);

    _previous = new PaginationButton(PaginationButton::Kind::previous, this);
    // Disabled on page 1, which keeps the request below from going under 1.
    _previous->setEnabled(current >= 2);
    connect(_previous, &QAbstractButton::clicked, this, [this] { requestPage(_args.currentPage - 1); });
    _row->addWidget(_previous, 0, Qt::AlignVCenter);

    const Window window = pageWindow(current, totalPage, _args.showCount);
    for (int page = window.start; page <= window.end; ++page) {
        auto* button = new PaginationButton(page, page == current, this);
        // Captures its own page number, while the arrows work from the current page at the time of
        // the click. The button of the current page asks too.
        connect(button, &QAbstractButton::clicked, this, [this, page] { requestPage(page); });
        _row->addSpacing(kPageSpacing);
        _row->addWidget(button, 0, Qt::AlignVCenter);
        _row->addSpacing(kPageSpacing);
        _pages.append(button);
    }

    _next = new PaginationButton(PaginationButton::Kind::next, this);
    _next->setEnabled(current < totalPage);
    connect(_next, &QAbstractButton::clicked, this, [this] { requestPage(_args.currentPage + 1); });
    _row->addWidget(_next, 0, Qt::AlignVCenter);
    _row->addStretch();
}

QString Pagination::countText() const { return _count ? _count->text() : QString(); }

QList<PaginationButton*> Pagination::pageButtons() const { return _pages; }
