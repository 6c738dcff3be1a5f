/*
 * Checks the text forms of points, sizes and rectangles in both directions: values to exact text,
 * and text back to values. Table rows drive most checks, and damaged text must still give a value,
 * with no error to handle.
 */
#include "platform/foundation/Geometry.h"

#include <gtest/gtest.h>

TEST(Geometry, PointTextFormRoundTrips)
{
    struct Case {
        QPointF point;
        const char* text;
    };
    // The text is compared exactly, while QPointF compares approximately. A third needs all
    // sixteen digits shown, and negative zero loses its sign in the text yet still equals the
    // point read back.
    const Case cases[] = {
        {{0, 0}, "{0, 0}"},
        {{12.5, 3}, "{12.5, 3}"},
        {{-40, 0.1}, "{-40, 0.1}"},
        {{1.0 / 3, 1e21}, "{0.3333333333333333, 1e+21}"},
        {{-0.0, 7}, "{0, 7}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::stringFromPoint(c.point), QString::fromUtf8(c.text));
        EXPECT_EQ(platform::pointFromString(QString::fromUtf8(c.text)), c.point);
    }
}

TEST(Geometry, MalformedPointTextReadsAsZero)
{
    struct Case {
        const char* text;
        QPointF point;
    };
    // The reader picks out the first two numbers and passes over the rest. In "5.e2,.e 7", "5.e2"
    // gives 500, ".e" has no digit and is skipped, and 7 becomes y.
    const Case cases[] = {
        {"", {0, 0}},
        {"garbage", {0, 0}},
        {"{17}", {17, 0}},
        {"{.5, -2.25}", {0.5, -2.25}},
        {"3,4", {3, 4}},
        // Signs, points and exponents as far as they make a number; other digits than ASCII are no number.
        {"+.5e+1 x-3e", {5, -3}},
        {"--3 +-4", {-3, -4}},
        {"5.e2,.e 7", {500, 7}},
        {"x1E-2y-.25", {0.01, -0.25}},
        {"\u0661\u0662 3, 4", {3, 4}},
        {"{1.5, 2}{9, 9}", {1.5, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::pointFromString(QString::fromUtf8(c.text)), c.point) << c.text;
}

TEST(Geometry, RectAndSizeTextFormsRoundTrip)
{
    struct Case {
        QRectF rect;
        const char* text;
    };
    const Case cases[] = {
        {{0, 0, 265, 700}, "{{0, 0}, {265, 700}}"},
        {{266, -4.5, 0.25, 1e21}, "{{266, -4.5}, {0.25, 1e+21}}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::stringFromRect(c.rect), QString::fromUtf8(c.text));
        EXPECT_EQ(platform::rectFromString(QString::fromUtf8(c.text)), c.rect);
    }
    EXPECT_EQ(platform::stringFromSize({265, 700}), QStringLiteral("{265, 700}"));
    EXPECT_EQ(platform::sizeFromString(QStringLiteral("{265, 700}")), QSizeF(265, 700));
    // Malformed text: missing numbers read as 0.
    EXPECT_EQ(platform::rectFromString(QStringLiteral("{{1, 2}, {3}")), QRectF(1, 2, 3, 0));
    // No number at all gives the null rectangle, four zeros.
    EXPECT_EQ(platform::rectFromString(QStringLiteral("nothing")), QRectF());
}
