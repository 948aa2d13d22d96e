#pragma once
// The texts and pictures of the class-detail panel, from its records.

#include "data/model/member_sign_detail_model.h"

#include <QColor>
#include <QString>

namespace CourseDetailDialogTexts {
struct Arrow {
    QString image;
    bool mirrored;
    bool operator==(const Arrow&) const = default;
};
// `next` for the forward arrow; `canStep` whether it can step.
Arrow arrow(bool next, bool canStep);

struct LearnLook {
    QRgb box;
    QString icon;
    QRgb text;
    QRgb minutes;
    bool operator==(const LearnLook&) const = default;
};
LearnLook learnLook(const model::OptInt& type);

QString bookingLine(const model::member_sign_detail_model::Enroll& enroll);
QString bookingTime(const model::member_sign_detail_model::Enroll& enroll);
QString signRow(const model::member_sign_detail_model::SignDetail& sign);
QString noRecord(const QString& kind);
}
