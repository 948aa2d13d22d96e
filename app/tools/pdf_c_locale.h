#pragma once
// The C library's "C" locale for the thread while it lives. qpdf reads
// the reals of a file with atof and writes some of its numbers with the C
// library, both in the locale, which Qt sets from the environment: under a
// decimal-comma locale "30.5" reads as 30 and "0.999" as 0. The merge runs
// on a thread of its own, so the rest of the program keeps the user's.

#include <clocale>
#ifdef _WIN32
#include <string>
#else
#include <locale.h>
#endif

class PdfCLocale {
public:
    PdfCLocale() {
#ifdef _WIN32
        _perThread = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
        if (const char* current = std::setlocale(LC_ALL, nullptr)) _previous = current;
        std::setlocale(LC_ALL, "C");
#else
        _c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        if (_c) _previous = uselocale(_c);
#endif
    }
    ~PdfCLocale() {
#ifdef _WIN32
        if (!_previous.empty()) std::setlocale(LC_ALL, _previous.c_str());
        _configthreadlocale(_perThread);
#else
        if (_c) {
            uselocale(_previous);
            freelocale(_c);
        }
#endif
    }
    PdfCLocale(const PdfCLocale&) = delete;
    PdfCLocale& operator=(const PdfCLocale&) = delete;

private:
#ifdef _WIN32
    int _perThread = 0;
    std::string _previous;
#else
    locale_t _c = locale_t(0);
    locale_t _previous = locale_t(0);
#endif
};
