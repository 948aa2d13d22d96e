#pragma once
// The copies box: its text, and the two flags that choose the arrows'
// images. The arrows act whatever they show; the flags follow one tap
// behind at the ends of the range.

#include <QString>
#include <optional>

struct CopiesState {
    QString text = QStringLiteral("1");
    bool plusEnabled = true;
    bool minusEnabled = false;
};

namespace copies_rules {

inline constexpr int kMin = 1;
inline constexpr int kMax = 999;
inline constexpr int kMaxLength = 3;

// The text as a whole number (a sign allowed), none when it is not one.
std::optional<int> valueOf(const QString& text);

CopiesState onTextChanged(CopiesState state, const QString& text);
// Empty or zero becomes "1"; anything else stays.
CopiesState onFocusLost(CopiesState state);
CopiesState onUp(CopiesState state);
CopiesState onDown(CopiesState state);

}
