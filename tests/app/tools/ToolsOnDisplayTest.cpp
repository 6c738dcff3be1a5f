/*
 * Runs the scratch pad, the name generator, the label chooser and the quotations panel in turn on
 * a real display and saves a picture of each for a person to look at. The single test first points
 * shared user defaults at a temporary folder and replaces the alert presenter, and puts both back
 * at the end. Between those steps each tool is shown, checked through its widgets, grabbed and
 * closed or hidden before the next one opens.
 */
#include "app/commands/PLMViewCommandIds.h"
#include "app/tools/PLMLabelAndStatusChooserItem.h"
#include "app/tools/PLMNameGenerator.h"
#include "app/tools/PLMNameGeneratorWindowController.h"
#include "app/tools/PLMQuotesPanelController.h"
#include "app/tools/PLMScratchPadController.h"
#include "framework/foundation/JXRandom.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"
#include "support/DisplayRun.h"
#include "support/EventLoopWaiting.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace toolsondisplaytest {

// Answers the chooser with fixed data, so that the label test needs no project. Only the label
// methods return content; the status and icon lists are empty and actions are ignored.
class Services : public PLMChooserWindowPort {
public:
    QVariantList labelList() const override
    {
        QVariantList list;
        const char* names[]
            = {"No Label", "Concept", "Chapter", "Scene", "Idea", "Research", "Character", "Location", "Theme"};
        // Tags run one behind the index: "No Label" gets -1, "Concept" 0 and "Idea" 3.
        for (int i = 0; i < 9; ++i)
            list.append(QVariantMap {{QStringLiteral("PLMLabelName"), QString::fromLatin1(names[i])},
                {QStringLiteral("PLMLabelTag"), i - 1}});
        return list;
    }
    QVariantList statusList() const override { return {}; }
    QIcon iconForLabelTag(qint64 tag) const override
    {
        QPixmap chip(16, 16);
        // A negative tag gets an empty chip. Hues step by 50 degrees, so tag 3 gives 150, and the
        // modulo would wrap tag 8 from 400 to 40.
        chip.fill(tag < 0 ? Qt::transparent : QColor::fromHsv(int(tag) * 50 % 360, 160, 220));
        return QIcon(chip);
    }
    // The 3 is the current label's tag, "Idea" in the list above; the button check in the test
    // relies on it.
    Selection selection() const override { return {false, false, 3, 0}; }
    void sendAction(const platform::CommandId&, QObject*) override { }
    QVariantList iconList() const override { return {}; }
    QStringList recentIconIdentifiers() const override { return {}; }
    QStringList unicodeIconNames() const override { return {}; }
    bool isUnicodeIconName(const QString&) const override { return false; }
    QIcon iconForIdentifier(const QString&, const QString&) const override { return {}; }
    void setCustomIconOfSelection(const QString&) override { }
};

TEST(ToolsOnDisplay, ScratchPadNameGeneratorAndLabelChooser)
{
    REQUIRE_DISPLAY_RUN();
    QTemporaryDir folder;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Both defaults must be in place before the controller is built. The notes go into the
    // temporary folder, which QTemporaryDir deletes when the test ends.
    defaults.setObject(QStringLiteral("PLMScratchPadNotesFolderPath"), folder.filePath(QStringLiteral("Notes")));
    defaults.setObject(QStringLiteral("PLMScratchPadDefaultTextFormat"), 2);
    const auto previous
        = platform::Alert::setPresenter([](const platform::Alert&) { return platform::Alert::Response {}; });

    PLMScratchPadController scratchPad;
    ASSERT_TRUE(scratchPad.showWindow());
    platform::TextView& view = scratchPad.textView();
    view.textStorage()->replaceCharacters(
        platform::Range(0, 0), QStringLiteral("Ideas for chapter three:\n- the storm\n- the letter"));
    scratchPad.textDidChange(view);
    scratchPad.addNewScratchPadNoteAndEditFilename(false);
    // The new note has pushed the first one to row 1, which the check for "Ideas" below confirms.
    scratchPad.selectRows({1});
    // Next View moves the focus between the editor and the list.
    ASSERT_TRUE(testtools::waitFor([&] { return scratchPad.window()->isActiveWindow(); }, 3000));
    // Starting from the editor makes the two commands a round trip: to the list, then back.
    scratchPad.textView().setFocus();
    scratchPad.runCommand(plmcommand::navigateToNextView, nullptr);
    EXPECT_TRUE(scratchPad.listView().hasFocus());
    scratchPad.runCommand(plmcommand::navigateToNextView, nullptr);
    EXPECT_TRUE(scratchPad.textView().hasFocus());
    EXPECT_TRUE(scratchPad.textView().string().startsWith(QStringLiteral("Ideas")));
    QTest::qWait(300);
    ASSERT_TRUE(scratchPad.window()->grab().save(testtools::screenshotPath(QStringLiteral("scratchpad.png"))));
    scratchPad.closeWindow();

    // The fixed seed makes the random sequence repeatable from run to run.
    JXSeedRandomNumbers(3);
    PLMNameGeneratorWindowController generator;
    generator.showWindow();
    generator.generateNames();
    EXPECT_FALSE(generator.resultsView().toPlainText().isEmpty());
    QTest::qWait(300);
    ASSERT_TRUE(generator.window()->grab().save(testtools::screenshotPath(QStringLiteral("name-generator.png"))));
    generator.window()->hide();

    PLMLabelAndStatusChooserItem item(
        PLMToolbarChangeLabelItemIdentifier, PLMLabelAndStatusChooserItem::Kind::Label, std::make_shared<Services>());
    // Opening the item builds the row and centres the current label's button.
    item.button()->menu()->popup(QPoint(100, 100));
    ASSERT_TRUE(testtools::waitFor([&] { return item.rowView()->isVisible(); }, 3000));
    QTest::qWait(300);
    // A value above 0 shows that the row is wider than its view and was scrolled towards the
    // current button.
    EXPECT_GT(item.rowView()->horizontalScrollBar()->value(), 0);
    // Exactly the button tagged 3 may be checked, so a second checked button fails as well.
    for (QPushButton* button : item.rowButtons())
        EXPECT_EQ(button->isChecked(), button->property("tag").toLongLong() == 3);
    ASSERT_TRUE(item.button()->menu()->grab().save(testtools::screenshotPath(QStringLiteral("label-chooser.png"))));
    item.button()->menu()->hide();

    // The quotations panel with the shadow it draws around its picture.
    PLMQuotesPanelController quotes;
    quotes.showWindow();
    ASSERT_TRUE(testtools::waitFor([&] { return quotes.panel().isVisible(); }, 3000));
    QTest::qWait(300);
    ASSERT_TRUE(quotes.panel().grab().save(testtools::screenshotPath(QStringLiteral("quotations.png"))));
    quotes.panel().hide();

    // The presenter and the defaults outlive this test, so they are put back for whatever runs
    // next in the process.
    platform::Alert::setPresenter(previous);
    for (const char* key : {"PLMScratchPadNotesFolderPath", "PLMScratchPadDefaultTextFormat"})
        defaults.removeObject(QString::fromLatin1(key));
}

} // namespace toolsondisplaytest
