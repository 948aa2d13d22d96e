/*
 * Checks the placeholder functions against one table: absent, null and empty texts give the
 * placeholder, while a single blank is kept as it is.
 */
#include "tools/string_ext.h"

#include <gtest/gtest.h>

namespace {

TEST(StringExtTest, PlaceholdersStandInForMissingTexts) {
    struct Case { std::optional<QString> text; QString dash, select; };
    const Case cases[] = {
        {std::nullopt, "--", "请选择"},
        {QString(), "--", "请选择"},
        {QStringLiteral(""), "--", "请选择"},
        {QStringLiteral(" "), " ", " "},
        {QStringLiteral("张三"), "张三", "张三"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>").toStdString());
        EXPECT_EQ(StringExt::textOrDash(c.text), c.dash);
        EXPECT_EQ(StringExt::textOrSelect(c.text), c.select);
        // An absent optional has no QString to pass, so the plain overloads are skipped.
        if (c.text) {
            EXPECT_EQ(StringExt::textOrDash(*c.text), c.dash);
            EXPECT_EQ(StringExt::textOrSelect(*c.text), c.select);
        }
    }
}

}
