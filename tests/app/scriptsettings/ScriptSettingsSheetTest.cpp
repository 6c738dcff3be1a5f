// The script settings sheet, offscreen: references that follow added, deleted and dragged elements, what OK
// writes and offers, loading and saving format files, FDX element settings and the current text's settings.

#include "FakeScriptSettingsProject.h"

#include "app/script/JXScriptElementKeys.h"
#include "app/script/PLMScriptElementForms.h"
#include "app/script/PLMScriptSettingsKeys.h"
#include "app/scriptsettings/PLMScriptSettingsSheetController.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/TableView.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include "support/FinalDraftFiles.h"
#include "support/TemporaryFolder.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QVariantMap element(const QString& title, qint64 nextOnReturn = -1)
{
    QVariantMap e = PLMScriptSettingsSheetController::defaultElement();
    e.insert(JXScriptElementTitleKey, title);
    e.insert(JXScriptElementNextElementOnReturnKey, nextOnReturn);
    return e;
}

// Drops the rows the table would drag from itself above the row, as the user's drag does.
bool dragRows(JXDNDArrayController& controller, platform::TableView& table, const platform::IndexSet& rows,
    int dropBefore, QObject* source = nullptr)
{
    QMimeData data;
    if (!controller.writeRows(table, rows, data))
        return false;
    platform::DraggingInfo info;
    info.data = &data;
    info.source = source ? source : &table;
    if (controller.validateDrop(table, info, dropBefore, platform::TableViewDropOperation::Above)
        != platform::DragOperation::Move)
        return false;
    return controller.acceptDrop(table, info, dropBefore, platform::TableViewDropOperation::Above);
}

QList<qint64> returnTargets(const PLMScriptSettingsSheetController& sheet)
{
    QList<qint64> targets;
    for (const QVariantMap& e : sheet.scriptElements())
        targets.append(e.value(JXScriptElementNextElementOnReturnKey).toLongLong());
    return targets;
}

using testtools::fdx;

} // namespace

class ScriptSettingsSheet : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        project = std::make_unique<FakeScriptSettingsProject>(pathFor(QStringLiteral("work")));
        sheet = std::make_unique<PLMScriptSettingsSheetController>(*project);
        previousPresenter = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts.append(alert.messageText);
            return platform::Alert::Response {answer, false};
        });
        sheet->resetToSaved();
    }
    void TearDown() override
    {
        platform::Alert::setPresenter(previousPresenter);
        sheet.reset();
        TemporaryFolderTest::TearDown();
    }
    QByteArray formatFile() const
    {
        QFile file(project->customScriptSettingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Elements 0 to 3, element 0 going to 2 on Return.
    void fourElements()
    {
        sheet->setScriptElements({element(QStringLiteral("A"), 2), element(QStringLiteral("B"), 1),
            element(QStringLiteral("C"), 3), element(QStringLiteral("D"), 0)});
    }

    std::unique_ptr<FakeScriptSettingsProject> project;
    std::unique_ptr<PLMScriptSettingsSheetController> sheet;
    platform::Alert::Presenter previousPresenter;
    QStringList alerts;
    qint64 answer = platform::AlertFirstButtonReturn;
};

TEST_F(ScriptSettingsSheet, ReferencesFollowAddedDeletedAndDraggedElements)
{
    // Adding after element 1 (new tag 2) moves the reference to 2 on to 3; "no target" stays.
    fourElements();
    sheet->selectElement(1);
    sheet->addNewElement();
    EXPECT_EQ(sheet->selectedElementIndex(), 2);
    EXPECT_EQ(sheet->scriptElements().at(2).value(JXScriptElementTitleKey), QStringLiteral("New Element"));
    EXPECT_EQ(returnTargets(*sheet), (QList<qint64> {3, 1, 0, 4, 0}));
    // Added with nothing selected: at the end.
    sheet->selectElement(-1);
    sheet->addNewElement();
    EXPECT_EQ(sheet->selectedElementIndex(), 5);

    // Deleting element 1 turns the reference to 2 into 1; deleting element 2 leaves it at 2.
    fourElements();
    sheet->selectElement(1);
    sheet->deleteSelectedElement();
    EXPECT_EQ(returnTargets(*sheet), (QList<qint64> {1, 2, 0}));
    EXPECT_EQ(sheet->selectedElementIndex(), 1);
    fourElements();
    sheet->selectElement(2);
    sheet->deleteSelectedElement();
    EXPECT_EQ(returnTargets(*sheet), (QList<qint64> {2, 1, 0}));
    // The last row deleted: the row before it is selected; nothing selected beeps and changes nothing.
    sheet->selectElement(2);
    sheet->deleteSelectedElement();
    EXPECT_EQ(sheet->selectedElementIndex(), 1);
    sheet->selectElement(-1);
    sheet->deleteSelectedElement();
    EXPECT_EQ(sheet->scriptElements().size(), 2);

    // Dragging (through the table's drop) element 0 to position 2, and element 3 to position 1.
    const auto drag = [&](const platform::IndexSet& rows, int dropBefore) {
        dragRows(sheet->elementsController(), *sheet->tableView(), rows, dropBefore);
    };
    sheet->setScriptElements({element(QStringLiteral("A"), 0), element(QStringLiteral("B"), 1),
        element(QStringLiteral("C"), 2), element(QStringLiteral("D"), -1)});
    drag({0}, 3);
    EXPECT_EQ(sheet->scriptElements().at(2).value(JXScriptElementTitleKey), QStringLiteral("A"));
    EXPECT_EQ(returnTargets(*sheet), (QList<qint64> {0, 1, 2, -1})); // B->B, C->C, A->A: same elements
    sheet->setScriptElements({element(QStringLiteral("A"), 0), element(QStringLiteral("B"), 1),
        element(QStringLiteral("C"), 2), element(QStringLiteral("D"), 3)});
    drag({3}, 1);
    EXPECT_EQ(sheet->scriptElements().at(1).value(JXScriptElementTitleKey), QStringLiteral("D"));
    // A->A (0), D->D (now 1), B->B (now 2), C->C (now 3).
    EXPECT_EQ(returnTargets(*sheet), (QList<qint64> {0, 1, 2, 3}));
    // The bare rule: references 0, 1, 2 become 2, 0, 1 when element 0 goes to 2.
    QList<QVariantMap> rows {element(QStringLiteral("x"), 0), element(QStringLiteral("y"), 1),
        element(QStringLiteral("z"), 2), element(QStringLiteral("w"), 3)};
    sheet->setScriptElements(rows);
    sheet->elementsWereDragged({0}, 2);
    EXPECT_EQ(returnTargets(*sheet), (QList<qint64> {2, 0, 1, 3}));
    sheet->setScriptElements(rows);
    sheet->elementsWereDragged({3}, 1);
    EXPECT_EQ(returnTargets(*sheet), (QList<qint64> {0, 2, 3, 1}));
}

// The tables' own drags: several rows at once keep every reference, a drag from another table is no
// reordering, completions dragged are stored in their element's order, and titles typed in place are kept.
TEST_F(ScriptSettingsSheet, TableDragsAndInPlaceEditing)
{
    // A to B, B to C, C to D, D to A; A and B dragged below D give C, D, A, B.
    sheet->setScriptElements({element(QStringLiteral("A"), 1), element(QStringLiteral("B"), 2),
        element(QStringLiteral("C"), 3), element(QStringLiteral("D"), 0)});
    ASSERT_TRUE(dragRows(sheet->elementsController(), *sheet->tableView(), {0, 1}, 4));
    QStringList titles;
    for (const QVariantMap& e : sheet->scriptElements())
        titles.append(e.value(JXScriptElementTitleKey).toString());
    EXPECT_EQ(titles, (QStringList {"C", "D", "A", "B"}));
    EXPECT_EQ(returnTargets(*sheet), (QList<qint64> {1, 2, 3, 0}));
    EXPECT_EQ(sheet->tableView()->selectedRowIndexes(), (platform::IndexSet {2, 3}));
    EXPECT_EQ(sheet->selectedElementValue(JXScriptElementTitleKey), QStringLiteral("A"));
    // Rows named by a drag from the completions table are not this table's rows: refused, nothing moves.
    EXPECT_FALSE(dragRows(sheet->elementsController(), *sheet->tableView(), {0}, 3, sheet->autoCompleteTableView()));
    EXPECT_EQ(returnTargets(*sheet), (QList<qint64> {1, 2, 3, 0}));
    // Forged rows out of range are refused too.
    QMimeData forged;
    forged.setData(sheet->elementsController().internalDragType(), "2,9");
    platform::DraggingInfo info;
    info.data = &forged;
    info.source = sheet->tableView();
    EXPECT_FALSE(
        sheet->elementsController().acceptDrop(*sheet->tableView(), info, 0, platform::TableViewDropOperation::Above));

    // Completions of the selected element, reordered by a drag: the element keeps the new order, and the
    // element references stay as they were.
    sheet->selectElement(0);
    const auto completion = [](const char* title) { return QVariantMap {{JXScriptCompletionTitleKey, title}}; };
    sheet->setSelectedElementValue(
        JXScriptElementAutoCompleteListKey, QVariantList {completion("DAY"), completion("NIGHT"), completion("LATER")});
    sheet->selectElement(1);
    sheet->selectElement(0);
    ASSERT_EQ(sheet->autoCompleteController().arrangedObjects().size(), 3);
    ASSERT_TRUE(dragRows(sheet->autoCompleteController(), *sheet->autoCompleteTableView(), {2}, 0));
    QStringList stored;
    for (const QVariant& entry : sheet->selectedElementValue(JXScriptElementAutoCompleteListKey).toList())
        stored.append(entry.toMap().value(JXScriptCompletionTitleKey).toString());
    EXPECT_EQ(stored, (QStringList {"LATER", "DAY", "NIGHT"}));
    EXPECT_EQ(returnTargets(*sheet), (QList<qint64> {1, 2, 3, 0}));

    // A title typed into the table's cell goes into the element; a completion's too.
    platform::TableView& table = *sheet->tableView();
    sheet->elementsController().setObjectValue(table, QStringLiteral("Shot"), table.tableColumnAt(0), 1);
    EXPECT_EQ(sheet->scriptElements().at(1).value(JXScriptElementTitleKey), QStringLiteral("Shot"));
    EXPECT_EQ(table.model()->index(1, 0).data(), QStringLiteral("Shot"));
    platform::TableView& completions = *sheet->autoCompleteTableView();
    sheet->autoCompleteController().setObjectValue(
        completions, QStringLiteral("DUSK"), completions.tableColumnAt(0), 0);
    EXPECT_EQ(sheet->selectedElementValue(JXScriptElementAutoCompleteListKey)
                  .toList()
                  .first()
                  .toMap()
                  .value(JXScriptCompletionTitleKey),
        QStringLiteral("DUSK"));

    // Typing into an element's field stores each key without refreshing the field under the caret.
    QLineEdit* prefix = nullptr;
    for (QLabel* label : sheet->window()->findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("Prefix:"))
            prefix = qobject_cast<QLineEdit*>(label->buddy());
    }
    ASSERT_TRUE(prefix);
    sheet->selectElement(0);
    prefix->setText(QStringLiteral("AB"));
    prefix->setCursorPosition(1);
    QTest::keyClicks(prefix, QStringLiteral("XY"));
    EXPECT_EQ(prefix->text(), QStringLiteral("AXYB"));
    EXPECT_EQ(sheet->scriptElements().at(0).value(JXScriptElementCompilePrefixKey), QStringLiteral("AXYB"));
}

TEST_F(ScriptSettingsSheet, OkWritesWhatChangedAndOffersTheConversionOnlyForFormatting)
{
    int posted = 0;
    // With no change nothing is written.
    sheet->closePanel(true);
    EXPECT_FALSE(QFileInfo::exists(project->customScriptSettingsPath()));
    EXPECT_EQ(project->changes, 0);

    // A new title only: written and announced, no conversion offered.
    sheet->resetToSaved();
    sheet->setFormatTitle(QStringLiteral("My Screenplay"));
    sheet->closePanel(true);
    EXPECT_TRUE(formatFile().contains("<Name>My Screenplay</Name>"));
    EXPECT_EQ(project->changes, 1);
    EXPECT_TRUE(project->offeredConversions.isEmpty());

    // A renamed element: the conversion is offered from a private copy of the previous file, which goes
    // once the sheet has read it.
    const QByteArray before = formatFile();
    sheet->resetToSaved();
    EXPECT_EQ(sheet->formatTitle(), QStringLiteral("My Screenplay"));
    sheet->selectElement(1);
    sheet->setSelectedElementValue(JXScriptElementTitleKey, QStringLiteral("Description"));
    sheet->closePanel(true);
    EXPECT_EQ(project->changes, 2);
    ASSERT_EQ(project->offeredConversions.size(), 1);
    const QString copy = project->offeredConversions.first();
    EXPECT_EQ(project->offeredFormatTexts.first(), before);
    EXPECT_FALSE(QFileInfo(copy).fileName().startsWith(QStringLiteral("oldScriptSettings.xml")));
    EXPECT_EQ(project->offeredFormatPermissions.first() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
        QFileDevice::Permissions());
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(formatFile().contains("<Title>Description</Title>"));

    // The first OK of a project without a format file offers the conversion from the built-in screenplay.
    QFile::remove(project->customScriptSettingsPath());
    sheet->resetToSaved();
    sheet->selectElement(0);
    sheet->setSelectedElementValue(PLMScriptSettingsUnderlineStyleKey, qint64(1));
    sheet->closePanel(true);
    ASSERT_EQ(project->offeredConversions.size(), 2);
    EXPECT_EQ(project->offeredConversions.last(), PLMScriptFormatScreenplayDefaultToken);
    // Adding an element at the end alone is no formatting change.
    sheet->resetToSaved();
    sheet->selectElement(-1);
    sheet->addNewElement();
    sheet->closePanel(true);
    EXPECT_EQ(project->offeredConversions.size(), 2);
    EXPECT_EQ(project->changes, 4);
    // Cancel applies nothing.
    sheet->resetToSaved();
    sheet->setFormatTitle(QStringLiteral("Never"));
    sheet->closePanel(false);
    EXPECT_FALSE(formatFile().contains("Never"));
    Q_UNUSED(posted);
}

TEST_F(ScriptSettingsSheet, FormatFilesLoadSaveAndTheUsersFolder)
{
    // Not a script format: the alert, an empty list titled "Screenplay".
    const QString junk = pathFor(QStringLiteral("junk.xml"));
    ASSERT_TRUE(platform::writeDataToFileAtomically("<html/>", junk));
    sheet->loadSettingsFromPath(junk);
    EXPECT_EQ(alerts, QStringList {QStringLiteral("Invalid script template file.")});
    EXPECT_TRUE(sheet->scriptElements().isEmpty());
    EXPECT_EQ(sheet->formatTitle(), QStringLiteral("Screenplay"));

    // Saved and loaded again: the same settings.
    sheet->resetDefaults();
    sheet->setFormatTitle(QStringLiteral("Stage"));
    sheet->setUnitsTag(1);
    EXPECT_EQ(sheet->unitLabelText(), QStringLiteral("cm"));
    const PLMScriptSettings saved = sheet->scriptSettings();
    const QString file = pathFor(QStringLiteral("Stage.xml"));
    ASSERT_TRUE(sheet->saveSettingsToPath(file));
    sheet->resetToSaved();
    sheet->loadSettingsFromPath(file);
    EXPECT_EQ(sheet->formatTitle(), QStringLiteral("Stage"));
    EXPECT_EQ(sheet->unitsTag(), 1);
    EXPECT_EQ(sheet->scriptElements().size(), saved.elements.size());

    // Into the user's folder: a name cannot leave it; the notice is posted; an existing file is asked about.
    int notices = 0;
    const quint64 observer = platform::NotificationCenter::defaultCenter().addObserver(this,
        PLMScriptSettingsSheetControllerDidUpdateAvailableScriptFormatsNotification, nullptr,
        [&](const platform::Notification&) { ++notices; });
    EXPECT_EQ(PLMScriptSettingsSheetController::safeFormatFileName(QStringLiteral("../x")), QStringLiteral("x"));
    EXPECT_EQ(PLMScriptSettingsSheetController::safeFormatFileName(QStringLiteral("..\\..\\y")), QStringLiteral("y"));
    EXPECT_TRUE(sheet->saveSettingsToApplicationSupportWithName(QStringLiteral("../x")));
    const QString folder = project->userScriptFormatsFolder(false);
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("x.xml"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("../x.xml"))));
    EXPECT_EQ(notices, 1);
    alerts.clear();
    answer = platform::AlertSecondButtonReturn; // "No": the old file stays
    EXPECT_FALSE(sheet->saveSettingsToApplicationSupportWithName(QStringLiteral("x")));
    EXPECT_EQ(alerts, QStringList {QStringLiteral("File Already Exists.")});
    EXPECT_EQ(notices, 1);
    // Only dots: no name at all.
    EXPECT_FALSE(sheet->saveSettingsToApplicationSupportWithName(QStringLiteral("..")));
    EXPECT_EQ(alerts.last(), QStringLiteral("No template name specified."));
    // The menu of formats lists it.
    bool listed = false;
    for (const PLMScriptFormatFile::MenuEntry& entry : PLMScriptFormatFile::scriptFormatsMenuEntries(folder, {}))
        listed = listed || entry.representedObject == u"x.xml";
    EXPECT_TRUE(listed);
    platform::NotificationCenter::defaultCenter().removeObserver(observer);
}

TEST_F(ScriptSettingsSheet, ElementSettingsFromAnFDXFile)
{
    const QString path = pathFor(QStringLiteral("Pilot.fdx"));
    ASSERT_TRUE(platform::writeDataToFileAtomically(
        fdx(QStringLiteral("<ElementSettings Type=\"General\"><FontSpec Size=\"12\"/><ParagraphSpec/>"
                           "<Behavior ReturnKey=\"General\"/></ElementSettings>"
                           "<ElementSettings Type=\"Scene Heading\"><FontSpec Style=\"Bold+AllCaps\" Size=\"12\"/>"
                           "<ParagraphSpec Alignment=\"Left\" LeftIndent=\"1.50\" RightIndent=\"7.50\" "
                           "SpaceBefore=\"24\"/><Behavior ReturnKey=\"Action\" Shortcut=\"1\"/></ElementSettings>"
                           "<ElementSettings Type=\"Action\"><FontSpec Size=\"12\"/><ParagraphSpec LeftIndent=\"1.50\" "
                           "RightIndent=\"7.50\" SpaceBefore=\"12\"/><Behavior ReturnKey=\"Action\"/>"
                           "</ElementSettings>")),
        path));
    sheet->loadSettingsFromFDXPath(path);
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(sheet->formatTitle(), QStringLiteral("Pilot"));
    EXPECT_EQ(sheet->unitsTag(), 0);
    const QList<QVariantMap>& elements = sheet->scriptElements();
    ASSERT_GE(elements.size(), 2);
    EXPECT_EQ(elements[0].value(JXScriptElementTitleKey), QStringLiteral("Scene Heading"));
    EXPECT_EQ(elements[0].value(JXScriptElementNextElementOnReturnKey).toLongLong(), 1);
    EXPECT_EQ(elements[0].value(JXScriptElementKeyEquivalentKey), QStringLiteral("1"));
    EXPECT_TRUE(elements[0].value(JXScriptElementAllCapsKey).toBool());
    EXPECT_TRUE(elements[0].value(JXScriptElementBoldFontKey).toBool());
    EXPECT_EQ(elements[0].value(JXScriptElementSpacingBeforeKey).toLongLong(), 2);
    EXPECT_NEAR(elements[0].value(JXScriptElementHeadIndentInInchesKey).toDouble(), 0.5, 1e-6);
    EXPECT_EQ(elements[1].value(JXScriptElementTitleKey), QStringLiteral("Action"));
    EXPECT_EQ(elements[1].value(JXScriptElementNextElementOnReturnKey).toLongLong(), 1);
    for (const QVariantMap& e : elements)
        EXPECT_NE(e.value(JXScriptElementTitleKey), QStringLiteral("General"));

    // Only "General", or no FDX at all: the alert and an empty list.
    const QString junk = pathFor(QStringLiteral("junk.fdx"));
    ASSERT_TRUE(platform::writeDataToFileAtomically("not xml", junk));
    sheet->loadSettingsFromFDXPath(junk);
    EXPECT_EQ(alerts, QStringList {QStringLiteral("Could not load script elements.")});
    EXPECT_TRUE(sheet->scriptElements().isEmpty());

    EXPECT_EQ(PLMScriptSettingsSheetController::indexOfElementWithName_inFDXElements(QStringLiteral("x"), {}), -1);
}

TEST_F(ScriptSettingsSheet, SettingsFromTheCurrentText)
{
    struct Case {
        const char* name;
        double multiple;
        double spacingBefore;
        platform::TextAlignment alignment;
        qint64 spacing;
        qint64 linesBefore;
        qint64 alignmentTag;
    };
    const Case cases[] = {
        {"1.2 lines", 1.2, 0, platform::TextAlignment::Center, 10, 0, 2},
        {"36 points before", 1.5, 36, platform::TextAlignment::Right, 15, 3, 1},
        {"60 points before (the limit)", 2.0, 60, platform::TextAlignment::Left, 20, 3, 0},
        {"natural gives left", 1.0, 18, platform::TextAlignment::Natural, 10, 2, 0},
    };
    sheet->resetDefaults();
    sheet->setUnitsTag(0);
    sheet->selectElement(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ParagraphStyle style;
        style.setLineHeightMultiple(c.multiple);
        style.setParagraphSpacingBefore(c.spacingBefore);
        style.setAlignment(c.alignment);
        style.setHeadIndent(72);
        style.setTailIndent(144);
        QFont font = JXScreenplayTextHelper::defaultFont();
        font.setPointSizeF(12);
        platform::Attributes attributes;
        attributes.insert(platform::FontAttributeName, QVariant::fromValue(font));
        attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
        attributes.insert(platform::UnderlineStyleAttributeName, 9 | 0x8000);
        attributes.insert(JXKeepWithNextAttributeName, 1);
        sheet->takeSettingsFromTypingAttributes(attributes);
        EXPECT_EQ(sheet->selectedElementValue(PLMScriptSettingsSpacingKey).toLongLong(), c.spacing);
        EXPECT_EQ(sheet->selectedElementValue(JXScriptElementSpacingBeforeKey).toLongLong(), c.linesBefore);
        EXPECT_EQ(sheet->selectedElementValue(JXScriptElementAlignmentKey).toLongLong(), c.alignmentTag);
        EXPECT_DOUBLE_EQ(sheet->selectedElementValue(JXScriptElementHeadIndentInInchesKey).toDouble(), 1.0);
        EXPECT_DOUBLE_EQ(sheet->selectedElementValue(JXScriptElementTailIndentInInchesKey).toDouble(), 2.0);
        EXPECT_EQ(sheet->selectedElementValue(PLMScriptSettingsUnderlineStyleKey).toLongLong(), 2);
        EXPECT_TRUE(sheet->selectedElementValue(PLMScriptSettingsUnderlineByWordKey).toBool());
        EXPECT_TRUE(sheet->selectedElementValue(JXScriptElementKeepWithNextKey).toBool());
        EXPECT_EQ(sheet->selectedElementValue(JXScriptElementTextColorKey).value<QColor>(), QColor(0, 0, 0));
    }
    // No text view: nothing is taken (the command beeps).
    const QVariantMap before = sheet->scriptElements().at(1);
    sheet->useCurrentFontAndParagraphAttributes();
    EXPECT_EQ(sheet->scriptElements().at(1), before);
}
