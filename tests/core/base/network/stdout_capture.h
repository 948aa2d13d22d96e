#pragma once
// Captures everything written to standard output (the logger, the plain
// lines) while it lives, by pointing file descriptor 1 at a temporary file.

#include <QString>
#include <cstdio>

class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Restores standard output and returns what was written, as UTF-8.
    QString finish();

private:
    int _saved = -1;
    std::FILE* _file = nullptr;
    QString _text;
};
