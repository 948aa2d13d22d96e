#pragma once
// Texts that the login page and the password reset dialog both show.
// Coroutines take them from here: GCC 12 cannot compile QStringLiteral in a
// coroutine body.

#include <QString>

namespace LoginTexts {
inline const QString kBadPhone = QStringLiteral("请输入正确的手机号");
inline const QString kBadCode = QStringLiteral("请输入正确验证码");
inline const QString kCodeFailed = QStringLiteral("获取验证码失败");
inline const QString kUnreadable = QStringLiteral("网络请求异常");
}
