#pragma once
// A trace of one print from the tap to the host's reply, stage by stage,
// in the logging category "manager.print.trace". It is silent unless
// QT_LOGGING_RULES holds "manager.print.trace.debug=true"; the render
// workers inherit the rule with the environment and write their lines to
// the stream the client forwards their complaints to. Each line is
//   manager.print.trace: <ms> <stage> [page <n>] [bytes <b>]
// with the time on the system's monotonic clock, which every process of
// the machine reads alike, so that the client's, the workers' and the
// host's lines order into one timeline (bench/print_trace.awk splits it).
// Header only: the client, the render worker and the host's print module
// each keep their own copy of the category under the same name.

#include <QByteArray>
#include <QLoggingCategory>
#include <chrono>

namespace print_trace {

inline const QLoggingCategory& category() {
    static const QLoggingCategory trace("manager.print.trace", QtInfoMsg);
    return trace;
}

inline bool enabled() { return category().isDebugEnabled(); }

// One line: `stage`, and the page (counted from 1) and a byte count when
// given. Costs one test of the category when the trace is off.
inline void mark(const char* stage, int page = -1, qint64 bytes = -1) {
    if (!enabled()) return;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    QByteArray line = QByteArray::number(ms, 'f', 3) + ' ' + stage;
    if (page >= 0) line += " page " + QByteArray::number(page + 1);
    if (bytes >= 0) line += " bytes " + QByteArray::number(bytes);
    qCDebug(category()).noquote() << line;
}

}
