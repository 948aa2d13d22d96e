/*
 * Exercises the amount filter in two roles: formatEditUpdate, which picks between an old and a
 * proposed editing value, and a QLineEdit validator, which meets real keystrokes. Accepted text is
 * ASCII digits, then optionally a point and up to two decimals; empty text passes too, so a field
 * can be cleared.
 */
#include "tools/decimal_text_input_formatter.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(DecimalTextInputFormatterTest, TakesOnlyAmountsWithAtMostTwoDecimals) {
    struct Case { const char* text; bool taken; };
    const Case cases[] = {
        {"", true}, {"0", true}, {"12", true}, {"12.", true}, {"12.5", true}, {"12.50", true}, {"007", true},
        {".5", false}, {"1.234", false}, {"-1", false}, {"1,5", false}, {"12a", false}, {"12 ", false},
        {" 12", false}, {"12\n", false}, {"1.2.3", false}, {"１２", false},
    };
    const DecimalTextInputFormatter formatter;
    const TextEditingValue old{QStringLiteral("9"), 1, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextEditingValue proposed{QString::fromUtf8(c.text), 2, 2};
        EXPECT_EQ(formatter.formatEditUpdate(old, proposed), c.taken ? proposed : old);
    }
}

TEST(DecimalTextInputFormatterTest, RefusedKeystrokesLeaveTheFieldAsItWas) {
    QLineEdit field;
    field.setValidator(new DecimalTextInputFormatter(&field));
    field.show();
    QTest::keyClicks(&field, QStringLiteral("12.345"));
    // Only the 5, a third decimal, is lost; what was typed before it stays.
    EXPECT_EQ(field.text(), "12.34");
    QTest::keyClicks(&field, QStringLiteral("-a,"));
    EXPECT_EQ(field.text(), "12.34");
    field.clear();
    QTest::keyClicks(&field, QStringLiteral(".5"));
    // A point can't come first, so it is refused and the 5 lands in an empty field.
    EXPECT_EQ(field.text(), "5");
}

}
