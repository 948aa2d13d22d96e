/*
 * Pure functions that take the copies state by value and return the next one, parsing the text
 * anew each time.
 */
#include "common/widget/custom_print_popup/copies_rules.h"

namespace copies_rules {

std::optional<int> valueOf(const QString& text) {
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return v;
}

// Text that is no number is kept as typed and leaves both flags as they were.
CopiesState onTextChanged(CopiesState state, const QString& text) {
    state.text = text;
    const auto v = valueOf(text);
    if (!v) return state;
    if (*v <= kMin) {
        state.minusEnabled = false;
        state.plusEnabled = true;
    } else if (*v >= kMax) {
        state.plusEnabled = false;
        state.minusEnabled = true;
    } else {
        state.plusEnabled = state.minusEnabled = true;
    }
    return state;
}

CopiesState onFocusLost(CopiesState state) {
    const auto v = valueOf(state.text);
    // "0", "00" and "000" all parse to zero and become "1".
    if (state.text.isEmpty() || (v && *v == 0)) {
        state.text = QStringLiteral("1");
        state.minusEnabled = false;
        state.plusEnabled = true;
    }
    return state;
}

CopiesState onUp(CopiesState state) {
    const auto v = valueOf(state.text);
    state.minusEnabled = true;
    if (!v) return state;
    // The flag changes only on a tap at the limit: from "998" a tap gives "999" with plus still
    // enabled, and the next tap keeps "999" and disables it. `onDown` mirrors this at `kMin`.
    if (*v >= kMax) {
        state.plusEnabled = false;
        return state;
    }
    state.text = QString::number(*v + 1);
    state.plusEnabled = true;
    return state;
}

CopiesState onDown(CopiesState state) {
    const auto v = valueOf(state.text);
    state.plusEnabled = true;
    if (!v) return state;
    if (*v <= kMin) {
        state.minusEnabled = false;
        return state;
    }
    state.text = QString::number(*v - 1);
    state.minusEnabled = true;
    return state;
}

}
