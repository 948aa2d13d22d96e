#pragma once
// What a test of a screen that prints sets up: a cache folder of its own,
// emptied; a preference store in a temporary folder; quick download
// retries; and the fake host answering "print_channel" with given printers.

#include "support/fake_host.h"
#include "support/fake_print_host.h"
#include "tools/downloader/file_downloader.h"
#include "tools/storage_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>

// A second base of such a fixture; its SetUp calls setUpPrinting.
class PrintingSetUp {
protected:
    // `application` and the process name the cache folder, so that test
    // programs run at the same time, the same one from two checkouts too, do
    // not empty each other's.
    void setUpPrinting(const QString& application, FakeHost& host, QStringList printers) {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(application + QLatin1Char('-') +
                                             QString::number(QCoreApplication::applicationPid()));
        cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        QDir(cache).removeRecursively();
        ASSERT_TRUE(temp.isValid());
        StorageService::initAt(temp.filePath(QStringLiteral("prefs.ini")));
        FileDownloader::instance()->setRetryDelay(std::chrono::milliseconds(5));
        printHost.printers = std::move(printers);
        printHost.install(host.messenger);
    }

    ~PrintingSetUp() {
        if (!cache.isEmpty()) QDir(cache).removeRecursively();
    }

    FakePrintHost printHost;
    QTemporaryDir temp;
    QString cache;
};
