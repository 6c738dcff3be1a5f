// The main menu brought up to date as its menus open: titles and check marks that follow the frontmost
// project (its own name for the label field), the split editors, the corkboard's options and the Window
// menu's quick reference panels; nothing changes while a shortcut is matched with the menus closed.

#include "WindowTestSupport.h"

#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/shell/PLMMainMenu.h"
#include "app/shell/PLMMainMenuUpdater.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

namespace {

// One item as the open menu shows it: "title" with "[x]" when checked and "(off)" when disabled.
QString describe(const platform::MenuItem& item)
{
    if (item.isSeparator())
        return QStringLiteral("---");
    QString text = item.title();
    if (item.state() == platform::ControlState::On)
        text += QStringLiteral(" [x]");
    if (!item.isEnabled())
        text += QStringLiteral(" (off)");
    return text;
}

} // namespace

class MainMenuUpdaterTest : public ProjectWindowTest {
protected:
    void openProject()
    {
        openWindow([](PLMMainDocument& project) { project.setLabelTitle(QStringLiteral("POV")); });
        mainMenu = std::make_unique<PLMMainMenu>();
        updater = std::make_unique<PLMMainMenuUpdater>(*mainMenu);
        updater->setProjectProvider([this] { return document; });
    }

    // Opens the menu as the user does (its tracking notification, its update hook and validation) and
    // answers what it shows; the menu is closed again afterwards.
    QStringList open(const char* outlet)
    {
        platform::Menu* menu = mainMenu->menu(QString::fromLatin1(outlet));
        if (!menu)
            return {QStringLiteral("no menu ") + QString::fromLatin1(outlet)};
        Q_EMIT menu->aboutToShow();
        QStringList shown;
        for (const platform::MenuItem* item : menu->items())
            shown << describe(*item);
        Q_EMIT menu->aboutToHide();
        return shown;
    }

    std::unique_ptr<PLMMainMenu> mainMenu;
    std::unique_ptr<PLMMainMenuUpdater> updater;
};

TEST_F(MainMenuUpdaterTest, OpenMenusFollowTheProjectItsSplitEditorsAndItsPanels)
{
    openProject();
    PLMDocumentViewController* editor = controller->mainDocumentViewController();
    binder().setFocus();
    QApplication::processEvents();
    selectInBinder({QStringLiteral("Chapter")});
    ASSERT_TRUE(waitUntil([&] { return editor->firstBinderDocument() == item(QStringLiteral("Chapter")); }));
    controller->setDocumentSplitType(2);
    editor->makeCurrentViewFirstResponder();
    editor->editorStates()->corkboardCardsAcross = 12;
    controller->quickReferencePanels()->showQuickReferencePanelForBinderDocument(item(QStringLiteral("a")));
    controller->quickReferencePanels()->showQuickReferencePanelForBinderDocument(item(QStringLiteral("b")));
    // The commands go to the project window, as when the user comes back to it.
    controller->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(controller->window()));
    editor->setEditorViewMode(2);
    editor->makeCurrentViewFirstResponder();
    QApplication::processEvents();

    // Commands whose handlers have not come yet show disabled; every title and check mark is the project's.
    const QList<std::pair<const char*, QStringList>> expected = {
        {"viewMenu",
            {"Plumenings (off)", "Corkboard [x] (off)", "Outline (off)", "---", "Layout", "Text Editing", "PDF Display",
                "Corkboard Options", "Use POV Color In", "---", "Enter Composition Mode (off)", "Hide Binder",
                "Hide Inspector", "Collections", "Show Toolbar (off)", "Zoom"}},
        {"corkboardMenu",
            {"Arrange by POV (off)", "Arrange by POV Layout (off)", "Show POV Colors Along Edges [x]",
                "Show Status Stamps (off)", "Show Keyword Colors (off)", "Show Card Numbers (off)",
                "Card Numbers Restart at Sections (off)", "Cards Across"}},
        // Twelve across is more than the menu offers: its last count is checked.
        {"cardsAcrossMenu",
            {"Auto (off)", "1 (off)", "2 (off)", "3 (off)", "4 (off)", "5 (off)", "6 (off)", "7 (off)", "8 (off)",
                "9 (off)", "10 (off)", "11 [x] (off)"}},
        {"openInMenu",
            {"in Left Editor (off)", "in Right Editor (off)", "as Quick Reference", "in Copyholder (off)",
                "in External Editor (off)", "Preview File (off)", "with Compilable Subdocuments (off)"}},
        {"navigateToViewMenu",
            {"Right Editor", "Binder", "Left Editor", "Right Editor", "Header Title", "Left Copyholder (off)"}},
        {"binderSelectionMenu",
            {"Current Editor [x] (off)", "Left Editor Only (off)", "Right Editor Only (off)", "Both Editors (off)",
                "Other Editor (off)", "Editors Stay Put (off)"}},
        {"navigateMenu",
            {"Binder Selection Affects", "Corkboard Selection Affects (off)", "Open", "Editor", "Other Editor",
                "Copyholder", "Move Focus To", "Inspect", "Media"}},
        {"insertMenu", {"Draft Word Count (off)", "Draft Character Count (off)", "Image Linked to Document"}},
        // The binder's folder is the selection.
        {"convertDocumentsMenu", {"to File", "Web Page to Text (off)"}},
        {"windowMenu",
            {"Minimize (off)", "Zoom", "---", "Float Window (off)", "Float Quick Reference Panels [x] (off)",
                "Show Scratchpad (off)", "Layouts", "---", "Bring All to Front (off)", "---", "Quick Reference: a",
                "Quick Reference: b"}},
    };
    for (const auto& [outlet, items] : expected)
        EXPECT_EQ(open(outlet), items) << outlet;
}

TEST_F(MainMenuUpdaterTest, ClosedMenusAreNotRetitledAndTheWindowMenuKeepsOneSetOfPanelItems)
{
    openProject();
    platform::Menu* view = mainMenu->menu(QStringLiteral("viewMenu"));
    ASSERT_NE(view, nullptr);
    // A shortcut matched with the menus closed runs the update without the menus being tracked.
    EXPECT_FALSE(updater->isTrackingMainMenu());
    view->update();
    EXPECT_EQ(view->itemWithTag(4006)->title(), QStringLiteral("Use Label Color In"));
    EXPECT_TRUE(open("viewMenu").contains(QStringLiteral("Use POV Color In")));
    EXPECT_FALSE(updater->isTrackingMainMenu());

    controller->quickReferencePanels()->showQuickReferencePanelForBinderDocument(item(QStringLiteral("s1")));
    controller->quickReferencePanels()->showQuickReferencePanelForBinderDocument(item(QStringLiteral("s2")));
    const QStringList panels = {QStringLiteral("Bring All to Front (off)"), QStringLiteral("---"),
        QStringLiteral("Quick Reference: s1"), QStringLiteral("Quick Reference: s2")};
    EXPECT_EQ(open("windowMenu").mid(8), panels);
    EXPECT_EQ(open("windowMenu").mid(8), panels);
    // A closed panel leaves the menu; with none left the separator goes too.
    auto* standIn = dynamic_cast<PLMQuickReferencePanelStandIn*>(controller->quickReferencePanels());
    ASSERT_NE(standIn, nullptr);
    standIn->panelForBinderDocument(item(QStringLiteral("s1")))->close();
    QApplication::processEvents();
    EXPECT_EQ(open("windowMenu").mid(8), QStringList({panels[0], panels[1], panels[3]}));
    standIn->panelForBinderDocument(item(QStringLiteral("s2")))->close();
    QApplication::processEvents();
    EXPECT_EQ(open("windowMenu").mid(8), QStringList({panels[0]}));
}

TEST_F(MainMenuUpdaterTest, CardsAcrossChecksTheEditorsCountOrAuto)
{
    openProject();
    PLMEditorUIStates* states = controller->currentDocumentViewController()->editorStates();
    ASSERT_NE(states, nullptr);
    for (const auto& [across, checked] :
        {std::pair {qint64(-1), QStringLiteral("Auto")}, std::pair {qint64(3), QStringLiteral("3")},
            std::pair {qint64(11), QStringLiteral("11")}, std::pair {qint64(40), QStringLiteral("11")}}) {
        states->corkboardCardsAcross = across;
        QStringList checks;
        for (const QString& shown : open("cardsAcrossMenu")) {
            if (shown.contains(QStringLiteral("[x]")))
                checks << shown.section(u' ', 0, 0);
        }
        EXPECT_EQ(checks, QStringList {checked}) << across;
    }
}

TEST(MainMenuConvertTitle, NamesWhatTheSelectionConverts)
{
    const qint64 pdf = PLMBinderDocument::PDFType;
    const qint64 web = PLMBinderDocument::WebArchiveType;
    const qint64 text = PLMBinderDocument::TextType;
    const struct {
        QList<qint64> types;
        const char* title;
    } cases[] = {
        {{}, "Web Page to Text"},
        {{web}, "Web Page to Text"},
        {{pdf}, "PDF File to Text"},
        {{web, web}, "Web Pages to Text"},
        {{pdf, text, pdf}, "PDF Files to Text"},
        {{web, pdf}, "Web and PDF Files to Text"},
        {{text, text}, "Web and PDF Files to Text"},
    };
    for (const auto& [types, title] : cases)
        EXPECT_EQ(PLMMainMenuUpdater::convertToTextTitleForTypes(types), QString::fromLatin1(title)) << title;
}

TEST_F(MainMenuUpdaterTest, UnderlineAndKeepWithNextAreCheckedFromTheFocusedText)
{
    openProject();
    PLMDocumentViewController* editor = controller->mainDocumentViewController();
    binder().setFocus();
    QApplication::processEvents();
    selectInBinder({QStringLiteral("s1")});
    ASSERT_TRUE(waitUntil([&] { return editor->firstBinderDocument() == item(QStringLiteral("s1")); }));
    JXBaseTextView* text = editor->textView();
    ASSERT_NE(text, nullptr);
    text->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == text; }));
    text->setSelectedRange(platform::Range(3, 0));
    const auto checked = [this](const char* outlet, const QString& title) {
        // The toggle command itself has not come yet (its item shows disabled); the check mark has.
        for (const QString& shown : open(outlet)) {
            if (shown.startsWith(title + QStringLiteral(" [x]")))
                return true;
        }
        return false;
    };
    EXPECT_FALSE(checked("fontMenu", QStringLiteral("Underline")));
    EXPECT_FALSE(checked("paragraphMenu", QStringLiteral("Keep With Next")));

    platform::Attributes typing = text->typingAttributes();
    typing.insert(platform::UnderlineStyleAttributeName, 1);
    text->setTypingAttributes(typing);
    text->textStorage()->addAttribute(JXKeepWithNextAttributeName, 1, platform::Range(0, text->string().size()));
    EXPECT_TRUE(checked("fontMenu", QStringLiteral("Underline")));
    EXPECT_TRUE(checked("paragraphMenu", QStringLiteral("Keep With Next")));
}
