#pragma once
// The general text field of the forms: hint, silent length limit, a border
// that turns blue while focused and red in the error look, an optional
// prefix. The text lives in a TextEditingController and the focus in a
// FocusNode: the parent's when it passes them, else the field's own. The
// parent sets the arguments again to change them; the field releases only
// the holder and handle it made itself.

#include "common/app_colors.h"
#include "common/widget/focus_node.h"
#include "common/widget/keyboard_type.h"
#include "common/widget/text_editing_controller.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QValidator;

class InputTextField : public QWidget {
    Q_OBJECT
public:
    static constexpr double kFontSize = 14;        // sp, text and hint
    static constexpr double kPaddingX = 10;        // w
    static constexpr double kPaddingY = 10;        // h
    static constexpr double kBorderWidth = 1;      // w
    static constexpr double kRadius = 4;           // r
    static constexpr QRgb kErrorColor = AppColors::kError;

    struct Args {
        int maxLength = 0;   // 0: no limit
        int maxLines = 1;
        QString hintText;
        QColor textColor = AppColors::color(AppColors::kMainText);
        QColor hintColor = AppColors::color(AppColors::kSecondaryText);
        QColor borderColor = AppColors::color(AppColors::kFieldBorder);
        QColor focusBorderColor = AppColors::color(AppColors::kTheme);
        TextEditingController* controller = nullptr;
        FocusNode* focusNode = nullptr;
        std::function<void(const QString&)> onChanged;
        KeyboardType keyboardType = KeyboardType::text;
        bool isError = false;
        // Shown before the text at its own size. The field takes it over and
        // deletes it when arguments with another prefix, or none, replace it.
        QWidget* prefix = nullptr;
        // Each edit must pass all of them (digits only, amounts, ...); an
        // edit one of them refuses has no effect. Not owned.
        QList<QValidator*> inputFormatters;
    };

    explicit InputTextField(Args args, QWidget* parent = nullptr);
    ~InputTextField() override;

    // The parent draws the field again with new arguments.
    void setArgs(Args args);
    const Args& args() const { return _args; }

    TextEditingController* textController() const { return _textController; }
    FocusNode* focusNode() const { return _focus.node; }
    bool ownsController() const { return _ownController; }
    bool ownsFocusNode() const { return _focus.owned; }
    QString text() const;
    // The border drawn now: error, focused or normal.
    QColor currentBorderColor() const;
    // The editor inside the border: a QLineEdit for one line, else a
    // QPlainTextEdit.
    QWidget* editor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildEditor();
    void takeController(TextEditingController* given);
    void takeFocusNode(FocusNode* given);
    void releaseController();
    void releaseFocusNode();
    void takePrefix(QWidget* prefix);
    void showControllerText(const QString& text);
    void onPlainTextChanged();
    void userEdited(const QString& text);
    void applyLook();
    void done();

    Args _args;
    QLineEdit* _line = nullptr;
    QPlainTextEdit* _plain = nullptr;
    QPointer<QWidget> _prefix;
    QPointer<TextEditingController> _textController;
    FocusNodeHold _focus;
    bool _ownController = false;
    bool _syncing = false;
    QString _lastText;
};
