/*
 * Splits C++ function names into class and function, and reads the running thread's stack through
 * libbacktrace. current() first collects the program counters, then resolves each to its source
 * frames, drops those it can't place or that belong to the logger, and demangles and splits the
 * names of the rest. Built without libbacktrace, current() gives an empty list, while name
 * splitting still works.
 */
#include "core/base/utils/call_stack.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>

#if defined(MANAGER_HAVE_LIBBACKTRACE)
#include <backtrace.h>
#endif

namespace logstack {

namespace {

bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

bool isOpen(QChar c) {
    return c == QLatin1Char('<') || c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[');
}
bool isClose(QChar c) {
    return c == QLatin1Char('>') || c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']');
}

// The end of the bracketed group that starts at `i`.
qsizetype groupEnd(const QString& s, qsizetype i) {
    // The four bracket kinds share one depth count and are not matched by kind. A group that never
    // closes runs to the end of the text.
    int depth = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (isOpen(c)) {
            ++depth;
        } else if (isClose(c)) {
            // "->" inside a group is no closing bracket.
            if (c == QLatin1Char('>') && i > 0 && s[i - 1] == QLatin1Char('-')) continue;
            if (--depth == 0) return i + 1;
        }
    }
    return s.size();
}

// The end of an operator name that starts at `i` ("operator()", "operator<<",
// "operator bool", "operator new[]").
qsizetype operatorEnd(const QString& s, qsizetype i) {
    // 8 is the length of "operator".
    qsizetype j = i + 8;
    while (j < s.size() && s[j] == QLatin1Char(' ')) ++j;
    // Tested before the parameter list is looked for: in "operator()(int)" the first pair belongs
    // to the name.
    if (s.mid(j, 2) == QLatin1String("()") || s.mid(j, 2) == QLatin1String("[]")) return j + 2;
    if (j < s.size() && isIdentChar(s[j])) {
        // Conversion operators and new/delete: up to the parameter list.
        while (j < s.size() && s[j] != QLatin1Char('(')) {
            // Template arguments may hold parentheses, as in "operator std::function<void
            // (int)>()", so the group is skipped whole.
            if (s[j] == QLatin1Char('<')) j = groupEnd(s, j);
            else ++j;
        }
        return j;
    }
    while (j < s.size() && s[j] != QLatin1Char('(') && s[j] != QLatin1Char(' ') && !isIdentChar(s[j])) ++j;
    // A symbol ends at the parameter list: "operator<<(int)" gives "operator<<", and its angle
    // brackets are never counted as a group.
    return j;
}

// One part of a name between "::" marks; isFunction is set once a parameter list follows it.
struct Component {
    QString name;
    bool isFunction = false;
};

// Cuts a name at each "::" outside brackets. For "static std::string ns::Agent::name(int) const"
// the space after "static" and the one after "string" each discard what was gathered so far, which
// leaves ns, Agent and name, the last marked as a function.
QList<Component> components(QString s) {
    s = s.trimmed();
    // Drop suffixes like " [with T = int]" and " [clone .actor]".
    while (s.endsWith(QLatin1Char(']'))) {
        // Searched backwards by depth, so a suffix with brackets inside it, like "[with T = int
        // [3]]", goes as one.
        int depth = 0;
        qsizetype open = -1;
        for (qsizetype i = s.size() - 1; i >= 0; --i) {
            if (s[i] == QLatin1Char(']')) ++depth;
            else if (s[i] == QLatin1Char('[') && --depth == 0) { open = i; break; }
        }
        // Without a space before it the bracket belongs to the name, as in "operator new[]", and
        // stays.
        if (open <= 0 || s[open - 1] != QLatin1Char(' ')) break;
        s.truncate(open - 1);
        s = s.trimmed();
    }
    // The short form starts with a brace, which isClassLike() rejects, so an anonymous namespace
    // is never given as a class.
    s.replace(QStringLiteral("(anonymous namespace)"), QStringLiteral("{anon}"));

    QList<Component> out;
    Component current;
    bool trailing = false;  // after a function's parameter list, up to "::"
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c == QLatin1Char(':') && i + 1 < n && s[i + 1] == QLatin1Char(':')) {
            out.append(current);
            current = Component();
            trailing = false;
            i += 2;
            continue;
        }
        // What follows the parameters, like " const", is skipped here; the space rule below would
        // otherwise throw away the finished name.
        if (trailing) {
            if (isOpen(c)) i = groupEnd(s, i);
            else ++i;
            continue;
        }
        // Has to come before the bracket and space rules, since operator names contain both. The
        // checks on either side keep identifiers such as "myoperator" or "operators" out.
        if (s.mid(i, 8) == QLatin1String("operator") && (i == 0 || !isIdentChar(s[i - 1])) &&
            (i + 8 >= n || !isIdentChar(s[i + 8]))) {
            const qsizetype end = operatorEnd(s, i);
            current.name += s.mid(i, end - i);
            i = end;
            continue;
        }
        // With no name gathered yet, a parenthesis opens no parameter list and falls to the group
        // rule below.
        if (c == QLatin1Char('(') && !current.name.isEmpty()) {
            current.isFunction = true;
            trailing = true;
            i = groupEnd(s, i);
            continue;
        }
        if (isOpen(c)) {
            const qsizetype end = groupEnd(s, i);
            // Template arguments stay in the name, because isClassLike() takes them as proof of a
            // type.
            current.name += s.mid(i, end - i);
            i = end;
            continue;
        }
        if (c == QLatin1Char(' ')) {
            // A space before any parameter list ends the return type.
            out.clear();
            current = Component();
            ++i;
            continue;
        }
        current.name += c;
        ++i;
    }
    if (!current.name.isEmpty()) out.append(current);
    return out;
}

QString withoutTemplateArguments(const QString& name) {
    // Cutting at "<" would turn "operator<" into "operator"; lambda and other bracketed names also
    // stay whole.
    if (name.startsWith(QLatin1String("operator")) || name.startsWith(QLatin1Char('<')) ||
        name.startsWith(QLatin1Char('{')))
        return name;
    const qsizetype lt = name.indexOf(QLatin1Char('<'));
    return lt > 0 ? name.left(lt) : name;
}

// A guess from spelling: "list<int>" is a type by its arguments, "Agent" by its capital, while
// "QCoro" is a listed namespace. A lower-case class without arguments is taken for a namespace.
bool isClassLike(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('{')) || name.startsWith(QLatin1Char('<'))) return false;
    if (name.contains(QLatin1Char('<'))) return true;  // a template instance is a type
    static const QStringList kNamespaces = {
        QStringLiteral("std"),     QStringLiteral("Qt"),          QStringLiteral("QtPrivate"),
        QStringLiteral("QTest"),   QStringLiteral("QCoro"),       QStringLiteral("QtConcurrent"),
        QStringLiteral("testing"), QStringLiteral("QtMetaTypePrivate")};
    if (kNamespaces.contains(name)) return false;
    // Classes are written in UpperCamelCase, namespaces in lower case.
    return name[0].isUpper();
}

QString demangle(const char* name) {
    if (!name) return QString();
    // __cxa_demangle() also decodes bare type codes, so a plain function name "f" would come back
    // as "float" without this test.
    if (name[0] == '_' && name[1] == 'Z') {
        int status = 0;
        char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
        if (status == 0 && text) {
            QString result = QString::fromUtf8(text);
            // The text is allocated with malloc(), so it needs free() and not delete.
            std::free(text);
            return result;
        }
        std::free(text);
    }
    return QString::fromUtf8(name);
}

QString lastComponent(const QString& name) {
    const auto parts = components(name);
    return parts.isEmpty() ? QString() : withoutTemplateArguments(parts.last().name);
}

}  // namespace

FunctionName splitFunctionName(const QString& name) {
    const auto parts = components(name);
    if (parts.isEmpty()) return {QStringLiteral("{}"), name};
    qsizetype k = parts.size() - 1;
    // The first function wins, so code in a lambda is credited to the function around it:
    // "ns::Agent::load()::{lambda()#1}::operator()() const" gives Agent and load. Without any
    // parameter list the last part is used.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts[i].isFunction) {
            k = i;
            break;
        }
    }
    FunctionName out;
    out.function = withoutTemplateArguments(parts[k].name);
    out.className = k > 0 && isClassLike(parts[k - 1].name) ? withoutTemplateArguments(parts[k - 1].name)
                                                             : QStringLiteral("{}");
    return out;
}

bool isLoggerSource(const QString& file) {
    static const char* const kFiles[] = {"logger.cpp",     "logger.h",     "log_value.cpp", "log_value.h",
                                         "console.cpp",    "console.h",    "call_stack.cpp", "call_stack.h"};
    QString path = file;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const char* f : kFiles) {
        // Compared by the end of the path, so the build directory doesn't matter.
        if (path.endsWith(QLatin1String("core/base/utils/") + QLatin1String(f))) return true;
    }
    return false;
}

#if defined(MANAGER_HAVE_LIBBACKTRACE)

namespace {

void ignoreError(void*, const char*, int) {}

backtrace_state* state() {
    // libbacktrace has no call to free a state, so one is made on first use and kept. The static
    // makes that happen once even when threads race.
    static backtrace_state* s = backtrace_create_state(nullptr, /*threaded=*/1, ignoreError, nullptr);
    return s;
}

constexpr int kMaxPcs = 256;

struct Pcs {
    uintptr_t pc[kMaxPcs];
    int count = 0;
};

int collectPc(void* data, uintptr_t pc) {
    auto* pcs = static_cast<Pcs*>(data);
    if (pc == 0 || pc == uintptr_t(-1)) return 0;
    pcs->pc[pcs->count++] = pc;
    // Checked after each store, so the index stays below kMaxPcs; a non-zero result stops the
    // walk.
    return pcs->count >= kMaxPcs ? 1 : 0;
}

struct RawFrame {
    QString file;
    int line = 0;
    QByteArray function;
};

// Called once for each function inlined at the address, so one program counter can append several
// frames.
int collectFrame(void* data, uintptr_t, const char* file, int line, const char* function) {
    static_cast<QList<RawFrame>*>(data)->append(
        RawFrame{file ? QString::fromUtf8(file) : QString(), line, function ? QByteArray(function) : QByteArray()});
    return 0;
}

void collectSymbol(void* data, uintptr_t, const char* name, uintptr_t, uintptr_t) {
    *static_cast<QByteArray*>(data) = name ? QByteArray(name) : QByteArray();
}

}  // namespace

QList<LogFrame> current(int limit) {
    QList<LogFrame> frames;
    backtrace_state* s = state();
    if (!s || limit <= 0) return frames;
    Pcs pcs;
    backtrace_simple(s, 0, collectPc, ignoreError, &pcs);
    for (int p = 0; p < pcs.count; ++p) {
        QList<RawFrame> raw;  // innermost (inlined) first, the real function last
        backtrace_pcinfo(s, pcs.pc[p], collectFrame, ignoreError, &raw);
        for (qsizetype r = 0; r < raw.size(); ++r) {
            const RawFrame& f = raw[r];
            if (f.file.isEmpty() || f.line <= 0 || isLoggerSource(f.file)) continue;
            QString name = demangle(f.function.constData());
            // Only the last frame is the function the symbol stands for; an inlined one would get
            // its caller's name.
            if (r == raw.size() - 1 && !f.function.startsWith("_Z")) {
                // The debug information names some functions (coroutine
                // bodies, lambdas) without their class: take the symbol's
                // full name when it names the same function.
                QByteArray symbol;
                backtrace_syminfo(s, pcs.pc[p], collectSymbol, ignoreError, &symbol);
                if (symbol.startsWith("_Z")) {
                    const QString full = demangle(symbol.constData());
                    // "asyncCall" and "ns::Agent::asyncCall(QString, Json)" share their last
                    // component, so the fuller name is taken and the class is found. A symbol with
                    // another last component is ignored.
                    if (name.isEmpty() || lastComponent(full) == lastComponent(name)) name = full;
                }
            }
            const FunctionName split = splitFunctionName(name);
            frames.append(LogFrame{f.file, f.line, split.className, split.function});
            // The limit counts kept frames, not program counters, and can end the list amid
            // inlined ones.
            if (frames.size() >= limit) return frames;
        }
    }
    return frames;
}

#else

QList<LogFrame> current(int) { return {}; }

#endif

}  // namespace logstack
