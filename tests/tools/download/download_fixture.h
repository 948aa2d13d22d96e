/*
 * Gives download tests a common setup on top of ServiceTest, emptying the cache folder before and
 * after each test. A test builds a task with task(), runs it, then compares contents() on disk
 * with served() and counts the requests with requestsFor(). Both the fixture's own downloader and
 * the shared instance get the short retry delay.
 */
#pragma once
// The program's service double serving the files under
// tools/service_double/files, a clean cache folder, and quick retries.

#include "support/page_test.h"
#include "tools/downloader/file_downloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QCoroTask>
#include <gtest/gtest.h>

class DownloadTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        // Of this process alone: the same tests run from another checkout at the
        // same time must not empty it.
        QCoreApplication::setApplicationName(QStringLiteral("manager-tests-download-") +
                                             QString::number(QCoreApplication::applicationPid()));
        // Qt derives this path from test mode and the application name, so it is asked for after
        // both are set; otherwise the folder removed next could be another program's cache.
        cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        QDir(cache).removeRecursively();
        FileDownloader::instance()->setRetryDelay(std::chrono::milliseconds(5));
        downloader.setRetryDelay(std::chrono::milliseconds(5));
    }
    void TearDown() override {
        QDir(cache).removeRecursively();
        ServiceTest::TearDown();
    }

    static QByteArray served(const QString& name) {
        QFile f(ServiceDouble::defaultDataDir() + QStringLiteral("/files/") + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    int requestsFor(const QString& name) const {
        int n = 0;
        const QByteArray path = "/files/" + QUrl::toPercentEncoding(name);
        // Adds 1 for each request whose path, cut at the first '?', equals the encoded name, so
        // query parameters don't affect the count.
        for (const auto& r : service->fileRequests()) n += r.path.split('?').value(0) == path;
        return n;
    }
    // Retries, headers and query parameters keep the task's defaults until a test sets them.
    DownloadTask task(const QString& name, const QString& folder) const {
        DownloadTask t;
        t.url = service->fileUrl(name);
        t.directory = folder;
        t.filename = name;
        return t;
    }

    FileDownloader downloader;
    QString cache;
    QTemporaryDir target;
};
