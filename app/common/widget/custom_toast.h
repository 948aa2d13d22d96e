#pragma once
// A one-line message in the middle of the window for two seconds. Toasts
// are not queued: each is its own entry, on top of the earlier ones and of
// every overlay opened after it, and leaves 2 s after its own call. While
// one is shown nothing beneath it can be clicked.

#include <QString>
#include <QWidget>
#include <chrono>

class QWidget;

struct ToastOptions {
    bool isError = false;
    bool isTip = false;
};

// `context` picks the window whose overlay shows the toast.
void showCustomToast(QWidget* context, const QString& text, ToastOptions options = {});

class CustomToast : public QWidget {
    Q_OBJECT
public:
    enum class Kind { error, tip, success };

    static constexpr std::chrono::milliseconds kDuration{2000};
    // Plain logical pixels.
    static constexpr int kHeight = 40;
    static constexpr int kMaxWidth = 302;
    static constexpr int kPadding = 12;
    static constexpr int kIconSize = 16;
    static constexpr int kIconGap = 8;
    static constexpr int kFontSize = 14;

    CustomToast(QString text, bool isError, bool isTip, QWidget* parent = nullptr);

    static Kind kindOf(bool isError, bool isTip);
    Kind kind() const { return _kind; }
    QString text() const { return _text; }
    // The message as drawn: cut with an ellipsis when it does not fit.
    QString shownText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int textRoom() const;

    QString _text;
    Kind _kind;
    QFont _font;
};
