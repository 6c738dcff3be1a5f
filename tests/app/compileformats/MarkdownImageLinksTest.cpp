// The pictures a MultiMarkdown text names by path, as converters that embed them find them, and the text with
// refused links left as their text.
#include "app/compileformats/PLMMarkdownImageLinks.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace PLMMarkdownImageLinks;

class MarkdownImageLinks : public TemporaryFolderTest { };

TEST_F(MarkdownImageLinks, LocalFilesInEveryFormTheConvertersRead)
{
    const QString folder = QFileInfo(pathFor(QStringLiteral("work"))).absoluteFilePath();
    QDir().mkpath(folder);
    const QString work = QFileInfo(folder).canonicalFilePath();
    struct Case {
        const char* markdown;
        QStringList paths; // %W stands for the folder
        const char* asText; // the text with every link left as text
    };
    const Case cases[] = {
        {"a ![alt](/etc/passwd) b", {"/etc/passwd"}, "a alt b"},
        {"![alt](<../../x y.png> \"title\")", {"%W/../../x y.png"}, "alt"},
        {"![a](pic.png) ![b](https://example.org/p.png) ![c](data:image/png;base64,AAAA)", {"%W/pic.png"},
            "a ![b](https://example.org/p.png) ![c](data:image/png;base64,AAAA)"},
        {"![x](file:///etc/hosts)", {"/etc/hosts"}, "x"},
        {"![x](/etc/pass%77d)", {"/etc/pass%77d", "/etc/passwd"}, "x"},
        {"![x](&#47;etc&#47;passwd)", {"/etc/passwd"}, "x"},
        {"![x](/a/b(c).png)", {"/a/b(c).png"}, "x"},
        {"\\![x](/etc/passwd)", {}, "\\![x](/etc/passwd)"},
        {"![y][r]\n\n[r]: /etc/passwd \"t\"\nafter", {"/etc/passwd"}, "y\n\n\nafter"},
        {"![R] and ![z][]\n\n[r]: /etc/hosts\n[z]: /etc/passwd", {"/etc/hosts", "/etc/passwd"}, "R and z\n\n\n"},
        // Footnote, citation and plain link definitions name no picture: nothing is asked and nothing goes.
        {"A claim.[^cf1]\n\n[^cf1]: According to him.\n[#cite]: Book\n[site]: /etc/passwd\nSee [it][site].", {},
            "A claim.[^cf1]\n\n[^cf1]: According to him.\n[#cite]: Book\n[site]: /etc/passwd\nSee [it][site]."},
        {"<IMG alt=x SRC='/etc/passwd'> <video poster=\"/p.png\" src=v.mp4>", {"/etc/passwd", "/p.png", "%W/v.mp4"},
            " "},
        {"![![in](/etc/shadow)](/etc/passwd)", {"/etc/shadow", "/etc/passwd"}, "in/etc/shadow"},
    };
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.markdown);
        const QString markdown = QString::fromUtf8(sample.markdown);
        const QList<Link> links = localFileLinks(markdown, folder);
        QStringList paths;
        for (const Link& link : links)
            if (!paths.contains(link.path))
                paths << link.path;
        QStringList expected;
        for (const QString& path : sample.paths)
            expected << QDir::cleanPath(QString(path).replace(QStringLiteral("%W"), work));
        std::sort(paths.begin(), paths.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(paths, expected);
        EXPECT_EQ(withLinksAsText(markdown, links), QString::fromUtf8(sample.asText));
    }
    // An unknown character reference may name anything: it counts, as written.
    EXPECT_EQ(localFileLinks(QStringLiteral("![x](&sol;etc&sol;passwd)"), folder).value(0).path,
        QStringLiteral("&sol;etc&sol;passwd"));
}

TEST_F(MarkdownImageLinks, OnlyOutsideLinksAskAndARefusalLeavesThemAsText)
{
    QDir().mkpath(pathFor(QStringLiteral("work")));
    const QString folder = QFileInfo(pathFor(QStringLiteral("work"))).canonicalFilePath();
    const auto inside = [&](const QString& path) { return path.startsWith(folder + u'/'); };
    QStringList asked;
    const auto refuse = [&](const QStringList& paths) {
        asked = paths;
        return false;
    };
    const QString text = QStringLiteral("![in](pic.png) ![out](/etc/passwd) ![up](../x.png)");
    EXPECT_EQ(withOutsideLinksChecked(text, folder, inside, refuse), QStringLiteral("![in](pic.png) out up"));
    // A file that is not there is named in no question and goes as text, agreed or not.
    EXPECT_EQ(asked, QStringList {QStringLiteral("/etc/passwd")});
    asked.clear();
    EXPECT_EQ(withOutsideLinksChecked(QStringLiteral("![in](pic.png)"), folder, inside, refuse),
        QStringLiteral("![in](pic.png)"));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(withOutsideLinksChecked(text, folder, inside, [](const QStringList&) { return true; }),
        QStringLiteral("![in](pic.png) ![out](/etc/passwd) up"));
    EXPECT_EQ(withOutsideLinksChecked(QStringLiteral("![gone](/no/such/file.png)"), folder, inside, refuse),
        QStringLiteral("gone"));
    EXPECT_TRUE(asked.isEmpty());
}
