/*
 * Text functions without state: two shorten or mask a text for display, and one checks an
 * account's input. validateAccount() returns the message of the first check that fails, or nullopt
 * when none does.
 */
#include "pages/store/store_rules.h"

#include <QRegularExpression>

namespace {
constexpr int kMaskFrom = 3;
constexpr int kMaskLength = 4;
constexpr int kMaskMinLength = 8;
constexpr int kDateLength = 10;
constexpr int kPasswordMinLength = 6;

bool isAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0x7F) return false;
    return true;
}
}

namespace StoreRules {

QString maskedPhone(const QString& mobile) {
    if (mobile.size() < kMaskMinLength) return mobile;
    // The text goes on from index 3 + 4 = 7, so "12345678901" becomes "123****8901". The minimum
    // of 8 leaves at least one character after the mask.
    return mobile.left(kMaskFrom) + QStringLiteral("****") + mobile.mid(kMaskFrom + kMaskLength);
}

QString datePart(const QString& time) { return time.left(kDateLength); }

std::optional<QString> validateAccount(bool isEdit, const QString& phone, const QString& password) {
    // Anchored as a whole: with ^ and $ a pasted trailing line break passes.
    static const QRegularExpression mobilePattern(QRegularExpression::anchoredPattern(QStringLiteral("1[3-9]\\d{9}")));
    static const QRegularExpression passwordPattern(QRegularExpression::anchoredPattern(QStringLiteral("[a-zA-Z0-9]*")));
    if (!isEdit) {
        if (phone.isEmpty()) return QStringLiteral("请输入手机号");
        if (!isAscii(phone) || !mobilePattern.match(phone).hasMatch()) return QStringLiteral("请输入正确的手机号");
    }
    // Length comes before content, so a short password with a forbidden character is refused for
    // its length, and an empty one never reaches the pattern, which would accept it.
    if (password.size() < kPasswordMinLength) return QStringLiteral("密码长度至少6位字符");
    if (!passwordPattern.match(password).hasMatch()) return QStringLiteral("请检查密码是否正确");
    return std::nullopt;
}

}
