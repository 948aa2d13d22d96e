#pragma once
// The body of the member dialogs' result toast: an icon and a one-line text
// in a bordered box, green for a success, red for a failure. It is as
// narrow and as low as its content and follows resizes of the window.

#include "common/design_units.h"
#include <QColor>
#include <QString>
#include <QWidget>

class MemberResultToast : public QWidget {
    Q_OBJECT
public:
    static constexpr design::W kPaddingX{20};
    static constexpr design::H kPaddingY{10};
    static constexpr design::R kRadius{5};
    static constexpr design::W kIconSide{16};  // square
    static constexpr design::W kIconGap{8};
    static constexpr int kBorderWidth = 1;    // plain pixels
    static constexpr QRgb kSuccessBackground = 0xFFE8FFDC;
    static constexpr QRgb kSuccessBorder = 0xFF8DE45B;
    static constexpr QRgb kFailureBackground = 0xFFF6E1E4;
    static constexpr QRgb kFailureBorder = 0xFFFF3657;
    static inline const QString kSuccessIcon = QStringLiteral("assets/images/icon_success.png");
    static inline const QString kFailureIcon = QStringLiteral("assets/images/icon_fail.png");

    MemberResultToast(bool success, QString text, QWidget* parent = nullptr);

    bool isSuccess() const { return _success; }
    QString text() const { return _text; }
    QString icon() const;
    QColor background() const;
    QColor border() const;
    QColor textColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void relayout();

    bool _success;
    QString _text;
};
