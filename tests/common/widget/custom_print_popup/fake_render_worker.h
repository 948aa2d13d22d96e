#pragma once
// Stand-ins for the render worker that misbehave on purpose: shell scripts
// that first note their process id in a file, so that a test can check
// afterwards that none of them is still running.

#include <QList>
#include <QString>
#include <QTemporaryDir>

class FakeRenderWorker {
public:
    // `body` runs after the process id is noted; empty: a program that
    // does not exist.
    explicit FakeRenderWorker(const QString& body);

    QString program() const { return _program; }
    QList<qint64> startedPids() const;
    // Whether any process that was started is still there.
    bool anyRunning() const;

private:
    QTemporaryDir _dir;
    QString _program;
};
