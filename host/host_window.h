#pragma once
// The native main window. The client draws everything inside `view()`.

#include <QWidget>
#include <functional>

class HostWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr QPoint kOrigin{10, 10};
    static constexpr QSize kSize{1280, 720};
    static inline const QString kTitle = QStringLiteral("manager");

    HostWindow();
    QWidget* view() const { return _view; }

    void setPreventClose(bool on) { _preventClose = on; }
    void setCloseListener(std::function<void()> listener) { _closeListener = std::move(listener); }
    // Closes for real, whatever the prevent-close flag says.
    void destroyWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* _view;
    bool _preventClose = false;
    bool _destroying = false;
    std::function<void()> _closeListener;
};
