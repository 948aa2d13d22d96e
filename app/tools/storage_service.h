#pragma once
// The client's preferences: text values by key, all loaded into memory by
// `init`. Reads are immediate; a write changes memory at once and is saved
// on a background thread. Nothing is ever removed.

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

class PreferenceStore {
public:
    explicit PreferenceStore(const QString& iniPath);
    ~PreferenceStore();

    std::optional<QString> getString(const QString& key) const;
    void setString(const QString& key, const QString& value);
    // Waits until every write so far is on disk.
    void flush();

private:
    class Writer;
    QHash<QString, QString> _values;
    std::unique_ptr<Writer> _writer;
};

class StorageService {
public:
    static inline const QString kSelectPrinter = QStringLiteral("select_printer");
    static inline const QString kTermId = QStringLiteral("term_id");
    static inline const QString kEditionId = QStringLiteral("edition_id");

    // Opens the store in the platform's config folder (organisation
    // "com.tarnwick.manager", application "manager", INI format).
    static void init();
    // Opens the store at a given file (tests).
    static void initAt(const QString& iniPath);
    static PreferenceStore* sp;
    static QString defaultPath();
};
