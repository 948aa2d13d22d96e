#pragma once
// The blue submit button: a theme-blue box with rounded corners and a white
// centred label. Every tap runs `onTap`; it has no disabled or pressed look.
// Width, height and margin are logical pixels (callers scale them).

#include "common/design_units.h"
#include "common/widget/tap_area.h"

#include <QMargins>
#include <QString>

class FilledButton;

class ButtonSubmit : public Tappable {
    Q_OBJECT
public:
    static constexpr design::R kRadius{6};
    static constexpr design::Sp kFontSize{16};

    struct Args {
        QMargins margin;
        double width = 0;
        double height = 0;
        std::function<void()> onTap;
        QString text = QStringLiteral("保存");
    };
    explicit ButtonSubmit(Args args, QWidget* parent = nullptr);

    void setArgs(Args args);
    QString text() const { return _args.text; }
    // The box without the margin.
    QRect boxRect() const;
    QSize sizeHint() const override;

protected:
    QRect tapRect() const override { return boxRect(); }

private:
    void applySizes();

    Args _args;
    // Drawn only: taps anywhere on the box are this widget's, so the box
    // never shows a pressed state.
    FilledButton* _box;
};
