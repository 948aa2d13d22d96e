/*
 * Turns class records into the panel's display strings and picks the pictures and colours, as
 * plain functions that keep no state and show missing fields as fallbacks.
 */
#include "pages/course_detail/course_detail_dialog_texts.h"

#include "common/app_colors.h"

namespace CourseDetailDialogTexts {
namespace {
// Keeps hours and minutes: "09:30:00" gives "09:30". A missing time gives an empty string.
QString shortTime(const model::OptText& time) { return time.value_or(QString()).left(5); }
}

// The forward arrow shows arrow_next as it is, or un_arrow_pre mirrored when it cannot step; the
// back arrow is the reverse in both cases.
Arrow arrow(bool next, bool canStep) {
    const QString name = canStep ? QStringLiteral("arrow_next") : QStringLiteral("un_arrow_pre");
    // Both pictures point one way: the other arrow is the mirror image.
    return {QStringLiteral("assets/images/%1.png").arg(name), next ? !canStep : canStep};
}

LearnLook learnLook(const model::OptInt& type) {
    // A missing type counts as 0 and lands in the default look.
    switch (type.value_or(0)) {
    case 1: return {0x1073CC33, QStringLiteral("online"), 0xFF73CC33, 0xFF73CC33};
    case 2: return {0x10FF3657, QStringLiteral("remind"), 0xFFFF3657, 0xFFFF3657};
    case 3: return {0xFFF4F4F6, QStringLiteral("print_list"), AppColors::kMainText, AppColors::kSecondaryText};
    default: return {0xFFF4F4F6, QStringLiteral("un_online"), AppColors::kMainText, AppColors::kSecondaryText};
    }
}

// Missing parts vanish, but the dash and space stay.
QString bookingLine(const model::member_sign_detail_model::Enroll& e) {
    return e.gradeName.value_or(QString()) + e.subjectName.value_or(QString()) + QStringLiteral("-") +
           e.lecture.value_or(QString()) + QStringLiteral(" ") + e.lessonName.value_or(QString());
}

QString bookingTime(const model::member_sign_detail_model::Enroll& e) {
    return shortTime(e.beginTime) + QStringLiteral(" 开始");
}

QString signRow(const model::member_sign_detail_model::SignDetail& s) {
    QString out = QStringLiteral("签到 ") + shortTime(s.signinTime) + QStringLiteral("    ");
    // An empty sign-out time counts as not signed out yet.
    if (s.signoutTime.value_or(QString()).isEmpty()) return out + QStringLiteral("未签退");
    return out + QStringLiteral("签退 ") + shortTime(s.signoutTime);
}

QString noRecord(const QString& kind) { return QStringLiteral("暂无") + kind + QStringLiteral("记录"); }
}
