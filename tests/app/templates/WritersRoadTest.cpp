// The road a writer takes through a new project's window, driven as a user drives it: a project from the
// Novel template (and one from the Screenplay template, typed as a script and compiled), a new text typed into, a right
// click, a comment and a footnote from the menus, the format bar, titles renamed in the binder, the inspector, a save
// and a reopen. Under Xvfb (QT_QPA_PLATFORM=xcb) with PLM_SCREENSHOT_DIR set it leaves pictures of the way.
#include "TemplatesTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileScreenplayOutputs.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMTemplateXMLGenerator.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/script/JXFountainLineFormatting.h"
#include "app/script/JXFountainReader.h"
#include "app/shell/PLMAppDelegate.h"
#include "app/shell/PLMApplication.h"
#include "app/shell/PLMApplicationShell.h"
#include "app/shell/PLMDocumentController.h"
#include "app/shell/PLMMainMenu.h"
#include "app/shell/PLMShellPreferences.h"
#include "app/shell/PLMStartupPanelController.h"
#include "app/templates/JXTemplatesView.h"
#include "app/templates/PLMTemplatesPanelController.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMWindowFormatBar.h"
#include "framework/notes/JXComment.h"
#include "framework/styles/JXTextFormatBar.h"
#include "framework/styles/JXTextFormatBarController.h"
#include "framework/tables/JXOutlineView.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"
#include "support/EventLoopWaiting.h"
#include "support/ScriptKeys.h"
#include "support/TemporaryFolder.h"
#include "support/WindowChangeMarks.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace writersroadtest {

void shoot(QWidget* widget, const char* name)
{
    const QString folder = qEnvironmentVariable("PLM_SCREENSHOT_DIR");
    if (!folder.isEmpty() && widget) {
        QTest::qWait(200);
        widget->window()->grab().save(QDir(folder).filePath(QLatin1String(name)));
    }
}

// Every file of the package by its path inside it, with its SHA-1.
QMap<QString, QByteArray> digestsOfPackage(const QString& package)
{
    QMap<QString, QByteArray> digests;
    QDirIterator files(package, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            digests.insert(QDir(package).relativeFilePath(path),
                QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
    }
    return digests;
}

// The linked comments and footnotes anchored in the text, as "comment" and "footnote" in text order.
QStringList linkedNotesOf(const platform::TextView& text)
{
    QStringList notes;
    const platform::TextStorage* storage = text.textStorage();
    std::shared_ptr<JXComment> last;
    for (qsizetype index = 0; storage && index < storage->length(); ++index) {
        const auto comment = platform::identityObject<JXComment>(storage->attribute(JXCommentAttributeName, index));
        if (comment && comment != last)
            notes << QString::fromLatin1(comment->isFootnote() ? "footnote" : "comment");
        last = comment;
    }
    return notes;
}

using ChangeMarks = testtools::WindowChangeMarks;

// Notes the entries of the first menu that opens, and closes it.
class MenuWatcher : public QObject {
public:
    MenuWatcher() { qApp->installEventFilter(this); }
    ~MenuWatcher() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu && event->type() == QEvent::Show && titles.isEmpty()) {
            for (const QAction* action : menu->actions())
                titles << action->text();
            QTimer::singleShot(300, menu, [menu] {
                shoot(menu, "road-2-contextual-menu.png");
                menu->close();
            });
        }
        return false;
    }
    QStringList titles;
};

QStringList indexFilesOf(const QString& package)
{
    return QDir(package).entryList({QStringLiteral("*.plumx")}, QDir::Files);
}

class WritersRoad : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        // The road starts on an empty desktop.
        templatestest::closeShownWindows();
        m_home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(pathFor(QStringLiteral("home"))));
        QDir().mkpath(pathFor(QStringLiteral("home")));
        templatestest::beginNewProjectRoad(folder());
    }
    void TearDown() override
    {
        templatestest::endNewProjectRoad();
        qputenv("HOME", m_home);
    }

    // A new project from the Novel template at path, its window shown.
    std::shared_ptr<PLMMainDocument> createNovel(PLMApplicationShell& shell, const QString& path)
    {
        return createFromTemplate(shell, path, QStringLiteral("Fiction"), QStringLiteral("Novel"));
    }
    // A new project from the built-in template of the category at path, as the start panel makes it.
    std::shared_ptr<PLMMainDocument> createFromTemplate(
        PLMApplicationShell& shell, const QString& path, const QString& category, const QString& title)
    {
        shell.launch();
        auto* panel = dynamic_cast<PLMTemplatesPanelController*>(&shell.delegate().startPanel());
        if (!panel)
            return nullptr;
        panel->setSavePanelRunner([path](QWidget*, const QString&) { return path; });
        panel->tableView()->setCurrentItem(panel->tableView()->findItems(category, Qt::MatchExactly).value(0));
        const QList<QVariantMap>& listed = panel->currentTemplates();
        const auto chosen = std::find_if(listed.cbegin(), listed.cend(),
            [&title](const QVariantMap& record) { return record.value(PLMTemplateTitleKey) == title; });
        if (chosen == listed.cend())
            return nullptr;
        panel->templatesView()->setSelectedTemplateIndex(chosen - listed.cbegin());
        panel->createProject(true);
        if (!testtools::processEventsUntil([&] { return !shell.documentController().documents().empty(); }))
            return nullptr;
        return std::dynamic_pointer_cast<PLMMainDocument>(shell.documentController().documents().front());
    }

    static PLMMainWindowController* windowOf(const std::shared_ptr<PLMMainDocument>& project)
    {
        return project ? dynamic_cast<PLMMainWindowController*>(project->mainWindowController().get()) : nullptr;
    }

    static platform::MenuItem* menuItem(PLMApplicationShell& shell, const platform::CommandId& action)
    {
        return shell.delegate().mainMenu().itemWithAction(action);
    }

    // Chooses the main menu's item as the user does: brought up to date and validated first.
    static bool choose(PLMApplicationShell& shell, const platform::CommandId& action)
    {
        platform::MenuItem* item = menuItem(shell, action);
        if (!item)
            return false;
        if (platform::Menu* menu = item->parentMenu())
            shell.delegate().menuNeedsUpdate(*menu);
        if (!item->validate())
            return false;
        item->trigger();
        QCoreApplication::processEvents();
        return true;
    }

    QByteArray m_home;
};

} // namespace writersroadtest

using namespace writersroadtest;

TEST_F(WritersRoad, ANewNovelIsWrittenInCommentedFootnotedRenamedSavedAndReopened)
{
    const QString path = pathFor(QStringLiteral("Saga.plum"));
    QString commentedText;
    QString newTitle;
    {
        PLMApplicationShell shell(PLMApplicationShell::Options {true});
        const std::shared_ptr<PLMMainDocument> project = createNovel(shell, path);
        ASSERT_TRUE(project);
        PLMMainWindowController* window = windowOf(project);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(testtools::processEventsUntil([&] { return window->window()->isVisible(); }));
        window->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
        // Opening marks nothing changed, not even until the next automatic save.
        ChangeMarks marks(window->window());
        EXPECT_FALSE(window->window()->isWindowModified());
        QTest::qWait(2500);
        EXPECT_EQ(marks.marks, 0);
        EXPECT_FALSE(project->isDocumentEdited());
        shoot(window->window(), "road-1-new-novel.png");

        // New Text, typed into.
        window->binder()->setFocus();
        ASSERT_TRUE(choose(shell, platform::CommandId {u"addNewTextItem"}));
        PLMDocumentViewController* pane = window->mainDocumentViewController();
        ASSERT_TRUE(testtools::processEventsUntil([&] { return pane->textView() && pane->textView()->isEditable(); }));
        // The new item's title is being edited: Return commits it, and only it.
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr) << "the new item's title is edited at once";
        const int rowsBefore = window->binder()->numberOfRows();
        QTest::keyClicks(field, QStringLiteral("Arrival"));
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->binder()->numberOfRows(), rowsBefore);
        const PLMBinderDocumentPointer arrival = pane->currentBinderDocument();
        ASSERT_TRUE(arrival);
        EXPECT_EQ(arrival->title(), QStringLiteral("Arrival"));

        JXBaseTextView* text = pane->textView();
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("The train came in late."));
        EXPECT_TRUE(text->string().contains(QStringLiteral("The train came in late.")));

        // A right click on the text opens its menu, and the program lives on.
        MenuWatcher watcher;
        // No button is held from an earlier test's click (the test library remembers the buttons it pressed).
        QTest::mouseRelease(window->window()->windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseClick(
            window->window()->windowHandle(), Qt::RightButton, {}, text->mapTo(window->window(), QPoint(20, 10)));
        testtools::processEventsUntil([&] { return !watcher.titles.isEmpty(); }, 2000);
        const QStringList& menuTitles = watcher.titles;
        EXPECT_TRUE(menuTitles.contains(QStringLiteral("Copy")));
        EXPECT_TRUE(menuTitles.contains(QStringLiteral("Add Comment")));

        // A comment and a footnote from the menus, with the window active again once the menu has gone.
        window->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
        text->setFocus();
        text->setSelectedRange(platform::Range(4, 5));
        ASSERT_TRUE(choose(shell, platform::CommandId {u"addCommentAtSelection"}));
        QCoreApplication::processEvents();
        text->setFocus();
        text->setSelectedRange(platform::Range(15, 4));
        ASSERT_TRUE(choose(shell, platform::CommandId {u"addFootnoteAtSelection"}));
        QCoreApplication::processEvents();
        EXPECT_EQ(linkedNotesOf(*text), (QStringList {QStringLiteral("comment"), QStringLiteral("footnote")}));
        commentedText = text->string();
        shoot(window->window(), "road-3-comment-and-footnote.png");

        // The format bar shows above the editor.
        text->setFocus();
        const bool barShown = window->formatBar().showsFormatBar();
        ASSERT_TRUE(choose(shell, platform::CommandId {u"toggleFormatBar"}));
        EXPECT_NE(window->formatBar().showsFormatBar(), barShown);
        if (!window->formatBar().showsFormatBar())
            ASSERT_TRUE(choose(shell, platform::CommandId {u"toggleFormatBar"}));
        ASSERT_NE(window->formatBarController(), nullptr);
        EXPECT_TRUE(window->formatBarController()->view()->isVisible());
        shoot(window->window(), "road-4-format-bar.png");

        // Renaming in the binder: Escape restores the title the item had.
        window->binder()->setFocus();
        const int row = window->binder()->rowForItem(window->binder()->itemAtRow(window->binder()->selectedRow()));
        window->binder()->editColumn(0, row);
        field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr);
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Not This"));
        QTest::keyClick(field, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(arrival->title(), QStringLiteral("Arrival"));
        EXPECT_EQ(window->binder()->numberOfRows(), rowsBefore);
        // Letters typed on a row (not in its title) neither rename it nor make an item of them.
        window->binder()->setFocus();
        QTest::keyClicks(window->binder(), QStringLiteral("zq"));
        QCoreApplication::processEvents();
        EXPECT_EQ(arrival->title(), QStringLiteral("Arrival"));
        EXPECT_EQ(window->binder()->numberOfRows(), rowsBefore);
        // Escape on a new item's title leaves it untitled, shown by the untitled name.
        ASSERT_TRUE(choose(shell, platform::CommandId {u"addNewTextItem"}));
        field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr);
        QTest::keyClick(field, Qt::Key_Escape);
        QCoreApplication::processEvents();
        const int untitledRow = window->binder()->selectedRow();
        EXPECT_EQ(window->binder()->numberOfRows(), rowsBefore + 1);
        shoot(window->window(), "road-4b-untitled.png");
        Q_UNUSED(untitledRow);

        // The inspector opens inside the screen.
        ASSERT_TRUE(choose(shell, platform::CommandId {u"toggleInspector"}));
        QCoreApplication::processEvents();
        const QRect screen = window->window()->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(window->window()->frameGeometry()))
            << "window " << window->window()->frameGeometry().width() << " wide in a screen of " << screen.width();
        shoot(window->window(), "road-5-inspector.png");

        // The format bar hidden again: the project keeps that for its next opening.
        ASSERT_TRUE(choose(shell, platform::CommandId {u"toggleFormatBar"}));
        EXPECT_FALSE(window->formatBar().showsFormatBar());
        EXPECT_FALSE(window->formatBarController()->view()->isVisible());
        // The changes of the typing reach the project after a moment; then the save leaves nothing unsaved.
        QTest::qWait(500);
        ASSERT_TRUE(choose(shell, platform::CommandId {u"saveDocument"}));
        EXPECT_TRUE(testtools::processEventsUntil([&] { return !project->isDocumentEdited(); }, 5000));
        shell.application().terminate(nullptr);
    }

    // Reopened: the text, its comment and footnote and the titles are back; the package has one index.
    EXPECT_EQ(indexFilesOf(path), QStringList {QStringLiteral("Saga.plumx")});
    const QMap<QString, QByteArray> saved = digestsOfPackage(path);
    PLMApplicationShell shell(PLMApplicationShell::Options {true});
    shell.launch({path});
    ASSERT_TRUE(testtools::processEventsUntil([&] { return !shell.documentController().documents().empty(); }));
    const auto project = std::dynamic_pointer_cast<PLMMainDocument>(shell.documentController().documents().front());
    ASSERT_TRUE(project);
    const PLMBinderDocumentPointer arrival
        = project->binderController()->firstBinderDocumentWithTitle(QStringLiteral("Arrival"));
    ASSERT_TRUE(arrival);
    PLMMainWindowController* window = windowOf(project);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(testtools::processEventsUntil([&] { return window->window()->isVisible(); }));

    EXPECT_FALSE(window->formatBar().showsFormatBar());
    // Opening and selecting every item, one after the other, changes nothing and marks nothing.
    ChangeMarks marks(window->window());
    EXPECT_FALSE(window->window()->isWindowModified());
    window->binder()->setFocus();
    window->sidebars().expandAll(nullptr);
    for (int row = 0; row < window->binder()->numberOfRows(); ++row) {
        window->binder()->selectRowIndexes(platform::IndexSet {qsizetype(row)}, false);
        QTest::qWait(100);
    }
    QTest::qWait(2500);
    EXPECT_EQ(marks.marks, 0);
    EXPECT_FALSE(project->isDocumentEdited());
    EXPECT_FALSE(window->window()->isWindowModified());
    const QMap<QString, QByteArray> afterSelecting = digestsOfPackage(path);
    for (auto file = saved.cbegin(); file != saved.cend(); ++file)
        EXPECT_EQ(afterSelecting.value(file.key()), file.value()) << file.key().toStdString() << " changed";
    shoot(window->window(), "road-6-reopened.png");

    PLMDocumentViewController* pane = window->mainDocumentViewController();
    pane->setBinderDocuments({arrival});
    ASSERT_TRUE(
        testtools::processEventsUntil([&] { return pane->textView() && pane->textView()->string() == commentedText; }));
    EXPECT_EQ(linkedNotesOf(*pane->textView()), (QStringList {QStringLiteral("comment"), QStringLiteral("footnote")}));
    shell.application().terminate(nullptr);
}

namespace writersroadtest {

// The paragraphs of an FDX file's script: "Type: text" each.
QStringList fdxScriptParagraphs(const QByteArray& data)
{
    QStringList paragraphs;
    QXmlStreamReader xml(data);
    QStringList path;
    QString type;
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path << xml.name().toString();
            if (path
                == QStringList {QStringLiteral("FinalDraft"), QStringLiteral("Content"), QStringLiteral("Paragraph")}) {
                type = xml.attributes().value(QStringLiteral("Type")).toString();
                text.clear();
            }
        } else if (xml.isEndElement()) {
            if (path.size() == 3 && path.last() == QLatin1String("Paragraph") && path.at(1) == QLatin1String("Content"))
                paragraphs << type + QStringLiteral(": ") + text;
            path.removeLast();
        } else if (xml.isCharacters() && path.size() == 4 && path.last() == QLatin1String("Text")
            && path.at(1) == QLatin1String("Content")) {
            text += xml.text().toString();
        }
    }
    return paragraphs;
}

// The project's compile of the output type with the format its compile settings choose for that type.
platform::MutableAttributedString compiledWithProjectSettings(PLMMainDocument& project, quint64 type)
{
    PLMCompileDraftHelper& engine = project.compileDraftHelper();
    engine.loadLastUsedSettings();
    PLMProjectCompileSettingsDataManager settings;
    settings.setCompileDraftHelper(&engine);
    settings.readFromURL(QUrl::fromLocalFile(engine.projectCompileOptionsPath()));
    engine.setCompileFileType(type);
    engine.setFormatCompileOptions(
        engine.compileFormatOptionsForIdentifier(settings.lastUsedFormats().value(qint64(type))));
    return engine.compiledAttributedString();
}

} // namespace writersroadtest

// A screenplay from the Screenplay template: its scenes are scripts, a new scene added while one is edited starts
// at a scene heading, Tab and Return step through the elements as the scene is typed, and the compile settings the
// template brings give a Final Draft file whose paragraphs carry those elements, and a Fountain file of them.
TEST_F(WritersRoad, AScreenplayIsTypedAsAScriptAndCompilesToFinalDraftAndFountain)
{
    const QString path = pathFor(QStringLiteral("Pilot.plum"));
    PLMApplicationShell shell(PLMApplicationShell::Options {true});
    const std::shared_ptr<PLMMainDocument> project
        = createFromTemplate(shell, path, QStringLiteral("Scriptwriting"), QStringLiteral("Screenplay"));
    ASSERT_TRUE(project);
    PLMMainWindowController* window = windowOf(project);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(testtools::processEventsUntil([&] { return window->window()->isVisible(); }));
    window->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));

    PLMBinderTree& binder = *project->binderController();
    QStringList scenes;
    for (const PLMBinderDocumentPointer& item : binder.draftFolder()->binderDescendants())
        if (item->type() == PLMBinderDocument::TextType)
            scenes << item->title() + QStringLiteral(": ") + QString::number(item->textMode());
    EXPECT_EQ(scenes, QStringList(3, QStringLiteral("Scene: 1")));

    // Act One's scene in the editor: script mode, at the scene heading.
    const PLMBinderDocumentPointer actOne = binder.firstBinderDocumentWithTitle(QStringLiteral("Act One"));
    ASSERT_TRUE(actOne && actOne->childCount() == 1);
    window->binder()->setFocus();
    window->sidebars().expandAll(nullptr);
    window->binder()->selectRowIndexes(
        platform::IndexSet {qsizetype(window->binder()->rowForItem(actOne->binderChildAtIndex(0)))}, false);
    PLMDocumentViewController* pane = window->mainDocumentViewController();
    ASSERT_TRUE(
        testtools::processEventsUntil([&] { return pane->currentBinderDocument() == actOne->binderChildAtIndex(0); }));
    EXPECT_EQ(pane->textMode(), 1u);

    // A new scene while the first one is edited: a script of its own, opened at a scene heading.
    JXBaseTextView* text = pane->textView();
    ASSERT_TRUE(text);
    text->setFocus();
    ASSERT_TRUE(testtools::processEventsUntil([&] { return text->hasFocus(); }));
    ASSERT_TRUE(choose(shell, platform::CommandId {u"addNewTextItem"}));
    ASSERT_EQ(actOne->childCount(), 2);
    const PLMBinderDocumentPointer added = actOne->binderChildAtIndex(1);
    EXPECT_EQ(added->textMode(), 1u);
    if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        QTest::keyClicks(field, QStringLiteral("Kitchen"));
        QTest::keyClick(field, Qt::Key_Return);
        pane->setBinderDocuments({added});
    }
    ASSERT_TRUE(
        testtools::processEventsUntil([&] { return pane->currentBinderDocument() == added && pane->textView(); }));
    EXPECT_EQ(pane->textMode(), 1u);
    text = pane->textView();
    text->setFocus();
    ASSERT_TRUE(testtools::processEventsUntil([&] { return text->hasFocus(); }));
    EXPECT_EQ(project->currentScriptwritingElementTag(), 0) << "a scene heading";

    testtools::typeScriptKeys(
        text, QStringLiteral("int. kitchen\tnight\tRain lashes the window.\n\tmary\tquietly\nIs anyone there?"));
    const QString typed
        = QStringLiteral("INT. KITCHEN - NIGHT\nRain lashes the window.\nMARY\n(quietly)\nIs anyone there?");
    EXPECT_EQ(text->string(), typed);
    const QStringList elements {QStringLiteral("Scene Heading: INT. KITCHEN - NIGHT"),
        QStringLiteral("Action: Rain lashes the window."), QStringLiteral("Character: MARY"),
        QStringLiteral("Parenthetical: (quietly)"), QStringLiteral("Dialogue: Is anyone there?")};

    // A scene added with the act selected in the binder is a script too (it is compiled after the typed one, empty).
    window->binder()->setFocus();
    window->binder()->selectRowIndexes(platform::IndexSet {qsizetype(window->binder()->rowForItem(actOne))}, false);
    ASSERT_TRUE(testtools::processEventsUntil([&] { return pane->currentBinderDocument() == actOne; }));
    ASSERT_TRUE(choose(shell, platform::CommandId {u"addNewTextItem"}));
    if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(actOne->childCount(), 3);
    EXPECT_EQ(actOne->binderChildAtIndex(2)->textMode(), 1u);

    // The compile settings the template brought: a Final Draft script with those elements, and Fountain.
    const platform::MutableAttributedString forFdx = compiledWithProjectSettings(*project, 9);
    const QByteArray fdx = PLMCompileScreenplayOutputs::FDXDataForCompiledText(project->compileDraftHelper(), forFdx)
                               .value_or(QByteArray());
    QStringList paragraphs = fdxScriptParagraphs(fdx);
    paragraphs.removeIf([](const QString& paragraph) { return paragraph.endsWith(QStringLiteral(": ")); });
    EXPECT_EQ(paragraphs, elements) << fdx.toStdString();
    // In Fountain the acts and scenes go out as sections, and the script's lines read back as the same elements.
    const platform::MutableAttributedString forFountain = compiledWithProjectSettings(*project, 10);
    const QString fountain
        = PLMCompileScreenplayOutputs::fountainStringForCompiledText(project->compileDraftHelper(), forFountain);
    const platform::MutableAttributedString read = JXFountainReader::
        attributedStringWithFountainString_documentAttributes_scenePropertiesInline_removeTemporarySceneAttributes_titlePageMetaData(
            fountain, {}, true, false, nullptr);
    static const QHash<QString, QString> fdxNames {{QStringLiteral("SceneHeading"), QStringLiteral("Scene Heading")},
        {QStringLiteral("Action"), QStringLiteral("Action")},
        {QStringLiteral("Character"), QStringLiteral("Character")},
        {QStringLiteral("Parenthetical"), QStringLiteral("Parenthetical")},
        {QStringLiteral("Dialogue"), QStringLiteral("Dialogue")}};
    QStringList readLines;
    QStringList sections;
    qsizetype start = 0;
    for (qsizetype at = 0; at <= read.length(); ++at) {
        if (at < read.length() && read.string().at(at) != u'\n')
            continue;
        const QString line = read.string().mid(start, at - start);
        const QString element
            = at > start ? read.attribute(JXFountainElementTypeAttributeName, start).toString() : QString();
        if (element == QLatin1String("SectionMarker"))
            sections << line;
        else if (fdxNames.contains(element) && !line.trimmed().isEmpty())
            readLines << fdxNames.value(element) + QStringLiteral(": ") + line;
        start = at + 1;
    }
    EXPECT_EQ(readLines, elements) << fountain.toStdString();
    EXPECT_TRUE(sections.contains(QStringLiteral("# Act One"))) << sections.join(u'|').toStdString();
    shoot(window->window(), "screenplay-road.png");
    shell.application().terminate(nullptr);
}
