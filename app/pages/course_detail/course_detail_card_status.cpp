/*
 * Turns a board record and the live status attached to it into the icon, texts and colours of a
 * card's status bar. `of` picks one of two builders by tag; both read the live row through
 * `sign.cacheData`, which may be null, so the pointer is tested before a field is read. No state
 * is kept between calls, so the result depends on the record alone.
 */
#include "pages/course_detail/course_detail_card_status.h"

namespace CourseDetailCardStatus {
using model::member_sign_list_model::Sign;

QString shortTime(const std::optional<QString>& time) { return time.value_or(QString()).left(5); }

QString imagePath(const QString& name) { return QStringLiteral("assets/images/%1.png").arg(name); }

QString signTimes(const Sign& sign) {
    QString out = QStringLiteral("签到 ") + shortTime(sign.signInTime);
    out += sign.isSign == 1 ? QStringLiteral("  待签退") : QStringLiteral("  签退 ") + shortTime(sign.signOutTime);
    return out;
}

namespace {
CardStatus waiting(const Sign& sign) {
    const auto& live = sign.cacheData;
    CardStatus out;
    if (live && live->login == 1) out = {QStringLiteral("remind"), QStringLiteral("请签到：会员已上机"), kRed};
    else if (sign.enroll == 1) out = {QStringLiteral("pre_book"), QStringLiteral("预约时间"), kGrey};
    else out = {QStringLiteral("pre_book"), QStringLiteral("未预约"), kGrey};
    // A booked member's time needs a live row with login 0; with no row the label stands without a
    // time.
    if (live && live->login == 0 && sign.enroll == 1) out.trailing = shortTime(sign.enrollTime);
    return out;
}

CardStatus signedIn(const Sign& sign) {
    const auto& live = sign.cacheData;
    const bool login = live && live->login == 1;
    const bool loggedOff = live && live->login == 0;
    const bool offStudy = live && live->type == 2;
    CardStatus out;
    if (sign.isSign == 1) {
        if (loggedOff) out = {QStringLiteral("un_online"), QStringLiteral("未上机"), kGrey};
        else if (offStudy) out = {QStringLiteral("remind"), QStringLiteral("在非学习页面停留"), kGrey};
        else out = {QStringLiteral("online"), live ? live->content.value_or(QString()) : QString(), kGrey};
        // Overrides the grey chosen above. With login 1, a type other than 2 and timeDiff 35, the
        // bar is green and ends in "35分钟".
        if (login) {
            out.color = offStudy ? kRed : kGreen;
            out.trailing = live->timeDiff ? QString::number(*live->timeDiff) + QStringLiteral("分钟") : QString();
            out.trailingColor = out.color;
        }
        return out;
    }
    if (!live || !live->contentAll)
        out = {login ? QStringLiteral("remind") : QStringLiteral("un_online"), QStringLiteral("未上机"), kGrey};
    else if (login) out = {QStringLiteral("remind"), QStringLiteral("已签退：会员未下机"), kGrey};
    else out = {QStringLiteral("un_online"), *live->contentAll, kGrey};
    // Recolours whichever text was chosen above; the icon stays.
    if (login && sign.isSign == 0) out.color = kRed;
    if (live && live->contentAll && loggedOff)
        out.trailing = live->timeDiffAll
                           ? QStringLiteral("共") + QString::number(*live->timeDiffAll) + QStringLiteral("分钟")
                           : QString();
    return out;
}
}

CardStatus of(const Sign& sign, int tag) { return tag == 0 ? signedIn(sign) : waiting(sign); }
}
