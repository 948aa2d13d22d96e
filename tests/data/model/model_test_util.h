#pragma once
// Helpers of the model tests: JSON from text, fixtures of the service double,
// and checks that a decoder fails at the expected key path.

#include "data/model/decode.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <string>

namespace model_test {

inline Json parse(const std::string& text) { return Json::parse(text); }

// The "data" of the service double's fixture for `func`.
inline Json fixtureData(const char* func) {
    QFile file(testPaths::sourceDir() + QStringLiteral("/tools/service_double/fixtures/%1.json").arg(QLatin1String(func)));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no fixture for " << func;
        return Json();
    }
    const Json entry = Json::parse(file.readAll().toStdString());
    EXPECT_TRUE(entry.contains("data")) << func;
    return entry.value("data", Json());
}

// One row of a decoding table: the input and the key path of the expected
// error, or nullopt when the input must decode.
struct DecodeCase {
    const char* name;
    const char* json;
    std::optional<std::string> errorPath;
};

// Runs `decode` on every case and checks success or the failing path.
inline void runDecodeCases(const std::vector<DecodeCase>& cases, const std::function<void(const Json&)>& decode) {
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Json json = parse(c.json);
        if (!c.errorPath) {
            EXPECT_NO_THROW(decode(json));
            continue;
        }
        try {
            decode(json);
            ADD_FAILURE() << "decoded, expected an error at " << *c.errorPath;
        } catch (const model::DecodeError& e) {
            EXPECT_EQ(e.path(), *c.errorPath) << e.what();
        }
    }
}

inline QString q(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace model_test
