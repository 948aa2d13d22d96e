// The toolkit's floor: a bare Qt Widgets window of the host window's size
// with the given title, and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(argc > 1 ? QString::fromUtf8(argv[1]) : QStringLiteral("bare"));
    window.resize(1280, 720);
    window.show();
    return app.exec();
}
