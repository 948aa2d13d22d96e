#pragma once
// The stage-test overlay: a white card over a dimmed inset of the window
// with the member's title and either the code the member scans to take the
// test ("保存图片" saves it) or, once the test is done, a completion view
// with "去生成学案". The dimmed region takes no taps; the caller removes the
// entry it receives right after it was inserted.

#include "common/widget/button_submit.h"
#include "common/widget/overlay_entry.h"

#include <QString>
#include <QWidget>
#include <functional>

class QSpacerItem;
class QVBoxLayout;
class QLabel;
class HttpClient;

struct QRCodeDialogArgs {
    std::function<void()> onClose;
    std::function<void(const OverlayEntry&)> entryReceiver;
    QString codeUrl;
    QWidget* context = nullptr;
    std::function<void()> onGenerate;  // "去生成学案"
    int isDone = 0;
    std::function<void()> onSave;      // "保存图片"
    QString title;
};

void showQRCodeDialog(const QRCodeDialogArgs& args);

class QRCodeDialog : public QWidget {
    Q_OBJECT
public:
    explicit QRCodeDialog(QRCodeDialogArgs args, QWidget* parent = nullptr);

    // Only a web address is fetched.
    static bool isFetchable(const QUrl& url);
    // The code as fetched; empty until it arrived (and when it cannot be).
    QLabel* codePicture() const { return _code; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applySizes();
    // The save button's, at the current scale.
    ButtonSubmit::Args saveArgs();
    QWidget* buildComplete();
    QWidget* buildCode();
    void fetchCode();

    QRCodeDialogArgs _args;
    QLabel* _code = nullptr;
    ButtonSubmit* _save = nullptr;  // only with the code
    QVBoxLayout* _column = nullptr;
    QSpacerItem* _closeBalance = nullptr;
    HttpClient* _network = nullptr;
};
