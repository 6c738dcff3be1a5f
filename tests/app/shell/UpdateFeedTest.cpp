// The ordering of program versions and the choice of the version an update feed offers, read from a feed
// file on disk.

#include "support/TemporaryFolder.h"

#include "app/shell/PLMUpdateFeed.h"
#include "app/shell/PLMVersionComparison.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using PLMVersionComparison::compareVersion_toVersion;

TEST(UpdateFeed, VersionsCompareByPartsWithNumbersAsNumbersAndSuffixesAsPreReleases)
{
    // Each pair is compared in both directions, so expected has to be exactly -1, 0 or 1 and
    // swapping the arguments has to negate it.
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // A further number makes a version newer, so "3.1" and "3.1.0" are not equal. A letter suffix
    // attached to the number makes it older ("3.1b" before "3.1"), while a word after a space
    // makes it newer ("1.0 beta" after "1.0"). The twenty-digit pair differs only in its last
    // digit and exceeds 64 bits, so a comparison through a 64-bit integer would fail here.
    const Case cases[] = {
        {"3.1", "3.1.0", -1},
        {"3.1b", "3.1", -1},
        {"3.1b1", "3.1", -1},
        {"3.2", "3.10", -1},
        {"1.0 beta", "1.0", 1},
        {"3.1.2", "3.1", 1},
        {"3.1", "3.1", 0},
        {"3.1a", "3.1b", -1},
        {"10", "9", 1},
        {"3..1", "3.1", -1},
        {"", "1", -1},
        {"99999999999999999999", "99999999999999999998", 1},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromLatin1(c.a);
        const QString b = QString::fromLatin1(c.b);
        EXPECT_EQ(compareVersion_toVersion(a, b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(compareVersion_toVersion(b, a), -c.expected) << c.b << " vs " << c.a;
    }
    // Digits stay together as one part, and a dot or a change between digits and letters starts
    // the next one. Keeping "10" whole is what lets 3.10 rank above 3.2.
    EXPECT_EQ(
        PLMVersionComparison::splitVersionString(QStringLiteral("3.10b2")), (QStringList {"3", ".", "10", "b", "2"}));
}

class UpdateFeedFile : public TemporaryFolderTest {
protected:
    // Wraps the items in an RSS channel, writes it to disk and reads it back. WriteOnly truncates,
    // so one test can call this repeatedly on the same path. The checks are EXPECT because ASSERT
    // cannot be used in a function that returns a value; a failed read is recorded and yields an
    // empty list.
    QList<PLMUpdateFeed::Item> feed(const QString& items)
    {
        const QString path = pathFor(QStringLiteral("appcast.xml"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<?xml version=\"1.0\"?><rss version=\"2.0\" "
                                  "xmlns:up=\"https://plumener.example/xml/updates\">"
                                  "<channel><title>Plumener</title>%1</channel></rss>")
                       .arg(items)
                       .toUtf8());
        // Flushes the buffered text, which has to be on disk before the feed is opened again by
        // its path.
        file.close();
        QString error;
        const std::optional<QList<PLMUpdateFeed::Item>> read = PLMUpdateFeed::readFeedFile(path, &error);
        EXPECT_TRUE(read.has_value()) << error.toStdString();
        return read.value_or(QList<PLMUpdateFeed::Item> {});
    }
    // A null minimumSystem leaves the element out altogether. Every item carries the same
    // up:version, 4000, so items can only be ranked by up:shortVersionString, which also ends the
    // enclosure's URL.
    static QString item(const char* title, const char* version, const char* minimumSystem = nullptr)
    {
        QString text = QStringLiteral("<item><title>%1</title>").arg(QString::fromLatin1(title));
        if (minimumSystem)
            text += QStringLiteral("<up:minimumSystemVersion>%1</up:minimumSystemVersion>")
                        .arg(QString::fromLatin1(minimumSystem));
        text += QStringLiteral("<enclosure url=\"https://example.org/%1\" up:version=\"4000\" "
                               "up:shortVersionString=\"%1\"/></item>")
                    .arg(QString::fromLatin1(version));
        return text;
    }
};

TEST_F(UpdateFeedFile, TheNewestItemTheSystemCanRunIsChosen)
{
    struct Case {
        const char* name;
        QString items;
        const char* running;
        const char* expected; // title; nullptr when none
    };
    // All rows run against system 12.4.0: an item that needs 11.0.0 is eligible, one that needs
    // 14.0.0 is not, and one without a minimum always is. In the second row 3.3 therefore drops
    // out and 3.2 is offered, being newer than the running 3.1.
    const Case cases[] = {
        {"newest wins whatever the order", item("A", "3.2") + item("B", "3.10") + item("C", "3.9"), "3.1", "B"},
        {"the newest needs a newer system", item("A", "3.2", "11.0.0") + item("B", "3.3", "14.0.0"), "3.1", "A"},
        {"the runnable one is not newer", item("A", "3.1", "11.0.0") + item("B", "3.3", "14.0.0"), "3.1", nullptr},
        {"equal versions: the last one", item("A", "3.2") + item("B", "3.2"), "3.1", "B"},
        {"only the running version", item("A", "3.1"), "3.1", nullptr},
        {"a pre-release of the running version", item("A", "3.1b2"), "3.1", nullptr},
        {"an empty feed", QString(), "3.1", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<PLMUpdateFeed::Item> best = PLMUpdateFeed::bestValidUpdateInFeed(
            feed(c.items), QString::fromLatin1(c.running), QStringLiteral("12.4.0"));
        if (!c.expected) {
            EXPECT_FALSE(best.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(best.has_value()) << c.name;
        EXPECT_EQ(best->title, QString::fromLatin1(c.expected)) << c.name;
    }
    // The item's version is the short string "3.2", not the 4000 beside it.
    const QList<PLMUpdateFeed::Item> items = feed(item("A", "3.2", "11.0.0"));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].version, QStringLiteral("3.2"));
    EXPECT_EQ(items[0].minimumSystemVersion, QStringLiteral("11.0.0"));
    EXPECT_EQ(items[0].url, QUrl(QStringLiteral("https://example.org/3.2")));
}

TEST(UpdateFeed, ABrokenFeedIsAnErrorAndTheSystemVersionHasThreeNumbers)
{
    QString error;
    // The text ends with three elements still open, so parsing has to return no value and also
    // fill in the error.
    EXPECT_FALSE(PLMUpdateFeed::parseFeed("<rss><channel><item>", &error).has_value());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(PLMUpdateFeed::readFeedFile(QStringLiteral("/nonexistent/appcast.xml")).has_value());
    // The anchors demand exactly three numbers, the same form as the "12.4.0" passed to the choice
    // above.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))
                    .match(PLMUpdateFeed::systemVersionString())
                    .hasMatch());
}
