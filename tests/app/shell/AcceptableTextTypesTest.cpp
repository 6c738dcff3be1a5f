// The file types imported as text: the program's formats in their order, then the user's plain-text
// extensions, without duplicates, built again when the preference changes.

#include "ShellTestSupport.h"

#include "framework/foundation/PLMAcceptableTextTypes.h"
#include "platform/foundation/UserDefaultsController.h"

// Checks the list of importable text types and the lookup from file extension to type against a
// user preference. The preference lives in the standard defaults and the lists are built from it,
// so a change counts only once the lists are refreshed. The first test has no shell and calls
// refresh itself, while the second makes a shell and leaves that to the delegate. SetUp and
// TearDown both clear the key and then refresh, so neither the stored value nor lists built from
// it pass from one test to another.
class AcceptableTextTypes : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        platform::UserDefaults::standard().removeObject(key);
        PLMAcceptableTextTypes::refresh();
    }
    void TearDown() override
    {
        // The key goes before the refresh. The other way round, the lists could be built again
        // from the extensions about to be removed.
        platform::UserDefaults::standard().removeObject(key);
        PLMAcceptableTextTypes::refresh();
        ShellTest::TearDown();
    }
    // Writes the preference and nothing more. Whether the lists follow depends on a refresh by the
    // caller or on a living shell.
    static void setExtensions(const QVariantList& entries)
    {
        platform::UserDefaults::standard().setObject(key, entries);
    }
    // Takes a QVariant and not a string so that a test can also store an entry of the wrong type,
    // such as the number 42.
    static QVariantMap extension(const QVariant& value) { return {{QStringLiteral("Extension"), value}}; }

    static inline const QString key = QStringLiteral("PLMImportableTextTypes");
};

TEST_F(AcceptableTextTypes, TheProgramsFormatsComeFirstInOrderAndAnExtensionMapsToOneType)
{
    // An empty list is stored here, which is not the same as having no key. Both leave the user
    // with no custom types.
    setExtensions({});
    PLMAcceptableTextTypes::refresh();
    const QStringList types = PLMAcceptableTextTypes::acceptableTextTypes();
    // Fatal, because the positions checked below mean nothing in a shorter list.
    ASSERT_GE(types.size(), 12);
    EXPECT_EQ(types.mid(0, 3),
        (QStringList {
            QStringLiteral("application/rtf"), QStringLiteral("application/x-rtfd"), QStringLiteral("text/plain")}));
    EXPECT_EQ(types.indexOf(QStringLiteral("application/msword")), 3);
    EXPECT_EQ(types.indexOf(QStringLiteral("text/x-fountain")), 8);
    // The call works on a copy and returns how many entries it took out, so 0 means that there
    // were no duplicates.
    EXPECT_EQ(QStringList(types).removeDuplicates(), 0);
    EXPECT_TRUE(PLMAcceptableTextTypes::acceptableCustomPlainTextTypes().isEmpty());

    struct Case {
        const char* extension;
        const char* type;
    };
    // "TXT" and "Fountain" show that case does not matter in the lookup. The last row has no known
    // type and gets one made from the extension itself.
    const Case cases[] = {
        {"rtf", "application/rtf"},
        {"TXT", "text/plain"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"odt", "application/vnd.oasis.opendocument.text"},
        {"fdx", "application/x-fdx"},
        {"Fountain", "text/x-fountain"},
        {"spmd", "text/x-spmd"},
        {"opml", "text/x-opml+xml"},
        {"qqzz", "application/x-extension-qqzz"},
    };
    for (const Case& c : cases) {
        const QString type = PLMAcceptableTextTypes::typeForFileExtension(QString::fromLatin1(c.extension));
        EXPECT_EQ(type, QString::fromLatin1(c.type)) << c.extension;
        // Having a type is not the same as being importable: the made-up type for "qqzz" is not in
        // the list while the preference is empty. QByteArray compares the characters, where two
        // plain char pointers would compare addresses.
        if (QByteArray(c.extension) != "qqzz")
            EXPECT_TRUE(types.contains(type)) << c.extension;
    }
    // The test creates no files at these paths, so the answer has to come from the name alone.
    EXPECT_TRUE(PLMAcceptableTextTypes::isAcceptableTextFile(QStringLiteral("/a/Script.FDX")));
    EXPECT_FALSE(PLMAcceptableTextTypes::isAcceptableTextFile(QStringLiteral("/a/notes.qqzz")));
    EXPECT_FALSE(PLMAcceptableTextTypes::isAcceptableTextFile(QStringLiteral("/a/no-extension")));
}

TEST_F(AcceptableTextTypes, CustomExtensionsAreAddedOnceAndFollowThePreferenceWithoutARelaunch)
{
    // Not named again below, but it has to stay alive: its delegate is what notices the changed
    // preference, and this test never calls refresh.
    auto shell = makeShell();
    // Of the six entries two types remain. "qqzz" and "QQZZ" become one, the empty string, the
    // number and the bare string are skipped, and "txt" becomes text/plain.
    setExtensions({extension(QStringLiteral("qqzz")), extension(QStringLiteral("QQZZ")), extension(QString()),
        extension(42), QStringLiteral("not a dictionary"), extension(QStringLiteral("txt"))});
    // The delegate hears of the change and the lists are built again on the next request.
    const QStringList custom = PLMAppDelegate::acceptableCustomPlainTextTypes();
    EXPECT_EQ(custom, (QStringList {QStringLiteral("application/x-extension-qqzz"), QStringLiteral("text/plain")}));
    // text/plain is both a format of the program and a custom type here, yet it is counted once
    // and keeps its early place, so the list ends with the "qqzz" type.
    const QStringList types = PLMAppDelegate::acceptableTextTypes();
    EXPECT_EQ(types.last(), QStringLiteral("application/x-extension-qqzz"));
    EXPECT_EQ(types.count(QStringLiteral("text/plain")), 1);
    EXPECT_TRUE(PLMAcceptableTextTypes::isAcceptableTextFile(QStringLiteral("/a/notes.qqzz")));

    // The new value replaces the old list as a whole, so "qqzz" is no longer accepted although
    // nothing removed it by name.
    setExtensions({extension(QStringLiteral("wxyv"))});
    EXPECT_FALSE(PLMAcceptableTextTypes::isAcceptableTextFile(QStringLiteral("/a/notes.qqzz")));
    EXPECT_TRUE(PLMAcceptableTextTypes::isAcceptableTextFile(QStringLiteral("/a/notes.wxyv")));
}
