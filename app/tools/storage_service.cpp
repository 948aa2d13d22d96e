/*
 * Keeps preferences in a hash for immediate reads while a second QSettings, living on its own
 * thread, saves them. The constructor loads the file first and only then starts the writer; after
 * that setString() updates the hash and queues the same pair, so reads never wait for the disk.
 * StorageService holds one such store for the run and flushes it when the application quits.
 */
#include "tools/storage_service.h"

#include <QCoreApplication>
#include <QSettings>
#include <QThread>

PreferenceStore* StorageService::sp = nullptr;

// Owns a QSettings on its own thread; every write is queued to it.
class PreferenceStore::Writer : public QObject {
public:
    explicit Writer(const QString& path) {
        _thread.setObjectName(QStringLiteral("preferences"));
        moveToThread(&_thread);
        _thread.start();
        // QSettings is built on the writer's thread, and blocking makes it exist before any write
        // is queued.
        QMetaObject::invokeMethod(this, [this, path] {
            _settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
        }, Qt::BlockingQueuedConnection);
    }
    ~Writer() override {
        // Events run in posting order, so queued writes finish before the QSettings is destroyed
        // on its thread; calling this from that thread would deadlock.
        QMetaObject::invokeMethod(this, [this] { _settings.reset(); }, Qt::BlockingQueuedConnection);
        _thread.quit();
        _thread.wait();
    }
    void write(const QString& key, const QString& value) {
        QMetaObject::invokeMethod(this, [this, key, value] {
            _settings->setValue(key, value);
            _settings->sync();
        }, Qt::QueuedConnection);
    }
    void flush() {
        QMetaObject::invokeMethod(this, [this] { _settings->sync(); }, Qt::BlockingQueuedConnection);
    }

private:
    QThread _thread;
    std::unique_ptr<QSettings> _settings;
};

PreferenceStore::PreferenceStore(const QString& iniPath) {
    QSettings settings(iniPath, QSettings::IniFormat);
    for (const QString& key : settings.allKeys()) _values.insert(key, settings.value(key).toString());
    _writer = std::make_unique<Writer>(iniPath);
}

PreferenceStore::~PreferenceStore() = default;

std::optional<QString> PreferenceStore::getString(const QString& key) const {
    auto it = _values.constFind(key);
    if (it == _values.constEnd()) return std::nullopt;
    return *it;
}

void PreferenceStore::setString(const QString& key, const QString& value) {
    _values.insert(key, value);
    _writer->write(key, value);
}

void PreferenceStore::flush() { _writer->flush(); }

QString StorageService::defaultPath() {
    QSettings probe(QSettings::IniFormat, QSettings::UserScope,
                    QStringLiteral("com.tarnwick.manager"), QStringLiteral("manager"));
    return probe.fileName();
}

void StorageService::init() { initAt(defaultPath()); }

// Needs the QCoreApplication to exist, since the quit hook connects to qApp; after the first call,
// later ones are ignored, whatever their path.
void StorageService::initAt(const QString& iniPath) {
    if (sp) return;  // set once for the whole run
    sp = new PreferenceStore(iniPath);
    // Writes still queued at the end of the run reach the disk.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        if (sp) sp->flush();
    });
}
