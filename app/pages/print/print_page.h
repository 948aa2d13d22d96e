#pragma once
// The textbook print page (menu entry 3): four filter columns (term,
// edition with subject, grade, class type) and the chosen textbook with its
// lessons and print links. It draws the `PrintController` it receives; its
// page entry binds that controller to the page's lifetime.

#include "core/state/bound_controller.h"
#include "pages/print/print_controller.h"

#include <QPointer>
#include <QWidget>

class PrintLessonRow;
class PrintSelectPop;
class QLabel;
class QHBoxLayout;
class QVBoxLayout;

class PrintPage : public QWidget {
    Q_OBJECT
public:
    explicit PrintPage(BoundController<PrintController> controller, QWidget* parent = nullptr);
    ~PrintPage() override;

    PrintController* controller() const { return _controller.get(); }
    PrintSelectPop* editionSelector() const { return _edition; }
    // The items of filter column 0 (term) to 3 (class type), top to bottom.
    QList<QWidget*> items(int column) const;
    QList<PrintLessonRow*> lessonRows() const;
    QLabel* textbookTitle() const { return _textbookTitle; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* term();
    QWidget* editionAndSubject();
    QWidget* grade();
    QWidget* type();
    QWidget* textbook();
    QWidget* filterColumn(QWidget* header, QVBoxLayout** items);
    QWidget* headerBar(const QString& text);
    // `bar` on the header ground, sized with the other header bars.
    QWidget* headerGround(QWidget* bar);
    QWidget* itemText(const QString& text, bool chosen);
    void refreshItems(int column);
    void refreshEdition();
    void refreshLessons();
    void refreshHover();
    // The page's sizes at the current screen units; items and rows are
    // built anew.
    void applySizes();

    BoundController<PrintController> _controller;
    PrintSelectPop* _edition = nullptr;
    QVBoxLayout* _itemLayouts[4] = {};
    QVBoxLayout* _lessonLayout = nullptr;
    QLabel* _textbookTitle = nullptr;
    QLabel* _title = nullptr;
    QLabel* _printHeader = nullptr;
    QHBoxLayout* _textbookHeaderRow = nullptr;
    // The five header bars, their texts, and the four filter columns.
    QList<QWidget*> _headerBars;
    QList<QLabel*> _headerTexts;
    QList<QWidget*> _filterColumns;
};
