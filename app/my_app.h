#pragma once
// The root view: screen units for the 1920 x 1080 design size around the
// application root (title, locale, theme, routes). Overlay entries are
// children of the root, above the page of the current route.

#include <QWidget>

class MyApp : public QWidget {
    Q_OBJECT
public:
    explicit MyApp(QWidget* parent = nullptr);
    ~MyApp() override;

    // The running root, or none before start-up has built it.
    static MyApp* instance();
    // The widget that holds the current route's page.
    QWidget* pageHost() const { return _pageHost; }

    // Locale zh_CN with Qt's own texts in Chinese, and the blue theme;
    // applied once per process.
    static void applyLocaleAndTheme();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _pageHost;
};
