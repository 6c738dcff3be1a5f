/*
 * Tests which applications are found for files, types and extensions, how web searches are turned
 * into addresses, and how HP printers are recognised. The application tests build a small set of
 * desktop entries in a temporary folder and point the XDG variables at it, so lookups run on known
 * files. Addresses that would be opened go to a recorder, and the tests read them back from its
 * list. Environment variables, the opener and the search preference are shared by the whole
 * process, so each is put back or cleared after use.
 */
#include "framework/foundation/desktop/JXPrinterAdditions.h"
#include "framework/foundation/desktop/JXWebSearchHelper.h"
#include "framework/foundation/desktop/JXWorkspaceAdditions.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryFolder.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace JXWorkspaceAdditions;

namespace workspacetest {

// Records the URLs the workspace is asked to open instead of opening them.
class RecordingOpener {
public:
    // The handler answers true, so callers see the address as opened. It keeps a pointer to this
    // object, which therefore must stay where it was created.
    RecordingOpener()
    {
        platform::Workspace::setURLOpener([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
    }
    // Removes the handler before the list it writes to is destroyed. It sets an empty opener and
    // does not bring back an earlier one, so recorders should not be nested.
    ~RecordingOpener() { platform::Workspace::setURLOpener({}); }
    QList<QUrl> opened;
};

// Points an XDG variable at a folder for one test.
class EnvironmentValue {
public:
    // The old value is read in the initialisers, before the body overwrites it. The name is kept
    // as a plain pointer and is needed again in the destructor, so it should be a string literal.
    EnvironmentValue(const char* name, const QString& value)
        : m_name(name)
        , m_saved(qgetenv(name))
        , m_wasSet(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, QFile::encodeName(value));
    }
    ~EnvironmentValue()
    {
        // qgetenv gives an empty array both for an empty and for an unset variable. The separate
        // flag lets an unset one be unset again instead of being left empty.
        if (m_wasSet)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_saved;
    bool m_wasSet;
};

// The names of the applications the test installed (the system's own may answer too).
QStringList fileNames(const QList<QUrl>& urls, const QString& folder)
{
    // Keeps the order of the URLs, so the expected lists below also check the sorting.
    QStringList names;
    for (const QUrl& url : urls) {
        if (url.toLocalFile().startsWith(folder))
            names.append(url.fileName());
    }
    return names;
}

} // namespace workspacetest

using namespace workspacetest;

// Gives each test a fresh user folder, system folder and MIME configuration. The entries differ in
// one respect each: hidden, a link, in a subfolder, or present twice.
class JXWorkspaceTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        // Builds one desktop entry. The extra text comes after the MimeType line and so belongs to
        // the same group; entry("Hidden", "text/plain;", "Hidden=true\n") yields an application
        // that is marked as hidden.
        auto entry = [](const char* name, const char* types, const char* extra = "") -> QByteArray {
            return QByteArray("[Desktop Entry]\nType=Application\nName=") + name + "\nExec=" + name
                + " %f\nMimeType=" + types + "\n" + extra;
        };
        writeFile(QStringLiteral("user/applications/editor.desktop"), entry("Editor", "text/plain;"));
        writeFile(QStringLiteral("user/applications/Zeta.desktop"), entry("Zeta", "text/plain;application/pdf;"));
        writeFile(QStringLiteral("user/applications/viewer.desktop"), entry("Viewer", "image/png;"));
        writeFile(QStringLiteral("user/applications/browser.desktop"), entry("Browser", "x-scheme-handler/https;"));
        writeFile(QStringLiteral("user/applications/hidden.desktop"), entry("Hidden", "text/plain;", "Hidden=true\n"));
        // Lies in a subfolder, so the lookup has to search below the applications folder. Its
        // type, C source, is a kind of plain text in the MIME database.
        writeFile(QStringLiteral("user/applications/vendor/tool.desktop"), entry("Tool", "text/x-csrc;"));
        writeFile(QStringLiteral("user/applications/link.desktop"),
            "[Desktop Entry]\nType=Link\nName=Link\nMimeType=text/plain;\n");
        // A second copy of the editor in the system's folder: the user's copy is the one that counts.
        writeFile(QStringLiteral("system/applications/editor.desktop"), entry("Old Editor", "text/plain;image/png;"));
        // The default list starts with an entry that is not installed, so the lookup has to move
        // on to Zeta. For PNG images the editor is added and the viewer, which claims the type
        // itself, is removed.
        writeFile(QStringLiteral("config/mimeapps.list"),
            "[Default Applications]\ntext/plain=missing.desktop;Zeta.desktop;\n"
            "[Added Associations]\nimage/png=editor.desktop;\n"
            "[Removed Associations]\nimage/png=viewer.desktop;\n");
        m_dataHome = std::make_unique<EnvironmentValue>("XDG_DATA_HOME", pathFor(QStringLiteral("user")));
        // The system's folders stay for the MIME database.
        m_dataDirs = std::make_unique<EnvironmentValue>(
            "XDG_DATA_DIRS", pathFor(QStringLiteral("system")) + QStringLiteral(":/usr/local/share:/usr/share"));
        m_configHome = std::make_unique<EnvironmentValue>("XDG_CONFIG_HOME", pathFor(QStringLiteral("config")));
        // No folder of this name is created here, so the machine's own association lists cannot
        // change the results.
        m_configDirs = std::make_unique<EnvironmentValue>("XDG_CONFIG_DIRS", pathFor(QStringLiteral("none")));
    }

    // Held by pointer because the values depend on the temporary folder, which is known only in
    // SetUp. They are destroyed with the fixture, which restores the variables after each test.
    std::unique_ptr<EnvironmentValue> m_dataHome, m_dataDirs, m_configHome, m_configDirs;
};

TEST_F(JXWorkspaceTest, ApplicationsForURLsTypesAndExtensions)
{
    const QString text = writeFile(QStringLiteral("notes.txt"), "words");
    struct Case {
        const char* what;
        QList<QUrl> urls;
        QStringList names;
    };
    // Ignoring case puts editor before Zeta; by character code the capital Z would come first. C
    // source also finds the applications for its parent type, plain text. For PNG the editor
    // appears only through the added association: its user copy does not claim the type, and the
    // system copy that does is overridden.
    const Case cases[] = {
        {"a text file: sorted ignoring case, the hidden entry and the link left out",
            applicationURLsForURL(QUrl::fromLocalFile(text)), {"editor.desktop", "Zeta.desktop"}},
        {"a web address", applicationURLsForURL(QUrl(QStringLiteral("https://example.org/"))), {"browser.desktop"}},
        {"a type and its parents, in a subfolder's identifier",
            applicationURLsForContentType(QStringLiteral("text/x-csrc")),
            {"editor.desktop", "tool.desktop", "Zeta.desktop"}},
        {"associations added and removed", applicationURLsForContentType(QStringLiteral("image/png")),
            {"editor.desktop"}},
        {"by extension", applicationURLsForPathExtension(QStringLiteral("txt")), {"editor.desktop", "Zeta.desktop"}},
        {"an extension nobody opens", applicationURLsForPathExtension(QStringLiteral("qqqz")), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileNames(c.urls, folder()), c.names) << c.what;
    // The user's copy of the editor, not the system's.
    for (const QUrl& url : applicationURLsForURL(QUrl::fromLocalFile(text)))
        EXPECT_FALSE(url.toLocalFile().startsWith(pathFor(QStringLiteral("system")))) << url.toString().toStdString();
    // Looking up by extension must not leave a helper file behind in the temporary directory.
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath(QStringLiteral("dummy-file.txt"))));

    EXPECT_EQ(typeOfPathExtension(QStringLiteral("txt")), u"text/plain");
    // Extensions are matched ignoring case, and an unknown one gets the general binary type
    // instead of an empty string.
    EXPECT_EQ(typeOfPathExtension(QStringLiteral("PNG")), u"image/png");
    EXPECT_EQ(typeOfPathExtension(QStringLiteral("qqqz")), u"application/octet-stream");

    EXPECT_EQ(URLForApplicationToOpenContentOfType(QStringLiteral("text/plain")).fileName(), u"Zeta.desktop");
    // The default set for the parent type, plain text, wins over tool.desktop, although that one
    // names C source itself.
    EXPECT_EQ(URLForApplicationToOpenFilesWithPathExtension(QStringLiteral("c")).fileName(), u"Zeta.desktop");
    // No default is set for PNG, so the answer comes from the associations, where only the editor
    // is left among the test's entries.
    EXPECT_EQ(URLForApplicationToOpenContentOfType(QStringLiteral("image/png")).fileName(), u"editor.desktop");
    EXPECT_TRUE(URLForApplicationToOpenContentOfType(QStringLiteral("audio/x-nothing")).isEmpty());

    RecordingOpener opener;
    EXPECT_TRUE(showContentsOfFolderInFileViewer(folder()));
    // Comparing the whole list also proves that the folder was opened just once.
    EXPECT_EQ(opener.opened, QList<QUrl> {QUrl::fromLocalFile(folder())});
}

TEST(JXWebSearchHelper, PreferredServiceAndEscapedQueries)
{
    JXWebSearchHelper& helper = JXWebSearchHelper::sharedInstance();
    EXPECT_EQ(&helper, &JXWebSearchHelper::sharedInstance());
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The preference is a dictionary within a dictionary: the search service's key leads to a
    // second one holding the provider's identifier.
    auto prefer = [&](const QString& identifier) {
        defaults.setObject(QStringLiteral("NSPreferredWebServices"),
            QVariantMap {{QStringLiteral("NSWebServicesProviderWebSearch"),
                QVariantMap {{QStringLiteral("NSProviderIdentifier"), identifier}}}});
    };
    struct Service {
        const char* what;
        QString identifier;
        const char* name;
        const char* prefix;
        const char* parameter;
    };
    // A missing or unknown identifier falls back to Google, and identifiers match in any case.
    // Yahoo takes its text in p and the others in q, so the parameter is checked per service.
    const Service services[] = {
        {"no setting", QString(), "Google", "https://www.google.com/search?q=", "q"},
        {"an unknown service", QStringLiteral("com.example.search"), "Google", "https://www.google.com/search?q=", "q"},
        {"Yahoo", QStringLiteral("com.yahoo.www"), "Yahoo", "https://search.yahoo.com/search?p=", "p"},
        {"Bing", QStringLiteral("com.bing.www"), "Bing", "https://www.bing.com/search?q=", "q"},
        {"DuckDuckGo in capitals", QStringLiteral("COM.DUCKDUCKGO.WWW"), "DuckDuckGo",
            "https://duckduckgo.com/?q=", "q"},
    };
    RecordingOpener opener;
    for (const Service& s : services) {
        // A null identifier stands for no setting at all, so the whole preference is removed. This
        // also clears what an earlier round stored.
        if (s.identifier.isNull())
            defaults.removeObject(QStringLiteral("NSPreferredWebServices"));
        else
            prefer(s.identifier);
        EXPECT_EQ(helper.serviceName().toStdString(), s.name) << s.what;
        EXPECT_EQ(helper.menuName(), QStringLiteral("Search with ") + QString::fromLatin1(s.name)) << s.what;
        // Each text has characters that mean something in an address: & would start a new
        // parameter, # a fragment, and % an escape. The accented letters need UTF-8 escapes.
        for (const QString& text : {QStringLiteral("R&D"), QStringLiteral("C#"), QStringLiteral("100%"),
                 QStringLiteral("a+b=c d"), QStringLiteral("na\u00EFve caf\u00E9")}) {
            // Stops the test on failure, because last() below needs at least one recorded address.
            ASSERT_TRUE(helper.searchWithString(text)) << s.what;
            const QUrl url = opener.opened.last();
            EXPECT_TRUE(url.toString(QUrl::FullyEncoded).startsWith(QString::fromLatin1(s.prefix)))
                << url.toString().toStdString();
            // An unescaped # in C# would move the rest of the address into the fragment and cut
            // the search text short.
            EXPECT_TRUE(url.fragment().isEmpty()) << s.what;
            EXPECT_EQ(QUrlQuery(url).queryItemValue(QString::fromLatin1(s.parameter), QUrl::FullyDecoded), text)
                << s.what << " " << text.toStdString();
        }
    }
    EXPECT_TRUE(opener.opened.last().toString(QUrl::FullyEncoded).endsWith(u"&ie=UTF-8"));
    // The defaults object is shared, so a preference left here could reach other tests.
    defaults.removeObject(QStringLiteral("NSPreferredWebServices"));
}

TEST(JXPrinterAdditions, HPAsAWholeCapitalisedWord)
{
    struct Case {
        const char* name;
        const char* type;
        bool hp;
    };
    // Either the name or the type is enough. A hyphen ends a word, so Office-HP counts, while the
    // HP inside CHPrinter does not, and neither does hp in small letters.
    const Case cases[] = {
        {"HP LaserJet 4050", "", true},
        {"Office-HP", "", true},
        {"Office Printer", "HP Color LaserJet Pro", true},
        {"CHPrinter", "Generic", false},
        {"Office hp", "hp deskjet", false},
        {"", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JXPrinterAdditions::isHPPrinter(QString::fromLatin1(c.name), QString::fromLatin1(c.type)), c.hp)
            << c.name;
}
