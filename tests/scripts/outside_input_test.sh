#!/usr/bin/env bash
# Feeds scripts/test.d/outside-input one file per kind of bypass and checks
# that it names each, that a site marked with its reason passes, and that
# the client's own folders pass.
set -uo pipefail
root="$1"
step="$root/scripts/test.d/outside-input"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/app/pages/x" "$tree/app/tools/downloader"
failed=0

expect() {  # file, line, words the report must hold
  local file="$1" line="$2" words="$3" out
  out="$("$step" "$tree/app" 2>&1)"
  if ! grep -qF "$tree/app/$file:$line: " <<<"$out" || ! grep -qF "$words" <<<"$out"; then
    echo "not reported: $file:$line ($words)"; echo "$out"; failed=1
  fi
}

cat > "$tree/app/pages/x/bad.cpp" <<'CPP'
static const QRegularExpression phone(QStringLiteral("^1[3-9]\\d{9}$"));
static const QRegularExpression amount(QStringLiteral(R"(^[0-9]+$)"));
label->setTextFormat(Qt::RichText);
row->setToolTip(name);
const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
QSaveFile out(path);
if (!file.open(QIODevice::WriteOnly)) return;
auto* name = new QLabel(member.name, row);
row->addWidget(name);
std::snprintf(text, sizeof text, "%.2f 0 0 %.2f cm", w, h);
const QString box = QString::asprintf("[0 0 %d %d]", w, h);
out << std::fixed << std::setprecision(3) << x;
const double size = std::strtod(field, nullptr);
std::sscanf(line, "%d %lg", &n, &v);
CPP
expect pages/x/bad.cpp 1 "anchoredPattern"
expect pages/x/bad.cpp 2 "anchoredPattern"
expect pages/x/bad.cpp 3 "markup"
expect pages/x/bad.cpp 4 "plainToolTip"
expect pages/x/bad.cpp 5 "DateUtil::parse"
expect pages/x/bad.cpp 6 "a file written outside the downloader"
expect pages/x/bad.cpp 7 "a file written outside the downloader"
expect pages/x/bad.cpp 8 "Qt::PlainText"
expect pages/x/bad.cpp 10 "a number through the locale"
expect pages/x/bad.cpp 11 "a number through the locale"
expect pages/x/bad.cpp 12 "a number through the locale"
expect pages/x/bad.cpp 13 "a number through the locale"
expect pages/x/bad.cpp 14 "a number through the locale"

# Marked, escaped, plain or inside the downloader: nothing to report.
cat > "$tree/app/pages/x/bad.cpp" <<'CPP'
static const QRegularExpression phone(QRegularExpression::anchoredPattern(QStringLiteral("1[3-9]\\d{9}")));
// outside-input: the member's name escaped below
label->setTextFormat(Qt::RichText);
row->setToolTip(plainToolTip(name));
auto* name = new QLabel(member.name, row);
name->setTextFormat(Qt::PlainText);
auto* title = new QLabel(QStringLiteral("课情"), row);
std::fprintf(stderr, "%s: no page %d\n", name, page);
CPP
cat > "$tree/app/tools/downloader/writer.cpp" <<'CPP'
QSaveFile out(target);
CPP
if ! "$step" "$tree/app" >/dev/null 2>&1; then
  echo "a sound tree was refused:"; "$step" "$tree/app"; failed=1
fi

# The client as it stands.
if ! (cd "$root" && "$step" >/dev/null 2>&1); then
  echo "the client bypasses a helper:"; (cd "$root" && "$step"); failed=1
fi
exit "$failed"
