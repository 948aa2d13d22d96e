#pragma once
// The white side panel the member dialogs are drawn on: a fixed width in
// design pixels, rounded corners, and the full height of the page area it
// opens over. It also builds the panels' top bar (a PanelTitleBar with
// its default look: the back arrow and a bold title).

#include "common/page_looks.h"

#include <QWidget>
#include <functional>

class QLabel;
class Tappable;

class MemberSidePanel : public QWidget {
    Q_OBJECT
public:
    explicit MemberSidePanel(design::W width, QWidget* parent = nullptr);
    // `width` in design pixels, scaled with w.
    explicit MemberSidePanel(double width, QWidget* parent = nullptr) : MemberSidePanel(design::W{width}, parent) {}

    Tappable* backArrow() const { return _back; }
    QLabel* barTitle() const { return _barTitle; }
    QSize sizeHint() const override;

protected:
    // The top bar; its arrow runs `onBack`.
    QWidget* buildBar(const QString& title, std::function<void()> onBack);
    void paintEvent(QPaintEvent* event) override;

private:
    void applySizes();

    design::W _width;
    Tappable* _back = nullptr;
    QLabel* _barTitle = nullptr;
};
