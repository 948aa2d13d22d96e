/*
 * Writes a shell script into a temporary folder to act as the render worker, and later reads back
 * the process ids it noted there to see whether any still runs.
 */
#include "fake_render_worker.h"

#include <QFile>
#include <cerrno>
#include <csignal>

FakeRenderWorker::FakeRenderWorker(const QString& body) {
    _program = _dir.filePath(QStringLiteral("render_worker"));
    if (body.isEmpty()) return;
    QFile script(_program);
    script.open(QIODevice::WriteOnly);
    // Appended, so several workers started from one script each leave a line.
    script.write("#!/bin/sh\necho $$ >> \"$(dirname \"$0\")/pids\"\n");
    // Started ahead of the job, it is told its file first, as the real one is.
    script.write("if [ \"$1\" = - ]; then read path || exit 0; fi\n");
    script.write(body.toUtf8() + '\n');
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QList<qint64> FakeRenderWorker::startedPids() const {
    QFile file(_dir.filePath(QStringLiteral("pids")));
    QList<qint64> pids;
    if (!file.open(QIODevice::ReadOnly)) return pids;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty()) pids.append(line.toLongLong());
    return pids;
}

bool FakeRenderWorker::anyRunning() const {
    // Signal 0 delivers nothing and only probes. ESRCH alone counts as gone; a refusal for lack of
    // permission still means a process is there.
    for (qint64 pid : startedPids())
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) return true;
    return false;
}
