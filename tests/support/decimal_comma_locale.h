#pragma once
// The C library's numbers in German, as Qt sets them on a German desktop
// (LANG=de_DE.UTF-8): a comma before the decimals. The locale is built
// with localedef from Debian's locale sources (the package "locales") into
// a folder of the test's own, nothing on the machine changed, and taken
// for LC_NUMERIC until the object goes. ok() tells that printf writes
// "0,5" now: a test asserts it, so that a machine without the sources
// fails instead of passing without the locale.

#include <QByteArray>
#include <QTemporaryDir>
#include <string>

class DecimalCommaLocale {
public:
    DecimalCommaLocale();
    ~DecimalCommaLocale();
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool ok() const { return _ok; }
    // What went wrong, for the assertion's message.
    const std::string& why() const { return _why; }
    // The folder that holds it, for LOCPATH in a child's environment, and
    // its name there, for LANG or LC_ALL.
    QString folder() const { return _dir.path(); }
    static const char* name() { return "de_DE.UTF-8"; }

private:
    QTemporaryDir _dir;
    QByteArray _oldLocPath;
    bool _hadLocPath = false;
    std::string _oldNumeric;
    bool _ok = false;
    std::string _why;
};
