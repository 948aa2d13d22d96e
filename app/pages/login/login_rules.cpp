/*
 * Checks already trimmed texts against fixed patterns and lengths, builds call parameters and
 * picks the text for a failed call. The functions keep no state beyond patterns compiled on first
 * use.
 */
#include "pages/login/login_rules.h"

#include "core/base/network/service_outcome.h"

#include <QRegularExpression>

namespace LoginRules {

bool isPhone(const QString& trimmed) {
    // \d stays ASCII: Unicode properties are off by default.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("1[3-9]\\d{9}")));
    // The pattern is anchored at both ends, so a twelfth digit fails instead of being ignored.
    return pattern.match(trimmed).hasMatch();
}

bool isCode(const QString& trimmed) { return trimmed.size() == 4; }

bool isLettersAndDigits(const QString& trimmed) {
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[a-zA-Z0-9]*")));
    return pattern.match(trimmed).hasMatch();
}

bool isPassword(const QString& trimmed) { return trimmed.size() >= 6 && isLettersAndDigits(trimmed); }

}

namespace LoginParams {

Json of(std::initializer_list<std::pair<const char*, QString>> members) {
    Json param = Json::object();
    for (const auto& [name, value] : members) param[name] = value.toStdString();
    return param;
}

}

namespace LoginOutcome {

std::optional<QString> failureText(const Json& outcome, const QString& fallback) {
    // The fallback covers only a missing message; one that is not text passes through as an empty
    // optional.
    if (!errorMessageOf(outcome)) return fallback;
    return errorTextOf(outcome);
}

}
