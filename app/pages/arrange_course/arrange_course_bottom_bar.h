#pragma once
// The bottom line of the arrange-course card: "已选中 N 个", the batch
// button (blue and live only while the batch rule allows it, else grey and
// inert, its text saying why) and the page bar, shown only with rows.

#include <QPointer>
#include <QWidget>
#include <functional>

class ArrangeCourseController;
class Pagination;
class QLabel;
class TapArea;

class ArrangeCourseBottomBar : public QWidget {
    Q_OBJECT
public:
    ArrangeCourseBottomBar(ArrangeCourseController* controller, std::function<void()> onBatch,
                           QWidget* parent = nullptr);

    void redraw();
    QString countText() const;
    TapArea* batchButton() const { return _batch; }
    QString batchText() const;
    bool batchEnabled() const;
    Pagination* pagination() const { return _pagination; }

private:
    // The bar's sizes at the current screen units.
    void applySizes();

    QPointer<ArrangeCourseController> _controller;
    std::function<void()> _onBatch;
    QLabel* _label = nullptr;
    QLabel* _count = nullptr;
    QWidget* _gap = nullptr;
    TapArea* _batch = nullptr;
    QLabel* _batchLabel = nullptr;
    Pagination* _pagination = nullptr;
};
