#include "pages/employees/staff_rules.h"

#include "core/base/network/service_outcome.h"

#include <QRegularExpression>

namespace StaffRules {

bool isMobile(const QString& text) {
    // Anchored as a whole: with ^ and $ a pasted trailing line break passes.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("1[3-9]\\d{9}")));
    // \d would also take other scripts' digits; the service takes ASCII only.
    for (QChar c : text)
        if (c.unicode() > 0x7F) return false;
    return pattern.match(text).hasMatch();
}

std::optional<QString> validate(const QString& name, const QString& phone, const QString& role) {
    if (name.size() < 2) return QStringLiteral("姓名长度不能小于2个字符");
    if (!isMobile(phone)) return QStringLiteral("请输入正确的手机号");
    if (role.isEmpty()) return QStringLiteral("请选择岗位");
    return std::nullopt;
}

QString errorText(const Json& outcome, const QString& fallback) {
    const Json* message = errorMessageOf(outcome);
    if (!message) return fallback;
    if (message->is_string()) return toQString(*message);
    return QString::fromStdString(message->dump());
}

}
