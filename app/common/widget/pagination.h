#pragma once
// The page bar under a paged list: "共N条", a previous arrow, a window of
// page numbers around the current page and a next arrow. It keeps no state:
// the owner holds the current page, reloads its list when the bar asks for
// another page and sets the bar's arguments again. A current page past the
// last one shows nothing and asks, once and after the bar was built, for the
// last page. Plain logical pixels: the bar keeps its size at any window size.

#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class PaginationButton;

class Pagination : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFontSize = 13;
    static constexpr int kCountGap = 8;     // between the record count and the previous arrow
    static constexpr int kPageSpacing = 2;  // on each side of a page button
    static constexpr QRgb kTextColor = 0xDD000000;
    static inline const QString kNoData = QStringLiteral("暂无数据");

    struct Args {
        int currentPage = 1;
        int totalPage = 0;   // 0: the list has no paging data
        int total = 0;
        std::function<void(int)> onPageChanged;
        int showCount = 5;
    };

    // The pages shown, first and last, for a window of `showCount` pages.
    struct Window {
        int start = 1;
        int end = 1;
        bool operator==(const Window&) const = default;
    };
    static Window pageWindow(int currentPage, int totalPage, int showCount = 5);

    explicit Pagination(Args args, QWidget* parent = nullptr);

    // The owner builds the bar again with new values.
    void setArgs(Args args);
    const Args& args() const { return _args; }

    // What is shown now, for the owner's tests and the gallery.
    QString countText() const;
    QList<PaginationButton*> pageButtons() const;
    PaginationButton* previousButton() const { return _previous; }
    PaginationButton* nextButton() const { return _next; }
    QLabel* noDataLabel() const { return _noData; }

private:
    void rebuild();
    void clearRow();
    void requestPage(int page) const;

    Args _args;
    QHBoxLayout* _row;
    QLabel* _count = nullptr;
    QLabel* _noData = nullptr;
    PaginationButton* _previous = nullptr;
    PaginationButton* _next = nullptr;
    QList<PaginationButton*> _pages;
    bool _correctionPending = false;
};
