#include "support/decimal_comma_locale.h"

#include <QProcess>
#include <clocale>
#include <cstdio>

DecimalCommaLocale::DecimalCommaLocale() {
    _oldNumeric = std::setlocale(LC_NUMERIC, nullptr);
    QProcess localedef;
    localedef.setProcessChannelMode(QProcess::MergedChannels);
    // A path for the output: localedef writes there, not into the system's
    // locale archive. Warnings about the sources exit with 1 and still
    // leave a working locale.
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                     _dir.filePath(QString::fromLatin1(name()))});
    if (!localedef.waitForFinished(60000) || localedef.exitStatus() != QProcess::NormalExit ||
        localedef.exitCode() > 1) {
        _why = "localedef failed (is Debian's \"locales\" installed?): " + localedef.readAll().toStdString();
        return;
    }
    _hadLocPath = qEnvironmentVariableIsSet("LOCPATH");
    _oldLocPath = qgetenv("LOCPATH");
    // glibc reads LOCPATH at each setlocale.
    qputenv("LOCPATH", _dir.path().toLocal8Bit());
    if (!std::setlocale(LC_NUMERIC, name())) {
        _why = "setlocale refused the locale that localedef made";
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    _ok = std::string(text) == "0,5";
    if (!_ok) _why = std::string("printf writes ") + text + " under the locale";
}

DecimalCommaLocale::~DecimalCommaLocale() {
    std::setlocale(LC_NUMERIC, _oldNumeric.c_str());
    if (_hadLocPath) qputenv("LOCPATH", _oldLocPath);
    else qunsetenv("LOCPATH");
}
