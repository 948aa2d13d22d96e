#pragma once
// Collects what the process writes to standard output and standard error
// while it lives.

#include <QByteArray>
#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

class OutputCapture {
public:
    OutputCapture() {
        _file.open();
        std::fflush(stdout);
        std::fflush(stderr);
        _savedOut = dup(STDOUT_FILENO);
        _savedErr = dup(STDERR_FILENO);
        dup2(_file.handle(), STDOUT_FILENO);
        dup2(_file.handle(), STDERR_FILENO);
    }
    ~OutputCapture() { stop(); }

    // Everything written so far; ends the capture.
    QByteArray text() {
        stop();
        _file.seek(0);
        return _file.readAll();
    }

private:
    void stop() {
        if (_savedOut < 0) return;
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(_savedOut, STDOUT_FILENO);
        dup2(_savedErr, STDERR_FILENO);
        close(_savedOut);
        close(_savedErr);
        _savedOut = _savedErr = -1;
    }

    QTemporaryFile _file;
    int _savedOut = -1;
    int _savedErr = -1;
};
