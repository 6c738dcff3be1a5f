#pragma once

// A project written to disk and opened with its window: the draft holds a chapter folder of five scenes, a
// part folder of two texts and a text with a child; research holds a photo.

#include "tests/app/document/DocumentTestSupport.h"
#include "tests/app/window/FakeInspector.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/tables/JXOutlineView.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/MirroredMenu.h"
#include "platform/foundation/UserDefaults.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// Runs the event loop until the condition holds or fifteen seconds have passed (a loaded machine can take
// seconds to hand a widget the focus).
inline bool waitUntil(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

// Whether the popup is the menu as the window's bar shows it: the bar's own copy of it.
inline bool showsMenu(const QWidget* popup, const platform::Menu* menu)
{
    const auto* copy = qobject_cast<const platform::MirroredMenu*>(popup);
    return popup && menu && (popup == menu || (copy && copy->source() == menu));
}

// The titles of the menu's entries in order, "-" for a separator.
inline QStringList menuEntryTitles(const platform::Menu& menu)
{
    QStringList titles;
    for (const platform::MenuItem* item : menu.items())
        titles << (item->isSeparator() ? QStringLiteral("-") : item->title());
    return titles;
}

// Counts the item sets each editor pane applies (a pane announces each one).
class PaneLoads {
public:
    PaneLoads()
        : m_token(platform::observe(PLMDocumentViewControllerDidChangeCurrentDocumentNotification, nullptr,
            [this](const platform::Notification& note) { ++m_counts[note.object]; }))
    {
    }
    int of(const PLMDocumentViewController* pane) const { return m_counts.value(static_cast<const void*>(pane)); }

private:
    QHash<const void*, int> m_counts;
    platform::ObserverToken m_token;
};

class ProjectWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        documenttest::ProjectBuilder builder(folder.filePath(QStringLiteral("Novel.plum")));
        packagePath = builder.path;
        const qint64 text = PLMBinderDocument::TextType;
        const PLMBinderDocumentPointer chapter
            = builder.add(builder.draft, PLMBinderDocument::FolderType, QStringLiteral("Chapter"));
        for (int i = 1; i <= 5; ++i)
            uuids.insert(QStringLiteral("s%1").arg(i),
                builder.add(chapter, text, QStringLiteral("s%1").arg(i), QStringLiteral("Scene %1.").arg(i))
                    ->uniqueID());
        const PLMBinderDocumentPointer part
            = builder.add(builder.draft, PLMBinderDocument::FolderType, QStringLiteral("Part"));
        uuids.insert(QStringLiteral("a"), builder.add(part, text, QStringLiteral("a"))->uniqueID());
        uuids.insert(QStringLiteral("b"), builder.add(part, text, QStringLiteral("b"))->uniqueID());
        const PLMBinderDocumentPointer parent = builder.add(builder.draft, text, QStringLiteral("Parent"));
        uuids.insert(QStringLiteral("child"), builder.add(parent, text, QStringLiteral("child"))->uniqueID());
        builder.add(builder.research, PLMBinderDocument::ImageType, QStringLiteral("Photo"));
        for (const auto& [title, item] : {std::pair {QStringLiteral("Draft"), builder.draft},
                 std::pair {QStringLiteral("Research"), builder.research},
                 std::pair {QStringLiteral("Chapter"), chapter}, std::pair {QStringLiteral("Part"), part},
                 std::pair {QStringLiteral("Parent"), parent}})
            uuids.insert(title, item->uniqueID());
        builder.write();
    }

    void TearDown() override
    {
        loads.reset();
        if (document)
            document->close();
        document.reset();
        for (const QString& key : touchedDefaults)
            platform::UserDefaults::standard().removeObject(key);
    }

    // Reads the project; prepare may set UI state before the window loads. The window is shown and active,
    // with the draft and its folders expanded.
    void openWindow(const std::function<void(PLMMainDocument&)>& prepare = {})
    {
        document = std::make_shared<PLMMainDocument>();
        platform::Error error;
        ASSERT_TRUE(document->readFromURL(QUrl::fromLocalFile(packagePath), PLMProjectDocumentType, &error))
            << error.localizedDescription().toStdString();
        PLMProjectDisplayPort::of(*document).crossPlatformUIStates().binderExpandedDocumentIdentifiers
            = {uuids[QStringLiteral("Draft")], uuids[QStringLiteral("Chapter")], uuids[QStringLiteral("Part")],
                uuids[QStringLiteral("Parent")]};
        // The project was left with its inspector showing.
        PLMProjectDisplayPort::of(*document).crossPlatformUIStates().inspectorVisible = true;
        if (prepare)
            prepare(*document);
        PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
        // The window shows the fake inspector unless the test asks for the program's.
        const PLMInspectorMaker installed = inspectorMaker();
        if (!usesInstalledInspector)
            FakeInspector::install();
        document->makeWindowControllers();
        PLMProjectPort::setWindowControllerMaker(nullptr);
        controller = dynamic_cast<PLMMainWindowController*>(document->mainWindowController().get());
        // The window, with its inspector, is made when first asked for.
        QWidget* window = controller ? controller->window() : nullptr;
        setInspectorMaker(installed);
        ASSERT_TRUE(controller);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // What the editors show from now on.
        loads = std::make_unique<PaneLoads>();
    }
    int loadsOf(const PLMDocumentViewController* pane) const { return loads->of(pane); }
    // Set by tests of the inspector itself: the window makes the inspector installed at the time.
    bool usesInstalledInspector = false;

    void setDefault(const QString& key, const QVariant& value)
    {
        touchedDefaults << key;
        platform::UserDefaults::standard().setObject(key, value);
    }

    PLMBinderDocumentPointer item(const QString& name) const
    {
        return document->binderDocumentForUniqueID(uuids.value(name));
    }
    JXOutlineView& binder() const { return *controller->binder(); }
    int row(const QString& name) const { return binder().rowForItem(item(name)); }
    void selectInBinder(const QStringList& names)
    {
        platform::IndexSet rows;
        for (const QString& name : names)
            rows.add(row(name));
        binder().selectRowIndexes(rows);
    }
    // Selects the rows with the binder focused, and waits for the main editor (the focused one, not split) to
    // show them: the binder hands its selection on a moment later, which on a busy machine could otherwise land
    // among a test's later steps.
    ::testing::AssertionResult selectInBinderAndWaitForTheMainEditor(const QStringList& names)
    {
        if (!waitUntil([&] {
                binder().setFocus(Qt::OtherFocusReason);
                return binder().hasFocus();
            }))
            return ::testing::AssertionFailure() << "the binder did not take the focus";
        selectInBinder(names);
        QStringList expected;
        for (const QString& name : names)
            expected << uuids.value(name);
        if (!waitUntil([&] { return controller->mainDocumentViewController()->binderDocumentUUIDs() == expected; }))
            return ::testing::AssertionFailure() << "the main editor did not show " << names.join(u' ').toStdString();
        return ::testing::AssertionSuccess();
    }
    QStringList selectedInBinder() const
    {
        QStringList titles;
        for (const qsizetype row : binder().selectedRowIndexes())
            titles << std::static_pointer_cast<PLMBinderDocument>(binder().itemAtRow(int(row)))->title();
        return titles;
    }
    static QStringList titlesOf(const PLMBinderDocumentList& items)
    {
        QStringList titles;
        for (const PLMBinderDocumentPointer& item : items)
            titles << item->title();
        return titles;
    }

    QTemporaryDir folder;
    QString packagePath;
    QHash<QString, QString> uuids;
    std::shared_ptr<PLMMainDocument> document;
    PLMMainWindowController* controller = nullptr;
    std::unique_ptr<PaneLoads> loads;
    QStringList touchedDefaults;
};
