#include "stdout_capture.h"

#include <QByteArray>
#include <iostream>
#include <unistd.h>

StdoutCapture::StdoutCapture() {
    std::cout.flush();
    std::fflush(stdout);
    _file = std::tmpfile();
    _saved = ::dup(1);
    ::dup2(::fileno(_file), 1);
}

StdoutCapture::~StdoutCapture() { finish(); }

QString StdoutCapture::finish() {
    if (_saved < 0) return _text;
    std::cout.flush();
    std::fflush(stdout);
    ::dup2(_saved, 1);
    ::close(_saved);
    _saved = -1;
    QByteArray bytes;
    std::rewind(_file);
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, _file)) > 0;) bytes.append(chunk, static_cast<qsizetype>(n));
    std::fclose(_file);
    _text = QString::fromUtf8(bytes);
    return _text;
}
