#pragma once
// The white side panel the member dialogs are drawn on: a fixed width in
// design pixels, rounded corners, and the full height of the page area it
// opens over. It also builds the panels' top bar: the back arrow and a
// bold title.

#include <QWidget>
#include <functional>

class QLabel;
class Tappable;

class MemberSidePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr double kRadius = 15;          // r
    static constexpr double kBarPaddingX = 20;     // w
    static constexpr double kBarHeight = 60;       // h
    static constexpr double kBackIconSide = 20;    // w and h
    static constexpr double kBackGap = 10;         // w, between the arrow and the title
    static constexpr double kTitleSize = 16;       // sp, bold
    static inline const QString kBackIcon = QStringLiteral("assets/images/icon_back.png");

    // `width` in design pixels, scaled with w.
    explicit MemberSidePanel(double width, QWidget* parent = nullptr);

    Tappable* backArrow() const { return _back; }
    QLabel* barTitle() const { return _barTitle; }
    QSize sizeHint() const override;

protected:
    // The top bar; its arrow runs `onBack`.
    QWidget* buildBar(const QString& title, std::function<void()> onBack);
    void paintEvent(QPaintEvent* event) override;

private:
    double _width;
    Tappable* _back = nullptr;
    QLabel* _barTitle = nullptr;
};
