/*
 * Checks the recognition of links and mail addresses, the UUID form and the building of relative
 * paths. Each test runs a table of inputs with the exact results wanted, refusals included.
 * Depending on the function a refusal is false, an empty optional or a null text, and the loops
 * test for the last two separately from the value.
 */
#include "framework/foundation/JXStringAdditions.h"

#include "support/QtPrinters.h"
#include <QDir>

#include <gtest/gtest.h>

namespace SA = JXStringAdditions;

TEST(JXStringLinks, IsURLNeedsALinkCoveringTheWholeText)
{
    const std::pair<QString, bool> cases[] = {
        {QString(), true}, // no link, and its empty range covers the empty text
        {QStringLiteral("www.example.com"), true}, {QStringLiteral("see www.example.com"), false},
        {QStringLiteral("https://example.org/a?b=c"), true}, {QStringLiteral("writer@example.com"), true},
        {QStringLiteral("example.com/page"), true}, {QStringLiteral("just words"), false},
        {QStringLiteral("www.example.com."), false}, // the final full stop is not part of the link
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(SA::isURL(text), expected) << text.toStdString();
}

TEST(JXStringLinks, TypedTextsAsWebAndMailAddresses)
{
    struct Case {
        QString text;
        std::optional<QString> url;
    };
    const Case cases[] = {
        {QStringLiteral("www.example.com"), QStringLiteral("http://www.example.com")},
        {QStringLiteral("example.com"), std::nullopt}, // no "www" host
        {QStringLiteral("HTTP://example.com"), QStringLiteral("http://example.com")}, // URLs keep schemes in lower case
        {QStringLiteral("www.example.com/page"), std::nullopt}, // the suffix is looked for at the end only
        {QStringLiteral("ftp://x"), QStringLiteral("ftp://x")}, {QStringLiteral("http://"), std::nullopt},
        {QStringLiteral("mailto:jo.ann@example.com"), QStringLiteral("mailto:jo.ann@example.com")},
        {QStringLiteral("mailto:jo..ann@example.com"), std::nullopt},
        {QStringLiteral("mailto:.jo@example.com"), std::nullopt},
        {QStringLiteral("mailto:jo@x@example.com"), std::nullopt},
        {QStringLiteral("gopher://www.example.com"), QStringLiteral("gopher://www.example.com")},
        {QStringLiteral("www.example com"), std::nullopt},
        {QStringLiteral("www.example.co.uk"), QStringLiteral("http://www.example.co.uk")},
        {QStringLiteral(".com"), std::nullopt},
        {QStringLiteral("http://www.example.com/?q=1"), std::nullopt}, // "?" and "=" are outside the set
        {QStringLiteral("http://example.com/%zz"), std::nullopt}, // not a valid percent escape
    };
    for (const Case& c : cases) {
        const std::optional<QUrl> url = SA::stringAsValidURL(c.text);
        // This has to be an ASSERT: a result where none is expected would otherwise lead to
        // reading the empty optional below. It ends the whole test at the first such row.
        ASSERT_EQ(url.has_value(), c.url.has_value()) << c.text.toStdString();
        if (url) {
            EXPECT_EQ(url->toString(), *c.url) << c.text.toStdString();
        }
    }
}

TEST(JXStringLinks, UUIDForm)
{
    // The runs must be 8-4-4-4-12 long. The two rows with misplaced dashes and the one ending in a
    // space still have 36 characters, so a check of the length alone would pass them.
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("8F4A3C2B-1D2E-4F60-9A7B-0C1D2E3F4A5B"), true},
        {QStringLiteral("8f4a3c2b-1d2e-4f60-9a7b-0c1d2e3f4a5b"), true},
        {QStringLiteral("8F4A3C2B1D2E4F609A7B0C1D2E3F4A5B"), false},
        {QStringLiteral("ZZZZZZZZ-YYYY-XXXX-WWWW-VVVVVVVVVVVV"), true}, // any letters pass
        {QStringLiteral("8F4A3C2B-1D2E-4F60-9A7B0-C1D2E3F4A5B"), false}, // runs 8-4-4-5-11
        {QStringLiteral("-8F4A3C2B1D2E-4F60-9A7B-0C1D2E3F4A5B"), false},
        {QStringLiteral("8F4A3C2B-1D2E-4F60-9A7B-0C1D2E3F4A5 "), false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(SA::isUUID(text), expected) << text.toStdString();
}

TEST(JXStringPaths, RelativeToABaseFolder)
{
    struct Case {
        QString path, base, expected;
    };
    // Shared leading folders drop out, and each base folder left over becomes one "..": of
    // /Users/me/Pictures only Pictures is left, hence "../Docs/a.txt". A slash at the end of the
    // base changes nothing, and an empty base gives the path back as it is.
    const Case cases[] = {
        {QStringLiteral("/Users/me/Docs/a.txt"), QStringLiteral("/Users/me/Pictures"), QStringLiteral("../Docs/a.txt")},
        {QStringLiteral("/Users/me/Docs/a.txt"), QStringLiteral("/Users/me/Docs/a.txt"), QStringLiteral(".")},
        {QStringLiteral("/Users/me/Docs/a.txt"), QStringLiteral("/Users/me"), QStringLiteral("Docs/a.txt")},
        // File names differ by case here, so another case is another folder.
        {QStringLiteral("/Users/me/Docs/a.txt"), QStringLiteral("/users/ME"),
            QStringLiteral("../../Users/me/Docs/a.txt")},
        {QStringLiteral("/a/b/c"), QStringLiteral("/a/b/"), QStringLiteral("c")},
        {QStringLiteral("/a/b"), QString(), QStringLiteral("/a/b")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SA::relativePathFromBaseDirPath(c.path, c.base), c.expected) << c.base.toStdString();
    // The tilde has to be expanded to the home folder before the comparison, or it would share
    // nothing with the base.
    EXPECT_EQ(SA::relativePathFromBaseDirPath(QStringLiteral("~/x/y"), QDir::homePath()), QStringLiteral("x/y"));
}

TEST(JXStringPaths, RelativeToADirectory)
{
    struct Case {
        QString path, directory, expected;
    };
    // A relative path on either side gives a null text. Steps such as "." and ".." are resolved
    // first, so "/a/./b/../c" is compared as "/a/c".
    const Case cases[] = {
        {QStringLiteral("/a/b/c"), QStringLiteral("/a/x"), QStringLiteral("../b/c")},
        {QStringLiteral("a/b"), QStringLiteral("/a"), QString()},
        {QStringLiteral("/a/b"), QStringLiteral("a"), QString()},
        // "/a/b" does not hold "/a/bc": prefixes are whole components.
        {QStringLiteral("/a/bc"), QStringLiteral("/a/b"), QStringLiteral("../bc")},
        {QStringLiteral("/a/b/c"), QStringLiteral("/a/b"), QStringLiteral("c")},
        {QStringLiteral("/a/b"), QStringLiteral("/a/b"), QStringLiteral(".")},
        {QStringLiteral("/a"), QStringLiteral("/x/y"), QStringLiteral("../../a")},
        {QStringLiteral("/a/./b/../c"), QStringLiteral("/a/"), QStringLiteral("c")},
    };
    for (const Case& c : cases) {
        const QString result = SA::pathRelativeToDirectory(c.path, c.directory);
        EXPECT_EQ(result, c.expected) << c.path.toStdString() << " in " << c.directory.toStdString();
        // Qt treats a null and an empty QString as equal, so the line above cannot tell a refusal
        // from an empty path; this one can.
        EXPECT_EQ(result.isNull(), c.expected.isNull());
    }
}
