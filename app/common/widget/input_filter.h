#pragma once
// The rules every edit of a text field passes before it shows: a silent
// length limit counted in characters as the user sees them (a Chinese
// character or an emoji is one), then the caller's input filters. An edit
// that a filter refuses, or a keystroke into a full field, has no effect; a
// paste that is too long is cut at the limit.

#include <QList>
#include <QString>
#include <QValidator>
#include <functional>
#include <optional>

class QValidator;

namespace InputFilter {
int characterCount(const QString& text);
QString firstCharacters(const QString& text, int count);
// The text the field shows after the edit from `oldText` to `newText`, or
// nothing when the edit is refused. `maxLength` 0 means no limit.
std::optional<QString> apply(const QString& oldText, const QString& newText, int maxLength,
                             const QList<QValidator*>& filters);
}

// Puts a field's own rule in front of a line edit: QLineEdit keeps its old
// text when the rule refuses, and takes a text the rule rewrote.
class EditRuleValidator : public QValidator {
public:
    using Rule = std::function<State(QString& input, int& pos)>;
    EditRuleValidator(Rule rule, QObject* parent) : QValidator(parent), _rule(std::move(rule)) {}
    State validate(QString& input, int& pos) const override { return _rule(input, pos); }

private:
    Rule _rule;
};
