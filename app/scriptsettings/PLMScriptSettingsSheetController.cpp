/*
 * Runs the script settings window: it edits a working copy of the project's script format and
 * writes that copy back when the window is closed with OK. The elements live as variant maps in
 * one array controller and the selected element's completions in a second one, whose changes are
 * stored back into that element. An element is known by its tag, which is its row, so each
 * insertion, deletion or drag also has to go through changeElementReferences. Title and units are
 * held by their controls, which is why many methods call window() before using them. Loading from
 * a template, an FDX file, the defaults or the project replaces the working copy; closePanel
 * compares it with the project's settings to decide what to write and whether existing text needs
 * the conversion sheet.
 */
#include "app/scriptsettings/PLMScriptSettingsSheetController.h"

#include "app/script/JXFDXConverter.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/PLMScriptElementForms.h"
#include "app/script/PLMScriptFormatFile.h"
#include "app/script/PLMScriptSettingsKeys.h"
#include "app/scriptsettings/PLMScriptElementReferences.h"
#include "framework/foundation/JXLengthUnits.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/tables/JXDNDArrayControllerNotifications.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/appkit/SavePanel.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextView.h"

#include <QCheckBox>
#include <QColor>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Each table gets its own type, so a dragged element row and a dragged completion row can be told
// apart.
const QString ElementPasteboardType = QStringLiteral("com.quorvane.plumener.pasteboard.script-element");
const QString CompletionPasteboardType = QStringLiteral("com.quorvane.plumener.pasteboard-script-auto-complete");

const QString* const NextElementKeys[] = {&JXScriptElementNextElementOnReturnKey,
    &JXScriptElementNextElementOnEmptyLineTabKey, &JXScriptElementNextElementOnTabAfterTypingKey};

// The sheet's unit tags as the framework's length units.
int lengthUnitForTag(qint64 tag)
{
    // Tag 0 is inches and 1 centimetres; whatever else arrives counts as points, the same split
    // unitLabelText makes.
    return tag == 0 ? JXInchesUnit : tag == 1 ? JXCentimetersUnit : JXPointsUnit;
}

// Both texts are untranslated keys that are looked up here, so callers pass the plain string and
// not an already localized one.
void alert(const char* title, const char* message)
{
    JXRunAlertPanel(platform::localized(title), platform::localized(message), platform::localized("OK"), QString(),
        QString(), QString());
}

void alertWriteFailed()
{
    alert("Error saving script template file.", "There was a problem writing the script template file to disk.");
}

// Turns a paragraph distance in points into a whole number of lines of the given font size,
// limited to 0 to 3. With a 12 point font, 12 gives 1, 18 gives 2 because std::round takes halves
// away from zero, and 60 gives 5, which is cut to 3.
qint64 nearestLines(double spacingBefore, double fontSize)
{
    // QFont reports a point size of -1 when its size was set in pixels; this keeps such a font, or
    // a size of zero, out of the division.
    if (fontSize <= 0)
        return 0;
    return std::clamp(qint64(std::round(spacingBefore / fontSize)), qint64(0), qint64(3));
}

} // namespace

// Only the controllers and observers are set up here. Table, text field and pop-up may still be
// null afterwards, so methods that can run before the window exists test for them.
PLMScriptSettingsSheetController::PLMScriptSettingsSheetController(PLMScriptSettingsProjectPort& project)
    : m_project(project)
    , m_elementsController(new JXDNDArrayController(this))
    , m_autoCompleteController(new JXDNDArrayController(this))
{
    m_elementsController->setInternalDragType(ElementPasteboardType);
    m_autoCompleteController->setInternalDragType(CompletionPasteboardType);
    // The observer is tied to m_elementsController, so drags in the completions table never reach
    // elementsWereDragged. Both values come from the notification: the rows before the drag and
    // the first row of the block after it.
    m_dragObserver = platform::NotificationCenter::defaultCenter().addObserver(this,
        JXDNDArrayControllerDragDidEndNotification, m_elementsController,
        [this](const platform::Notification& notification) {
            const auto moved = notification.userInfo.value(QStringLiteral("OldIndexes")).value<platform::IndexSet>();
            elementsWereDragged(
                moved.toList(), notification.userInfo.value(QStringLiteral("NewFirstIndex")).toLongLong());
        });
    // The completions edited in their table go back into the selected element.
    const auto storeCompletions = [this] {
        // Changes signalled while m_refreshing is set are not edits by the user and must not be
        // written into the selected element.
        if (m_refreshing)
            return;
        QVariantList list;
        for (const QVariant& entry : m_autoCompleteController->arrangedObjects())
            list.append(entry.toMap());
        // The whole list is stored anew for each kind of change, so adding, removing, reordering
        // and editing need no separate handling. The key is not the title, so setElementValue
        // makes this change quietly and the completions table is not refilled in the middle of an
        // edit.
        setSelectedElementValue(JXScriptElementAutoCompleteListKey, list);
    };
    connect(m_autoCompleteController, &QAbstractItemModel::dataChanged, this, storeCompletions);
    connect(m_autoCompleteController, &QAbstractItemModel::rowsInserted, this, storeCompletions);
    connect(m_autoCompleteController, &QAbstractItemModel::rowsRemoved, this, storeCompletions);
    connect(m_autoCompleteController, &QAbstractItemModel::rowsMoved, this, storeCompletions);
    // Titles shown in the transition pop-ups follow renaming in the table.
    connect(m_elementsController, &QAbstractItemModel::dataChanged, this, [this] {
        // Two flags stop this: m_refreshing while controls are being filled, and
        // m_quietElementChange while setElementValue stores a value other than the title. Without
        // the second, each stored value would refresh the controls that had just supplied it.
        if (!m_refreshing && !m_quietElementChange)
            refreshControls();
    });
    // Registered without a particular sender, so the handler itself checks that the notification
    // concerns this controller's project. A match reloads the saved settings and drops unsaved
    // edits in the window.
    m_changeObserver = platform::NotificationCenter::defaultCenter().addObserver(
        this, PLMScriptSettingsDidChangeNotification, nullptr, [this](const platform::Notification& notification) {
            if (notification.object == m_project.notificationObject())
                resetToSaved();
        });
}

// Both handlers capture this, so they have to be gone before the members they use are destroyed.
PLMScriptSettingsSheetController::~PLMScriptSettingsSheetController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(m_changeObserver);
    platform::NotificationCenter::defaultCenter().removeObserver(m_dragObserver);
}

// --- Class operations ---------------------------------------------------------------------------------------

const QStringList& PLMScriptSettingsSheetController::fontList()
{
    return PLMScriptElementForms::fontList();
}

// The sheet's form differs from the standard one in how some values are held: the font is an index
// into fontList plus a size instead of a QFont, and line spacing is in tenths (10 for single)
// instead of a multiple. Elements in standard form must pass through here before they go to
// setScriptElements.
PLMScriptSettingsSheetController::ElementList
PLMScriptSettingsSheetController::bindingsCompatibleScriptElementsFromStandardElements(const ElementList& elements)
{
    return PLMScriptElementForms::bindingsCompatibleScriptElementsFromStandardElements(elements);
}

PLMScriptSettingsSheetController::ElementList
PLMScriptSettingsSheetController::standardScriptElementsFromBindingsCompatibleElements(const ElementList& elements)
{
    return PLMScriptElementForms::standardScriptElementsFromBindingsCompatibleElements(elements);
}

// Builds an element in the sheet's form, not the standard one. It carries no next-element tags, so
// the shift of references after its insertion has nothing to change in it.
QVariantMap PLMScriptSettingsSheetController::defaultElement()
{
    const QFont font = JXScreenplayTextHelper::defaultFont();
    // A default font that is missing from the list gives a negative index, which std::max turns
    // into 0, the first font, so the unsigned value cannot wrap to a huge number.
    return {
        {JXScriptElementTitleKey, platform::localized("New Element")},
        {PLMScriptSettingsFontNameIndexKey,
            quint64(std::max<qsizetype>(0, PLMScriptElementForms::fontListIndexOfFamily(font.family())))},
        {PLMScriptSettingsFontSizeKey, font.pointSizeF()},
        {JXScriptElementBoldFontKey, false},
        {JXScriptElementUnderlineStyleKey, qint64(0)},
        {PLMScriptSettingsUnderlineStyleKey, qint64(0)},
        {PLMScriptSettingsUnderlineByWordKey, false},
        {JXScriptElementAllCapsKey, false},
        {PLMScriptSettingsStyleDelimiterModeKey, qint64(0)},
        {PLMScriptSettingsStyleDelimiterStringKey, QString()},
        {JXScriptElementParenthesisKey, false},
        {JXScriptElementAlignmentKey, qint64(0)},
        {PLMScriptSettingsSpacingKey, qint64(10)},
        {PLMScriptSettingsFixedLineHeightKey, 0.0},
        {JXScriptElementSpacingBeforeKey, qint64(1)},
        {JXScriptElementFirstLineHeadIndentInInchesKey, 0.0},
        {JXScriptElementHeadIndentInInchesKey, 0.0},
        {JXScriptElementTailIndentInInchesKey, 6.5},
        {JXScriptElementFirstTabInInchesKey, 0.0},
        {JXScriptElementWritingDirectionKey, qint64(0)},
        {JXScriptElementDefaultTabIntervalInInchesKey, 0.0},
        {JXScriptElementMinimumTabNumberKey, qint64(0)},
        {JXScriptElementKeepWithNextKey, false},
        {JXScriptElementCompilePrefixKey, QString()},
        {JXScriptElementCompilePrefixForPrintOnlyKey, false},
        {JXScriptElementCompileNumberingType, qint64(0)},
    };
}

// These keys decide whether closePanel offers to convert existing text. Next-element tags,
// completion lists and compile settings are left out, so changing only those saves the format
// without a conversion. The title is included, so a renamed element does count. A new key that
// affects how text looks belongs here too.
const QStringList& PLMScriptSettingsSheetController::scriptFormattingKeys()
{
    static const QStringList keys {JXScriptElementTitleKey, PLMScriptSettingsFontNameIndexKey,
        PLMScriptSettingsFontSizeKey, JXScriptElementBoldFontKey, JXScriptElementItalicFontKey,
        PLMScriptSettingsUnderlineStyleKey, PLMScriptSettingsUnderlineByWordKey, JXScriptElementUnderlineByWordKey,
        JXScriptElementAllCapsKey, JXScriptElementTextColorKey, PLMScriptSettingsStyleDelimiterModeKey,
        PLMScriptSettingsStyleDelimiterStringKey, JXScriptElementParenthesisKey, JXScriptElementAlignmentKey,
        PLMScriptSettingsSpacingKey, PLMScriptSettingsFixedLineHeightKey, JXScriptElementSpacingBeforeKey,
        JXScriptElementFirstLineHeadIndentInInchesKey, JXScriptElementHeadIndentInInchesKey,
        JXScriptElementTailIndentInInchesKey, JXScriptElementFirstTabInInchesKey, JXScriptElementWritingDirectionKey,
        JXScriptElementDefaultTabIntervalInInchesKey, JXScriptElementMinimumTabNumberKey,
        JXScriptElementKeepWithNextKey};
    return keys;
}

// Compares elements by position, so swapping two differently formatted elements counts as a
// change. Only the tags both lists have are looked at: with 5 and 7 elements, tags 0 to 4 are
// compared and the last two have no influence on the result.
bool PLMScriptSettingsSheetController::scriptFormattingOfSettings_areEqualToFormattingOfSettings(
    const PLMScriptSettings& a, const PLMScriptSettings& b)
{
    const qsizetype count = std::min(a.elements.size(), b.elements.size());
    for (qsizetype tag = 0; tag < count; ++tag) {
        for (const QString& key : scriptFormattingKeys()) {
            const bool inA = a.elements.at(tag).contains(key);
            const bool inB = b.elements.at(tag).contains(key);
            // A key absent on both sides is no difference, but a key present on one side only is,
            // whatever its value.
            if (!inA && !inB)
                continue;
            if (inA != inB || a.elements.at(tag).value(key) != b.elements.at(tag).value(key))
                return false;
        }
    }
    return true;
}

// Returns the tag the named element will have once scriptElementsFromFDXElements has dropped the
// General entry. In the list Scene Heading, General, Action, the name Action is found at 2 and
// gives 1, while Scene Heading comes before General and keeps 0. A name that is not found gives
// -1.
qint64 PLMScriptSettingsSheetController::indexOfElementWithName_inFDXElements(
    const QString& name, const QList<QVariantMap>& descriptions)
{
    bool generalSeen = false;
    for (qsizetype i = 0; i < descriptions.size(); ++i) {
        const QString type = descriptions.at(i).value(FDXElementTypeAttributeName).toString();
        generalSeen = generalSeen || type == u"General";
        if (type == name)
            return generalSeen ? i - 1 : i;
    }
    return -1;
}

// The position in names is used directly as an index into the default screenplay elements, so this
// list has to keep the same order as defaultScreenplayElements. Transition, for example, takes the
// element at 5. The match is exact and case-sensitive, and other names give no value.
std::optional<QVariantMap> PLMScriptSettingsSheetController::defaultScriptElementAttributesForName(const QString& name)
{
    static const QStringList names {QStringLiteral("Scene Heading"), QStringLiteral("Action"),
        QStringLiteral("Character"), QStringLiteral("Parenthetical"), QStringLiteral("Dialogue"),
        QStringLiteral("Transition"), QStringLiteral("Shot")};
    const qsizetype index = names.indexOf(name);
    const JXScreenplayTextHelper::ElementList elements = JXScreenplayTextHelper::defaultScreenplayElements();
    if (index < 0 || index >= elements.size())
        return std::nullopt;
    return elements.at(index);
}

// Builds elements in the standard form, with a whole QFont and lengths in inches, so the result
// still has to be converted before the sheet can show it. The keys for paragraph layout are set
// only if the description holds a paragraph style.
PLMScriptSettingsSheetController::ElementList PLMScriptSettingsSheetController::scriptElementsFromFDXElements(
    const QList<QVariantMap>& descriptions)
{
    ElementList elements;
    for (const QVariantMap& description : descriptions) {
        const QString type = description.value(FDXElementTypeAttributeName).toString();
        // General does not become an element. indexOfElementWithName_inFDXElements allows for the
        // gap this leaves, so the two must change together.
        if (type == u"General")
            continue;
        QVariantMap e;
        e.insert(JXScriptElementTitleKey, type.isEmpty() ? platform::localized("Unnamed element") : type);
        if (description.contains(FDXShortcutKey))
            e.insert(JXScriptElementKeyEquivalentKey, description.value(FDXShortcutKey).toString());
        // The type is checked because a missing or differently typed attribute has to lead to the
        // default font; bold, italic and the spacing further down are then worked out from that
        // same font.
        const QVariant fontValue = description.value(platform::FontAttributeName);
        const QFont font
            = fontValue.typeId() == QMetaType::QFont ? fontValue.value<QFont>() : JXScreenplayTextHelper::defaultFont();
        e.insert(JXScriptElementFontKey, QVariant::fromValue(font));
        const platform::FontTraitMask traits = platform::FontManager::traits(font);
        e.insert(JXScriptElementBoldFontKey, (traits & platform::BoldFontMask) != 0);
        e.insert(JXScriptElementItalicFontKey, (traits & platform::ItalicFontMask) != 0);
        const qint64 underline = description.value(platform::UnderlineStyleAttributeName).toLongLong();
        e.insert(JXScriptElementUnderlineStyleKey, underline);
        // The word-by-word flag is read from bit 0x8000 of the underline value, while the value
        // itself is stored whole under its own key.
        e.insert(JXScriptElementUnderlineByWordKey, (underline & 0x8000) != 0);
        e.insert(JXScriptElementAllCapsKey, description.value(FDXAllCapsAttributeName).toBool());
        e.insert(JXScriptElementStyleDelimiterKey, QString());
        e.insert(JXScriptElementParenthesisKey, type == u"Parenthetical");
        const QVariant styleValue = description.value(platform::ParagraphStyleAttributeName);
        if (styleValue.canConvert<platform::ParagraphStyle>() && styleValue.isValid()) {
            const auto style = styleValue.value<platform::ParagraphStyle>();
            e.insert(JXScriptElementAlignmentKey, qint64(style.alignment()));
            e.insert(JXScriptElementSpacingKey, style.lineHeightMultiple());
            // Spacing is stored as a number of lines of the element's font: 24 points before a 12
            // point paragraph gives 2. A point size of zero or less gives 0 instead of a division.
            e.insert(JXScriptElementSpacingBeforeKey,
                qint64(font.pointSizeF() > 0 ? std::round(style.paragraphSpacingBefore() / font.pointSizeF()) : 0));
            // The style's lengths are in points and the keys hold inches, at 72 points to the
            // inch: an indent of 36 becomes 0.5.
            e.insert(JXScriptElementFirstLineHeadIndentInInchesKey, style.firstLineHeadIndent() / 72.0);
            e.insert(JXScriptElementHeadIndentInInchesKey, style.headIndent() / 72.0);
            e.insert(JXScriptElementTailIndentInInchesKey, style.tailIndent() / 72.0);
            e.insert(JXScriptElementFirstTabInInchesKey, 0.0);
            e.insert(JXScriptElementWritingDirectionKey, qint64(style.baseWritingDirection()));
            // Both line height limits are set to the font size, so the spacing multiple above
            // applies to a line exactly as high as the font.
            e.insert(JXScriptElementMinimumLineHeightKey, font.pointSizeF());
            e.insert(JXScriptElementMaximumLineHeightKey, font.pointSizeF());
        }
        if (type == u"Character")
            e.insert(JXScriptElementKeepWithNextKey, true);
        e.insert(JXScriptElementAllowTabsKey, false);
        // The file names the following element, whereas the sheet needs its tag. The full list of
        // descriptions is passed because the name may belong to an element further down that has
        // not been converted yet.
        const qint64 next
            = indexOfElementWithName_inFDXElements(description.value(FDXReturnKeyKey).toString(), descriptions);
        // With no match the key is left out altogether, so -1 is never stored as a tag.
        if (next >= 0)
            e.insert(JXScriptElementNextElementOnReturnKey, next);
        if (const std::optional<QVariantMap> builtIn = defaultScriptElementAttributesForName(type)) {
            e.insert(JXScriptElementEmptyLineTabShouldInsertStringKey, false);
            e.insert(JXScriptElementStringToInsertOnEmptyLineTabKey, QString());
            for (const QString* key : {&JXScriptElementNextElementOnEmptyLineTabKey,
                     &JXScriptElementNextElementOnTabAfterTypingKey, &JXScriptElementStringToInsertOnTabAfterTypingKey,
                     &JXScriptElementAutoCompleteListKey, &JXScriptElementUseScriptAutoCompleteListKey}) {
                // Only keys the built-in element really has are copied; otherwise absent ones
                // would turn up as present with an invalid value.
                if (builtIn->contains(*key))
                    e.insert(*key, builtIn->value(*key));
            }
        }
        elements.append(e);
    }
    return elements;
}

// Turns a template name typed by the user into a file name without folder or extension. The result
// can be empty, and callers have to check for that.
QString PLMScriptSettingsSheetController::safeFormatFileName(const QString& name)
{
    QString safe = JXStringUtilities::stringByRemovingInvalidFilenameCharacters(name);
    // Backslashes go before the dots are looked at, so that a dot behind a leading backslash
    // counts as a leading dot: "\.x" ends as "x". Dots further inside the name stay.
    safe.remove(QLatin1Char('\\'));
    // "..", ".hidden" and the like would leave the folder or hide the file.
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    return safe.trimmed();
}

// --- State ----------------------------------------------------------------------------------------------------

PLMScriptSettingsSheetController::ElementList PLMScriptSettingsSheetController::scriptElements() const
{
    // The maps are copied out of the controller, so changing the result has no effect on the
    // table. Edits have to go back through setElementValue or changeElementReferences.
    ElementList elements;
    elements.reserve(m_elementsController->arrangedObjects().size());
    for (const QVariant& element : m_elementsController->arrangedObjects())
        elements.append(element.toMap());
    return elements;
}

void PLMScriptSettingsSheetController::setScriptElements(const ElementList& elements)
{
    QVariantList objects;
    objects.reserve(elements.size());
    for (const QVariantMap& element : elements)
        objects.append(element);
    // Replaces the whole content, so the elements must already be in the sheet's form. The first
    // row is then selected if there is a table and a row to select; the refresh at the end also
    // covers an empty list, where the controls would otherwise keep showing the previous element.
    m_elementsController->setContent(objects);
    if (m_tableView && !elements.isEmpty())
        selectElement(0);
    refreshControls();
}

PLMScriptSettings PLMScriptSettingsSheetController::scriptSettings() const
{
    // Without a window the title is empty and the units tag 0, since both are read from their
    // controls.
    return {formatTitle(), scriptElements(), unitsTag()};
}

// Gives the project's settings in the form the sheet works with, including the title used when
// none is stored. closePanel compares against this, so the same substitutions must apply here as
// on loading, or an untouched sheet would look changed.
PLMScriptSettings PLMScriptSettingsSheetController::originalScriptSettings() const
{
    const PLMScriptSettings current = m_project.currentScriptSettings();
    PLMScriptSettings original;
    original.title = current.title.isEmpty() ? platform::localized("Screenplay") : current.title;
    original.elements = bindingsCompatibleScriptElementsFromStandardElements(current.elements);
    original.paragraphStyleUnits = current.paragraphStyleUnits;
    return original;
}

int PLMScriptSettingsSheetController::selectedElementIndex() const
{
    if (!m_tableView)
        return -1;
    // The current row, among several selected.
    const platform::IndexSet rows = m_tableView->selectedRowIndexes();
    if (rows.isEmpty())
        return -1;
    const QModelIndex current = m_tableView->currentIndex();
    // The current row counts only while it is selected. With rows 2 to 4 selected, a current row
    // of 4 gives 4, but a current row of 7 gives the first of the set, 2.
    return current.isValid() && rows.contains(current.row()) ? current.row() : int(*rows.begin());
}

void PLMScriptSettingsSheetController::selectElement(int index)
{
    // Comes first because m_tableView is used below without a null check. An index outside the
    // list, such as the -1 passed after the last element is deleted, clears the selection.
    window();
    if (index < 0 || index >= m_elementsController->arrangedObjects().size())
        m_tableView->deselectAll();
    else
        m_tableView->selectRowIndexes({index});
    refreshControls();
}

QString PLMScriptSettingsSheetController::formatTitle() const
{
    return m_formatTitleTextField ? m_formatTitleTextField->text() : QString();
}

void PLMScriptSettingsSheetController::setFormatTitle(const QString& title)
{
    window();
    m_formatTitleTextField->setText(title);
}

qint64 PLMScriptSettingsSheetController::unitsTag() const
{
    return m_unitsPopup ? m_unitsPopup->currentData().toLongLong() : 0;
}

void PLMScriptSettingsSheetController::setUnitsTag(qint64 tag)
{
    window();
    const int index = m_unitsPopup->findData(tag);
    // findData gives -1 for a tag the pop-up does not offer; the first entry is used then, so the
    // pop-up is never left without a selection.
    m_unitsPopup->setCurrentIndex(index < 0 ? 0 : index);
    updateUnitTextFields();
}

QString PLMScriptSettingsSheetController::unitLabelText() const
{
    const qint64 tag = unitsTag();
    return tag == 0 ? platform::localized("inch(es)")
        : tag == 1  ? platform::localized("cm")
                    : platform::localized("point(s)");
}

QVariant PLMScriptSettingsSheetController::selectedElementValue(const QString& key) const
{
    const int row = selectedElementIndex();
    return row < 0 ? QVariant() : m_elementsController->arrangedObjects().at(row).toMap().value(key);
}

void PLMScriptSettingsSheetController::setSelectedElementValue(const QString& key, const QVariant& value)
{
    const int row = selectedElementIndex();
    if (row < 0)
        return;
    setElementValue(key, value, row);
}

// Elements are stored as values, so a change means taking the map out, altering it and putting it
// back as a whole. An invalid QVariant removes the key, which differs from storing an empty value
// because the formatting comparison distinguishes absent from present. A row outside the list is
// ignored.
void PLMScriptSettingsSheetController::setElementValue(const QString& key, const QVariant& value, int row)
{
    if (row < 0 || row >= m_elementsController->arrangedObjects().size())
        return;
    QVariantMap element = m_elementsController->arrangedObjects().at(row).toMap();
    if (value.isValid())
        element.insert(key, value);
    else
        element.remove(key);
    {
        // A control's own value needs no refresh of the controls (it would move the caret of a field being
        // typed in); a title does, for the transition pop-ups.
        const QScopedValueRollback quiet(m_quietElementChange, key != JXScriptElementTitleKey);
        m_elementsController->replaceObjectAtArrangedObjectIndex(row, element);
    }
    if (key == JXScriptElementTitleKey && m_tableView)
        m_tableView->reloadDataForRowIndexes({row});
}

// Runs a change of next-element tags on a copy and puts back only the rows that differ, so
// untouched rows signal no change. The function passed in may alter elements but must neither add
// nor remove any, since rows are matched by position.
void PLMScriptSettingsSheetController::changeElementReferences(const std::function<void(ElementList&)>& change)
{
    const ElementList before = scriptElements();
    ElementList after = before;
    change(after);
    for (qsizetype row = 0; row < after.size(); ++row) {
        if (after.at(row) != before.at(row))
            m_elementsController->replaceObjectAtArrangedObjectIndex(row, after.at(row));
    }
}

// Stores the text being typed in a table cell. It has to run before rows are inserted or removed,
// because the open editor belongs to the current row. A null table, or one not being edited, is
// accepted.
void PLMScriptSettingsSheetController::commitEditing(platform::TableView* table)
{
    if (!table || !table->isEditing())
        return;
    if (QWidget* editor = table->indexWidget(table->currentIndex()))
        table->endEditing(editor, true);
}

QString PLMScriptSettingsSheetController::windowTitleForDocumentDisplayName() const
{
    return QStringLiteral("%1 - %2").arg(
        platform::localized("Script Settings"), QFileInfo(m_project.projectPath()).completeBaseName());
}

// --- Actions --------------------------------------------------------------------------------------------------

void PLMScriptSettingsSheetController::showWindow()
{
    window();
    // Closing with Cancel only hides the window and leaves its edits in the controllers. Reloading
    // here makes each opening start from the project's settings.
    resetToSaved();
    m_window->setWindowTitle(windowTitleForDocumentDisplayName());
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void PLMScriptSettingsSheetController::resetToSaved()
{
    const PLMScriptSettings saved = originalScriptSettings();
    setFormatTitle(saved.title);
    setUnitsTag(saved.paragraphStyleUnits);
    setScriptElements(saved.elements);
    updateUnitTextFields();
}

// Changes the sheet alone; the project keeps its format until the window is closed with OK.
void PLMScriptSettingsSheetController::resetDefaults()
{
    setFormatTitle(platform::localized("Screenplay"));
    setUnitsTag(0);
    setScriptElements(
        bindingsCompatibleScriptElementsFromStandardElements(JXScreenplayTextHelper::defaultScreenplayElements()));
    updateUnitTextFields();
}

void PLMScriptSettingsSheetController::changeUnits(qint64 tag)
{
    // The lengths entered stay as they are: only their unit changes.
    setUnitsTag(tag);
}

void PLMScriptSettingsSheetController::updateUnitTextFields()
{
    // The labels are held by QPointer, which becomes null when a label is destroyed, so a deleted
    // one is skipped.
    for (const QPointer<QLabel>& label : m_unitLabels) {
        if (label)
            label->setText(unitLabelText());
    }
}

// Inserts below the selected element, or at the end if none is selected. With element 1 selected
// the new one gets tag 2, and references to the former element 2 then become 3.
void PLMScriptSettingsSheetController::addNewElement()
{
    window();
    const int selected = selectedElementIndex();
    const int tag = selected >= 0 ? selected + 1 : int(scriptElements().size());
    commitEditing(m_tableView);
    m_elementsController->insertObjectAtArrangedObjectIndex(defaultElement(), tag);
    // Runs after the insertion so that rows and tags in the list already match; selecting comes
    // last so the controls are filled with the shifted references.
    changeElementReferences(
        [tag](ElementList& elements) { PLMScriptElementReferences::elementWasInsertedAt(elements, tag); });
    selectElement(tag);
    m_tableView->editColumn(0, tag);
}

void PLMScriptSettingsSheetController::deleteSelectedElement()
{
    const int selected = selectedElementIndex();
    if (selected < 0) {
        platform::beep();
        return;
    }
    commitEditing(m_tableView);
    // The references are changed while the element is still in the list, as elementWillBeRemovedAt
    // expects. Deleting tag 1 turns references to 2 and 3 into 1 and 2.
    changeElementReferences(
        [selected](ElementList& elements) { PLMScriptElementReferences::elementWillBeRemovedAt(elements, selected); });
    m_elementsController->removeObjectAtArrangedObjectIndex(selected);
    const int remaining = int(m_elementsController->arrangedObjects().size());
    // The selection stays on the same row, which now holds the next element. After deleting the
    // last of four, row 3, it moves up to row 2, and an empty list gets -1.
    selectElement(remaining == 0 ? -1 : std::min(selected, remaining - 1));
}

// Called once the drag has ended, when the controller already has the new order, so only
// references and selection are left to update. oldIndexes are rows from before the drag, and
// newFirstIndex is the block's final position.
void PLMScriptSettingsSheetController::elementsWereDragged(const QList<qint64>& oldIndexes, qint64 newFirstIndex)
{
    if (oldIndexes.isEmpty())
        return;
    changeElementReferences([&](ElementList& elements) {
        PLMScriptElementReferences::elementsWereMoved(elements, oldIndexes, newFirstIndex);
    });
    if (m_tableView) {
        // The moved block stays selected, its first element the one the controls show.
        m_tableView->selectRowIndexes(platform::IndexSet::range(newFirstIndex, oldIndexes.size()));
        // NoUpdate moves the current row without touching the selection just made.
        // selectedElementIndex prefers the current row when it is selected, so this is what makes
        // the controls show the block's first element.
        m_tableView->selectionModel()->setCurrentIndex(
            m_tableView->model()->index(int(newFirstIndex), 0), QItemSelectionModel::NoUpdate);
        refreshControls();
    }
}

// Adds an empty entry below the last selected completion, or at the end without a selection, and
// opens it for typing. The insertion signal stores the list in the selected element, which is why
// one has to be selected.
void PLMScriptSettingsSheetController::insertAutoCompleteItem()
{
    if (selectedElementIndex() < 0) {
        platform::beep();
        return;
    }
    commitEditing(m_autoCompleteTableView);
    const platform::IndexSet selected
        = m_autoCompleteTableView ? m_autoCompleteTableView->selectedRowIndexes() : platform::IndexSet();
    const int row = selected.isEmpty() ? int(m_autoCompleteController->arrangedObjects().size())
                                       : int(selected.toList().last()) + 1;
    m_autoCompleteController->insertObjectAtArrangedObjectIndex(QVariantMap(), row);
    if (m_autoCompleteTableView) {
        m_autoCompleteTableView->selectRowIndexes({row});
        m_autoCompleteTableView->editColumn(0, row);
    }
}

void PLMScriptSettingsSheetController::useCurrentFontAndParagraphAttributes()
{
    // The writing text view of the project window (never a field of this sheet).
    QWidget* projectWindow = m_project.window();
    // A window's focusWidget remembers the child that last had the focus even while another window
    // is active, so the writing view can still be found with this sheet in front. The loop below
    // covers a focused widget lying inside a text view by climbing through its parents.
    auto* textView = projectWindow ? qobject_cast<platform::TextView*>(projectWindow->focusWidget()) : nullptr;
    if (!textView) {
        for (QWidget* focus = projectWindow ? projectWindow->focusWidget() : nullptr; focus && !textView;
             focus = focus->parentWidget())
            textView = qobject_cast<platform::TextView*>(focus);
    }
    if (!textView || selectedElementIndex() < 0) {
        platform::beep();
        return;
    }
    takeSettingsFromTypingAttributes(textView->typingAttributes());
}

// Fills every selected element from the given text attributes. All values are worked out once, in
// the sheet's form, and then written row by row. The title and next-element tags are not among
// them, so elements keep their names and links.
void PLMScriptSettingsSheetController::takeSettingsFromTypingAttributes(const platform::Attributes& attributes)
{
    const int unit = lengthUnitForTag(unitsTag());
    // The indent and tab fields hold lengths in the unit chosen in the sheet, even though their
    // keys say inches. With centimetres chosen, 72 points are stored as 2.54.
    const auto converted = [unit](double points) { return JXLengthByConvertingUnits(JXPointsUnit, unit, points); };
    QVariantMap values;
    const QVariant fontValue = attributes.value(platform::FontAttributeName);
    QFont font
        = fontValue.typeId() == QMetaType::QFont ? fontValue.value<QFont>() : JXScreenplayTextHelper::defaultFont();
    qsizetype index = PLMScriptElementForms::fontListIndexOfFamily(platform::FontManager::familyName(font));
    // If no font is given, or its family is not in the list, font and index are both taken from
    // the default. Replacing only the index would pair the default family with the size and traits
    // of another font.
    if (fontValue.typeId() != QMetaType::QFont || index < 0) {
        font = JXScreenplayTextHelper::defaultFont();
        index = PLMScriptElementForms::fontListIndexOfFamily(platform::FontManager::familyName(font));
    }
    values.insert(PLMScriptSettingsFontNameIndexKey, qint64(index));
    values.insert(PLMScriptSettingsFontSizeKey, font.pointSizeF());
    const platform::FontTraitMask traits = platform::FontManager::traits(font);
    values.insert(JXScriptElementBoldFontKey, (traits & platform::BoldFontMask) != 0);
    values.insert(JXScriptElementItalicFontKey, (traits & platform::ItalicFontMask) != 0);
    const qint64 underline = attributes.value(platform::UnderlineStyleAttributeName).toLongLong();
    // Reduces the underline value to 0, 1 or 2: both bits of 9 must be set for 2, otherwise bit 1
    // alone gives 1. So 9 gives 2, 1 gives 1, and 8 by itself gives 0. The word-by-word bit is
    // handled separately on the next line.
    values.insert(PLMScriptSettingsUnderlineStyleKey, qint64((underline & 9) == 9 ? 2 : (underline & 1) ? 1 : 0));
    values.insert(PLMScriptSettingsUnderlineByWordKey, (underline & 0x8000) != 0);
    const QVariant color = attributes.value(platform::ForegroundColorAttributeName);
    values.insert(JXScriptElementTextColorKey,
        color.typeId() == QMetaType::QColor ? color : QVariant::fromValue(QColor(0, 0, 0)));
    const QVariant styleValue = attributes.value(platform::ParagraphStyleAttributeName);
    const platform::ParagraphStyle style
        = styleValue.isValid() ? styleValue.value<platform::ParagraphStyle>() : platform::ParagraphStyle();
    const qint64 alignment = qint64(style.alignment());
    // An alignment of 4 is stored as 0; other values go in unchanged.
    values.insert(JXScriptElementAlignmentKey, alignment == 4 ? qint64(0) : alignment);
    // Converts the line height multiple into tenths. The tiny addition keeps a product that lands
    // just under a whole number from losing a full tenth when truncated. A multiple of 1.5 gives
    // 15 and is kept; 1.2 gives 12, which is not one of 10, 15 and 20 and so becomes 10, as does
    // an unset 0.
    const qint64 spacing = qint64(std::trunc(style.lineHeightMultiple() * 10 + 1e-9));
    values.insert(PLMScriptSettingsSpacingKey, spacing == 10 || spacing == 15 || spacing == 20 ? spacing : qint64(10));
    values.insert(JXScriptElementSpacingBeforeKey, nearestLines(style.paragraphSpacingBefore(), font.pointSizeF()));
    values.insert(JXScriptElementFirstLineHeadIndentInInchesKey, converted(style.firstLineHeadIndent()));
    values.insert(JXScriptElementHeadIndentInInchesKey, converted(style.headIndent()));
    values.insert(JXScriptElementTailIndentInInchesKey, converted(style.tailIndent()));
    // Only the first tab stop has a place in an element; further ones are not taken over.
    values.insert(JXScriptElementFirstTabInInchesKey,
        style.tabStops().isEmpty() ? 0.0 : converted(style.tabStops().first().location()));
    values.insert(JXScriptElementWritingDirectionKey, qint64(style.baseWritingDirection()));
    values.insert(PLMScriptSettingsFixedLineHeightKey, style.maximumLineHeight());
    values.insert(JXScriptElementDefaultTabIntervalInInchesKey, converted(style.defaultTabInterval()));
    values.insert(JXScriptElementMinimumTabNumberKey, qint64(0));
    values.insert(JXScriptElementKeepWithNextKey, attributes.value(JXKeepWithNextAttributeName).toLongLong() != 0);

    // The rows are collected before anything is written, so replacing elements cannot affect which
    // rows are still to be done.
    QList<int> rows;
    if (m_tableView)
        for (const qsizetype selected : m_tableView->selectedRowIndexes())
            rows.append(int(selected));
    if (rows.isEmpty() && selectedElementIndex() >= 0)
        rows.append(selectedElementIndex());
    for (const int row : rows) {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            setElementValue(it.key(), it.value(), row);
    }
    // None of the values is a title, so every write above was quiet; this single refresh brings
    // the new values into the controls.
    refreshControls();
}

void PLMScriptSettingsSheetController::loadSettings()
{
    platform::OpenPanel panel;
    panel.canChooseFiles = true;
    panel.allowedFileTypes = {QStringLiteral("xml"), QStringLiteral("XML")};
    if (panel.runModal() != platform::ModalResponseOK || panel.URL().isEmpty())
        return;
    loadSettingsFromPath(panel.URL().toLocalFile());
}

void PLMScriptSettingsSheetController::loadSettingsFromPath(const QString& path)
{
    const std::optional<PLMScriptSettings> read
        = PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath_makeBindingsCompatible(path, true);
    // An unreadable file and one without elements get the same alert. The sheet is still filled
    // afterwards: an unreadable file leaves an empty element list, the title Screenplay and units
    // tag 0.
    if (!read || read->elements.isEmpty())
        alert("Invalid script template file.", "The selected file did not contain a valid script template file.");
    setScriptElements(read ? read->elements : ElementList());
    setFormatTitle(read && !read->title.isEmpty() ? read->title : platform::localized("Screenplay"));
    setUnitsTag(read ? read->paragraphStyleUnits : 0);
    updateUnitTextFields();
}

void PLMScriptSettingsSheetController::saveSettings()
{
    platform::SavePanel panel;
    panel.allowedFileTypes = {QStringLiteral("xml")};
    // The title may contain characters a file name cannot have, and nothing may be left after
    // removing them, hence the fallback name.
    QString name = JXStringUtilities::stringByRemovingInvalidFilenameCharacters(formatTitle());
    if (name.isEmpty())
        name = platform::localized("Script Template");
    panel.nameFieldStringValue = name + QStringLiteral(".xml");
    if (panel.runModal() != platform::ModalResponseOK || panel.URL().isEmpty())
        return;
    saveSettingsToPath(panel.URL().toLocalFile());
}

bool PLMScriptSettingsSheetController::saveSettingsToPath(const QString& path)
{
    // Moving the focus to the window takes it from the field being typed in, so that field
    // finishes its edit before scriptSettings() reads the values below.
    if (m_window)
        m_window->setFocus();
    const QByteArray data = PLMScriptFormatFile::scriptSettingsXMLDataFromScriptSettings_fromBindingsCompatibleFormat(
        scriptSettings(), true);
    if (!platform::writeDataToFileAtomically(data, path)) {
        alertWriteFailed();
        return false;
    }
    return true;
}

void PLMScriptSettingsSheetController::saveSettingsToApplicationSupport()
{
    window();
    m_window->setFocus();
    QInputDialog dialog(m_window.get());
    dialog.setWindowTitle(platform::localized("Save as Script Template"));
    dialog.setLabelText(platform::localized("Template name:"));
    dialog.setTextValue(formatTitle());
    dialog.setOkButtonText(platform::localized("Save"));
    // A blank name brings the same dialog back. Any other name ends the loop after one attempt,
    // whatever that attempt returned, and cancelling leaves without saving.
    while (dialog.exec() == QDialog::Accepted) {
        if (dialog.textValue().trimmed().isEmpty()) {
            alert("No template name specified.", "Please enter a name for the template.");
            continue;
        }
        saveSettingsToApplicationSupportWithName(dialog.textValue());
        return;
    }
}

bool PLMScriptSettingsSheetController::saveSettingsToApplicationSupportWithName(const QString& name)
{
    const QString fileName = safeFormatFileName(name);
    // Checked again after cleaning, because a name such as ".." is not blank yet has nothing left
    // once its leading dots are gone.
    if (fileName.isEmpty()) {
        alert("No template name specified.", "Please enter a name for the template.");
        return false;
    }
    const QString folder = m_project.userScriptFormatsFolder(true);
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(fileName + QStringLiteral(".xml"));
    // Asked about the cleaned name, so two different titles that clean to the same file name also
    // lead here. Any answer other than 1000 returns before the existing template is touched.
    if (QFileInfo::exists(path)) {
        if (JXRunAlertPanel(platform::localized("File Already Exists."),
                platform::localized(
                    "Another script template already exists with that name. Would you like to overwrite it?"),
                platform::localized("Yes"), platform::localized("No"), QString(), QString())
            != 1000)
            return false;
        QFile::remove(path);
    }
    const QByteArray data = PLMScriptFormatFile::scriptSettingsXMLDataFromScriptSettings_fromBindingsCompatibleFormat(
        scriptSettings(), true);
    const bool written = platform::writeDataToFileAtomically(data, path);
    if (!written)
        alertWriteFailed();
    platform::NotificationCenter::defaultCenter().post(
        PLMScriptSettingsSheetControllerDidUpdateAvailableScriptFormatsNotification, this);
    return written;
}

void PLMScriptSettingsSheetController::loadSettingsFromFDXFile()
{
    platform::OpenPanel panel;
    panel.allowedFileTypes
        = {QStringLiteral("fdx"), QStringLiteral("FDX"), QStringLiteral("fdxt"), QStringLiteral("FDXT")};
    if (panel.runModal() != platform::ModalResponseOK || panel.URL().isEmpty())
        return;
    loadSettingsFromFDXPath(panel.URL().toLocalFile());
}

void PLMScriptSettingsSheetController::loadSettingsFromFDXPath(const QString& path)
{
    // Stays empty if the file cannot be opened, cannot be interpreted or yields no elements, so
    // one check and one alert cover all three.
    ElementList elements;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        JXFDXConverter converter;
        converter.setLeftMargin(1.0);
        if (converter.setScriptElementsFromFDXData(file.readAll()))
            elements = scriptElementsFromFDXElements(converter.scriptElements());
    }
    if (elements.isEmpty())
        alert("Could not load script elements.",
            "No script elements could be found in or interpreted from the selected FDX file.");
    // The FDX elements come in standard form and have to be converted before the sheet can hold
    // them.
    setScriptElements(bindingsCompatibleScriptElementsFromStandardElements(elements));
    // Only the last extension is dropped, so "My.Show.fdx" gives the title "My.Show".
    setFormatTitle(QFileInfo(path).completeBaseName());
    // The imported lengths were divided by 72 into inches, so the units have to be inches to match
    // them, whatever was chosen before.
    setUnitsTag(0);
    updateUnitTextFields();
}

// With ok false the window is only hidden and the project stays as it was. Otherwise open edits
// are committed, and the format is written only if something differs from the project's settings.
void PLMScriptSettingsSheetController::closePanel(bool ok)
{
    if (!ok) {
        if (m_window)
            m_window->hide();
        return;
    }
    if (m_window) {
        // A title being typed in the table or a field is committed first.
        commitEditing(m_tableView);
        commitEditing(m_autoCompleteTableView);
        // The table editors are committed above; this ends an edit in an ordinary field. Both must
        // happen before scriptSettings() is read, or the last typed value would be missing from
        // the comparison and the file.
        m_window->setFocus();
        m_window->hide();
    }
    const PLMScriptSettings settings = scriptSettings();
    const PLMScriptSettings original = originalScriptSettings();
    if (settings == original)
        return;

    const QString formatPath = m_project.customScriptSettingsPath();
    QString oldFormat;
    bool temporaryCopy = false;
    // oldFormat stays empty if no formatting key changed, for example when only a completion list
    // was edited. The format is then saved without showing the conversion sheet.
    if (!scriptFormattingOfSettings_areEqualToFormattingOfSettings(settings, original)) {
        if (QFileInfo::exists(formatPath)) {
            // The copy has to be made before the new data goes to the same path, since the
            // conversion needs to know how the text was formatted until now. A project without a
            // format file of its own has been using the default, which the token stands for.
            oldFormat = PLMProjectScriptFormat::privateTemporaryCopyOfFile(formatPath);
            temporaryCopy = !oldFormat.isEmpty();
        } else {
            oldFormat = PLMScriptFormatScreenplayDefaultToken;
        }
    }
    QDir().mkpath(QFileInfo(formatPath).absolutePath());
    const QByteArray data
        = PLMScriptFormatFile::scriptSettingsXMLDataFromScriptSettings_fromBindingsCompatibleFormat(settings, true);
    if (!platform::writeDataToFileAtomically(data, formatPath))
        alert("Script settings error.",
            "There was an error writing the script settings to disk. Script settings could not be saved.");
    // Told after the file is written and before the conversion sheet appears, so the project
    // already knows of the new format when conversion starts.
    m_project.scriptSettingsDidChange();
    if (!oldFormat.isEmpty()) {
        // The conversion sheet reads the old format while it is prepared: the copy can go afterwards.
        m_project.orderFrontConvertScriptFormatSheetWithOldScriptFile(oldFormat);
        // Only a copy made here is deleted; the default token is not a file.
        if (temporaryCopy)
            QFile::remove(oldFormat);
    }
}
