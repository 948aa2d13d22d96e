#pragma once
// The small numeric field of the enrolment form (amounts, lesson hours):
// one line, hint "0", no length limit. The caller gives its borders, inner
// spacing and text style. The text holder is optional: without one the text
// lives in the field and the parent reads it through the callbacks. The
// field never releases a text holder, only a focus handle it made itself.

#include "common/app_colors.h"
#include "common/text_style.h"
#include "common/widget/focus_node.h"
#include "common/widget/keyboard_type.h"
#include "common/widget/text_editing_controller.h"

#include <QColor>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QValidator;

// A complete border: colour, width and corner radius in logical pixels.
struct FieldBorder {
    QColor color;
    double width = 1;
    double radius = 0;
    bool operator==(const FieldBorder&) const = default;
};

class InputTextFieldSecond : public QWidget {
    Q_OBJECT
public:
    static inline const QString kHint = QStringLiteral("0");
    static constexpr QRgb kHintColor = AppColors::kSecondaryText;
    static constexpr double kHintFontSize = 14;    // sp
    // The border when the caller gives none for a state.
    static constexpr QRgb kBaseBorderColor = AppColors::kFieldBorder;
    static constexpr double kBaseBorderWidth = 1;  // w
    static constexpr double kBaseBorderRadius = 4; // r

    struct Args {
        TextEditingController* controller = nullptr;
        FocusNode* focusNode = nullptr;
        std::function<void(const QString&)> onChanged;
        std::function<void(const QString&)> onSubmitted;
        KeyboardType keyboardType = KeyboardType::number;
        // Each edit must pass all of them; not owned.
        QList<QValidator*> inputFormatters;
        std::optional<FieldBorder> enabledBorder;
        std::optional<FieldBorder> focusedBorder;
        QMargins textInset;                 // logical pixels
        std::optional<TextStyle> textStyle; // none: main text at the hint's size
    };

    explicit InputTextFieldSecond(Args args, QWidget* parent = nullptr);
    ~InputTextFieldSecond() override;

    void setArgs(Args args);
    const Args& args() const { return _args; }

    QString text() const;
    TextEditingController* controller() const { return _controller; }
    FocusNode* focusNode() const { return _focus.node; }
    bool ownsFocusNode() const { return _focus.owned; }
    QLineEdit* editor() const { return _line; }
    // The border drawn now, focused or not.
    FieldBorder currentBorder() const;
    static FieldBorder baseBorder();
    static QFont hintFont();
    // The hint shows while the field is empty; it is never the field's value.
    bool showsHint() const { return text().isEmpty(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeController(TextEditingController* given);
    void takeFocusNode(FocusNode* given);
    void releaseFocusNode();
    void showControllerText(const QString& text);
    void userEdited(const QString& text);
    void submitted();
    void applyLook();
    TextStyle textStyle() const;

    Args _args;
    QLineEdit* _line;
    QPointer<TextEditingController> _controller;
    FocusNodeHold _focus;
    bool _syncing = false;
    QString _lastText;
};
