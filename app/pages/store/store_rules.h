#pragma once
// The store page's readings: the masked store phone, the date part of a
// time, and the checks of a lesson-preparation account before it is saved.

#include <QString>
#include <optional>

namespace StoreRules {
// A phone of 8 or more characters has its 4th to 7th characters shown as
// "****"; a shorter one is shown whole.
QString maskedPhone(const QString& mobile);
// The date part of the service's date-time text; a shorter text is shown whole.
QString datePart(const QString& time);
// The first refusal of an account save, or none. The phone is checked only
// when adding: an edited account keeps its own phone.
std::optional<QString> validateAccount(bool isEdit, const QString& phone, const QString& password);
}
