#pragma once
// The line under a form input that says what is wrong with it: a red error
// mark, a small gap and the message, starting under the controls.

#include "common/app_colors.h"
#include "common/design_units.h"

#include <QWidget>

// Where the line sits under its field and how its mark looks; a form spaces
// a field and its line by `top`.
struct FormErrorLineLook {
    design::W indent{114};  // under the controls
    design::H top{6};       // between the input and its error line
    design::W iconSide{12};
    design::W iconGap{2};
    QRgb color = AppColors::kError;
};
inline constexpr FormErrorLineLook kFormErrorLine{};

class FormErrorLine : public QWidget {
    Q_OBJECT
public:
    explicit FormErrorLine(QString message, QWidget* parent = nullptr);
    QString message() const { return _message; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _message;
};
