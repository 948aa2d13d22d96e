/*
 * Builds the root widget, starts navigation inside it and sets the look of the whole application.
 * Start-up runs applyLocaleAndTheme first and constructs the root afterwards, so the pages are
 * created with the fonts, locale and palette in place. The constructor gives the router its routes
 * and host before it opens the initial page. Later resizes pass through the root to the shared
 * screen units.
 */
#include "my_app.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/widget/custom_toast.h"
#include "core/state/router.h"
#include "routes/app_pages.h"
#include "tools/download_util.h"
#include "window_options.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QResizeEvent>
#include <QStyleFactory>
#include <QTranslator>
#include <QVBoxLayout>

namespace {
// Set by the constructor and cleared by the destructor; it does not own the root.
MyApp* gInstance = nullptr;
// The theme's seed colour.
constexpr QRgb kSeedBlue = 0xFF2196F3;
}

MyApp::MyApp(QWidget* parent) : QWidget(parent), _pageHost(new QWidget(this)) {
    // Set first, so that pages built by the router call below can already find the root through
    // instance().
    gInstance = this;
    setObjectName(QStringLiteral("MyApp"));
    setWindowTitle(WindowOptions::kTitle);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_pageHost);

    DownloadUtil::setErrorNotice(
        [](QWidget* context, const QString& text) { showCustomToast(context, text, {.isError = true}); });

    Router& router = Router::instance();
    router.setRoutes(AppPages::routes());
    router.setHost(_pageHost);
    // Must come last: opening a page needs both the route table and the host widget set above.
    router.offAllNamed(AppPages::kInitial);
}

MyApp::~MyApp() {
    // If a newer root has taken the place, destroying the older one must not clear the pointer to
    // it.
    if (gInstance == this) gInstance = nullptr;
}

MyApp* MyApp::instance() { return gInstance; }

void MyApp::resizeEvent(QResizeEvent* event) {
    // The units take the new size before the base class handles the event.
    ScreenUtil::instance().setWindowSize(event->size());
    QWidget::resizeEvent(event);
}

void MyApp::applyLocaleAndTheme() {
    static bool applied = false;
    if (applied) return;
    applied = true;

    AppFonts::install();
    // Must precede the translator's load, because a plain QLocale() there means the default set
    // here.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // Owned by the application, since an installed translator has to live as long as its texts are
    // used.
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);

    // One light theme from the blue seed, used whatever the system's mode.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QColor seed = QColor::fromRgba(kSeedBlue);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Button, QColor(0xF5, 0xF7, 0xFA));
    palette.setColor(QPalette::Highlight, seed);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // A factor of 120 divides the brightness by 1.2: the seed's strongest channel, 243, falls to
    // about 202.
    palette.setColor(QPalette::Link, seed.darker(120));
    palette.setColor(QPalette::WindowText, QColor(0x22, 0x22, 0x22));
    palette.setColor(QPalette::Text, QColor(0x22, 0x22, 0x22));
    palette.setColor(QPalette::ButtonText, QColor(0x22, 0x22, 0x22));
    QApplication::setPalette(palette);
}
