// Which application opens a compiled file: the choice per type, the e-book viewer standing in for the Kindle
// previewer, versions for repeated names, and the post-processed file or the item inside an export folder.

#include "app/compilesheet/PLMCompiledDocumentOpener.h"

#include "platform/foundation/UserDefaults.h"
#include "tests/support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// Swaps the opener's desktop for four lambdas over two members, so that no real application is
// looked up or started. A test fills installed, keyed by extension, before it calls the opener,
// and reads opened afterwards, where each launch is one string of the form path|identifier.
class CompiledDocumentOpener : public TemporaryFolderTest {
protected:
    using App = PLMCompiledDocumentOpener::Application;
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        PLMCompiledDocumentOpener::Desktop desktop;
        desktop.applicationsForExtension = [this](const QString& extension) { return installed.value(extension); };
        // Searches the lists of all extensions, in the map's key order, and returns the first
        // application with that identifier. An application entered under two extensions is
        // therefore found through either.
        desktop.applicationWithIdentifier = [this](const QString& identifier) -> std::optional<App> {
            for (const QList<App>& list : std::as_const(installed))
                for (const App& app : list)
                    if (app.appUTI == identifier)
                        return app;
            return std::nullopt;
        };
        // The last application of a list plays the desktop's default, so the order in which a test
        // enters them matters. An extension with no entry has no default.
        desktop.defaultApplicationForExtension = [this](const QString& extension) -> std::optional<App> {
            const QList<App> list = installed.value(extension);
            return list.isEmpty() ? std::nullopt : std::optional<App>(list.last());
        };
        // Reports success for whatever it is given, so a false result from the opener comes from
        // its own decision and not from a failed launch.
        desktop.open = [this](const QString& path, const std::optional<App>& app) {
            opened << (path + u'|' + (app ? app->appUTI : QStringLiteral("default")));
            return true;
        };
        // The lambdas hold a pointer to this fixture, so the replacement may not outlive the test;
        // TearDown withdraws it.
        PLMCompiledDocumentOpener::setDesktop(desktop);
        // Stored choices are kept in the standard defaults, outside the fixture. One left by an
        // earlier test would win over the default that the next test expects, so they are cleared
        // both before and after.
        for (quint64 type : {7, 13, 2, 4})
            platform::UserDefaults::standard().removeObject(PLMCompiledDocumentOpener::editorDefaultsKey(type));
    }
    void TearDown() override
    {
        PLMCompiledDocumentOpener::setDesktop(std::nullopt);
        for (quint64 type : {7, 13, 2, 4})
            platform::UserDefaults::standard().removeObject(PLMCompiledDocumentOpener::editorDefaultsKey(type));
        // Two of the tests turn this switch on, while the last one begins by expecting it off.
        platform::UserDefaults::standard().removeObject(QStringLiteral("OpenCompiledDocumentInExternalEditor"));
        TemporaryFolderTest::TearDown();
    }
    QMap<QString, QList<App>> installed;
    QStringList opened;
};

TEST_F(CompiledDocumentOpener, DefaultsAndTheApplicationList)
{
    const App calibre {QStringLiteral("calibre"), PLMCompiledDocumentOpener::CalibreIdentifier, {}, {}};
    const App writerA {QStringLiteral("Writer"), QStringLiteral("a.desktop"), {}, QStringLiteral("7.4")};
    const App writerB {QStringLiteral("Writer"), QStringLiteral("b.desktop"), {}, QStringLiteral("24.2")};
    const App editor {QStringLiteral("Editor"), QStringLiteral("e.desktop"), {}, QStringLiteral("1.0")};
    const App nameless {QString(), QStringLiteral("n.desktop"), {}, {}};
    // The e-book viewer is the only application for this extension, so it has to be the answer for
    // type 13 until a choice is stored.
    installed.insert(QStringLiteral("mobi"), {calibre});
    installed.insert(QStringLiteral("rtf"), {writerA, nameless, editor, writerB});
    const QStringList mobi {QStringLiteral("mobi")};
    const QStringList rtf {QStringLiteral("rtf")};

    // No previewer installed: the e-book viewer; a stored choice for the type wins.
    EXPECT_EQ(PLMCompiledDocumentOpener::defaultApplicationIdentifier(13, mobi), calibre.appUTI);
    platform::UserDefaults::standard().setObject(
        PLMCompiledDocumentOpener::editorDefaultsKey(13), QStringLiteral("chosen.desktop"));
    // No installed list contains chosen.desktop, so the stored identifier is returned here without
    // the application having to be found.
    EXPECT_EQ(PLMCompiledDocumentOpener::defaultApplicationIdentifier(13, mobi), QStringLiteral("chosen.desktop"));

    qsizetype selected = -1;
    // The nameless entry is dropped, and the two that share the name Writer are told apart by
    // their versions, while Editor keeps its plain name. The selected index counts in the
    // resulting list: writerB is at 3 in the installed list but at 2 here.
    const QList<App> list = PLMCompiledDocumentOpener::applications(2, rtf, &selected);
    QStringList names;
    for (const App& app : list)
        names << app.appName;
    EXPECT_EQ(names,
        (QStringList {QStringLiteral("Writer (7.4)"), QStringLiteral("Editor"), QStringLiteral("Writer (24.2)")}));
    EXPECT_EQ(selected, 2); // the desktop's default for RTF
    // With no extensions at all the result is an empty list, not every installed application.
    EXPECT_TRUE(PLMCompiledDocumentOpener::applications(2, std::nullopt, &selected).isEmpty());
}

// An e-book editor that also declares word-processing files (it turns them into books) is offered for e-books
// only: a DOCX is offered to the word processor and opened there, even after the editor was chosen for it.
TEST_F(CompiledDocumentOpener, EBookApplicationsAreOfferedForEBooksOnly)
{
    const QString docxType = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");
    // The last member lists the file types that the application declares. This one declares both
    // EPUB and DOCX, which is what makes it turn up under either extension.
    const App bookEditor {QStringLiteral("E-book editor"), QStringLiteral("ebook-edit.desktop"), {}, {},
        {QStringLiteral("application/epub+zip"), docxType}};
    const App writer {QStringLiteral("Writer"), QStringLiteral("writer.desktop"), {}, {}, {docxType}};
    installed.insert(QStringLiteral("docx"), {bookEditor, writer});
    installed.insert(QStringLiteral("epub"), {bookEditor});
    const auto names = [](quint64 type, const QString& extension) {
        qsizetype selected = -1;
        QStringList list;
        for (const App& app : PLMCompiledDocumentOpener::applications(type, QStringList {extension}, &selected))
            list << app.appName;
        return list;
    };
    // Both applications are installed for the extension, but only the one that declares no e-book
    // type is left.
    EXPECT_EQ(names(4, QStringLiteral("docx")), QStringList {QStringLiteral("Writer")});
    // The same editor that was held back for type 4 is offered for type 11, so the outcome depends
    // on the type compiled and not on the application alone.
    EXPECT_EQ(names(11, QStringLiteral("epub")), QStringList {QStringLiteral("E-book editor")});
    // No application left for the type: nothing is offered.
    installed.insert(QStringLiteral("docx"), {bookEditor});
    EXPECT_TRUE(names(4, QStringLiteral("docx")).isEmpty());

    // Puts the word processor back, because the insert before it replaced the whole list for the
    // extension.
    installed.insert(QStringLiteral("docx"), {bookEditor, writer});
    platform::UserDefaults::standard().setObject(
        PLMCompiledDocumentOpener::editorDefaultsKey(4), QStringLiteral("ebook-edit.desktop"));
    platform::UserDefaults::standard().setBool(QStringLiteral("OpenCompiledDocumentInExternalEditor"), true);
    const QString docx = pathFor(QStringLiteral("Book.docx"));
    // The temporary QFile creates an empty file and closes it at the end of the statement. The
    // file has to exist, since a path with nothing at it is not opened.
    QFile(docx).open(QIODevice::WriteOnly);
    EXPECT_TRUE(PLMCompiledDocumentOpener::openCompiledDocumentIfNecessary(
        docx, 4, QStringList {QStringLiteral("docx")}, {}, true));
    // The stored choice was ebook-edit.desktop, yet the launch goes to writer.desktop, and there
    // is exactly one launch.
    EXPECT_EQ(opened, QStringList {docx + QStringLiteral("|writer.desktop")});
}

TEST_F(CompiledDocumentOpener, OpensTheProcessedFileOrTheItemInsideTheFolder)
{
    installed.insert(QStringLiteral("html"), {App {QStringLiteral("Browser"), QStringLiteral("w.desktop"), {}, {}}});
    installed.insert(QStringLiteral("txt"), {App {QStringLiteral("Editor"), QStringLiteral("t.desktop"), {}, {}}});
    const QString text = pathFor(QStringLiteral("Book.txt"));
    QFile(text).open(QIODevice::WriteOnly);
    // Shares the folder and base name of Book.txt and differs only in its extension, which is how
    // the opener can get from the compiled text to the processed file.
    QFile(pathFor(QStringLiteral("Book.html"))).open(QIODevice::WriteOnly);
    const QStringList html {QStringLiteral("html")};

    // Off unless the author asked for it.
    EXPECT_FALSE(
        PLMCompiledDocumentOpener::openCompiledDocumentIfNecessary(text, 7, html, QStringLiteral("html"), true));
    platform::UserDefaults::standard().setBool(QStringLiteral("OpenCompiledDocumentInExternalEditor"), true);
    // The switch is on by now, so it is the last argument alone that stops the opening.
    EXPECT_FALSE(
        PLMCompiledDocumentOpener::openCompiledDocumentIfNecessary(text, 7, html, QStringLiteral("html"), false));
    // Book.txt is passed in together with the extension html, and the launch recorded at the end
    // is Book.html with the application listed for html.
    EXPECT_TRUE(
        PLMCompiledDocumentOpener::openCompiledDocumentIfNecessary(text, 7, html, QStringLiteral("html"), true));
    // A folder named like its text opens the text inside.
    const QString folder = pathFor(QStringLiteral("Notes.txt"));
    // Creates a directory whose own name ends in .txt, so the name alone does not tell whether the
    // path is a file or a folder.
    QDir().mkpath(folder);
    QFile(folder + QStringLiteral("/Notes.txt")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(PLMCompiledDocumentOpener::openCompiledDocumentIfNecessary(
        folder, 7, QStringList {QStringLiteral("txt")}, {}, true));
    // Nothing at the path: nothing opens.
    EXPECT_FALSE(PLMCompiledDocumentOpener::openCompiledDocumentIfNecessary(
        pathFor(QStringLiteral("gone.rtf")), 2, QStringList {QStringLiteral("rtf")}, {}, true));
    // Two entries in the order of the calls: the three calls that returned false added nothing.
    EXPECT_EQ(opened,
        (QStringList {pathFor(QStringLiteral("Book.html")) + QStringLiteral("|w.desktop"),
            folder + QStringLiteral("/Notes.txt|t.desktop")}));
}
