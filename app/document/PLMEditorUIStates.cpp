/*
 * Holds the UI state of one editor pane and converts it to and from an XML element. Saving builds
 * the View, Text, Outliner, Corkboard and Copyholder children from the fields and writes modes,
 * arrangements and positions as words. Loading first puts the fields back to their defaults and
 * then lays the element's values over them, so whatever the element leaves out keeps its default.
 * A few values missing from the element are looked up under older keys in the main document
 * instead, so the document has to be set before loading. The text settings of the pane and of its
 * copyholder are kept by two separate managers, which build and read their own Text elements.
 */
#include "PLMEditorUIStates.h"

#include "PLMTextEditorSettingsManager.h"
#include "app/projectfiles/PLMUIStatesXML.h"

#include "app/metadata/PLMOutlinerColumns.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/xml/XMLElement.h"

#include <algorithm>

namespace plmeditoruistates {

// The element name of one identifier in the Content, Selection and ExpandedItems lists; saved
// projects contain it, so a change would make their lists unreadable.
const QString itemIDName = QStringLiteral("ItemID");
// This key and the three below belong to the history entries held in memory, not to the XML. The
// legacy history conversion looks for the same "BinderDocUUIDs" text, so the two must stay equal.
const QString binderDocUUIDsKey = QStringLiteral("BinderDocUUIDs");
const QString collectionUUIDKey = QStringLiteral("CollectionUUID");
const QString viewModeKey = QStringLiteral("ViewMode");
const QString aggregateSelectionKey = QStringLiteral("AggregateSelection");

// An entry's Plumenings selection, a list of range texts ("{12, 5}"), as ranges.
QList<platform::Range> aggregateSelectionRanges(const QVariant& value)
{
    // A lone string counts as a list of one, since entries from older settings can hold a single
    // range text. A missing value gives no ranges.
    QList<platform::Range> ranges;
    const QVariantList entries = value.typeId() == QMetaType::QString ? QVariantList {value} : value.toList();
    for (const QVariant& entry : entries)
        ranges.append(platform::Range::fromString(entry.toString()));
    return ranges;
}

// Turns ranges back into the list of texts that history entries hold, so an entry read from XML
// has the form aggregateSelectionRanges expects.
QStringList rangeTexts(const QList<platform::Range>& ranges)
{
    QStringList texts;
    for (const platform::Range& range : ranges)
        texts.append(range.toString());
    return texts;
}

// Bounds an index to the entries there are: with 3 entries, 7 becomes 2 and -1 becomes 0. The
// inner max keeps the upper bound at 0 for an empty list, because std::clamp needs a lower bound
// that does not exceed the upper one.
qint64 clampedIndex(qint64 index, qsizetype count)
{
    return std::clamp<qint64>(index, 0, std::max<qint64>(0, qint64(count) - 1));
}

// Writes a history map as a NavigationHistory element with one HistoryItem per entry, in order,
// since CurrentIndex refers to entries by position. A map without an index is written with 0.
// historyFromElement is the reverse and has to change together with this.
platform::XMLElement historyElement(const QVariantMap& history)
{
    using namespace PLMUIStatesXML;
    platform::XMLElement element = platform::XMLElement::create(QStringLiteral("NavigationHistory"));
    addAttribute(element, QStringLiteral("CurrentIndex"),
        JXXMLStringValueFromInteger(history.value(PLMNavigationHistoryCurrentIndexKey, 0).toLongLong()));
    for (const QVariant& value : history.value(PLMNavigationHistoryArrayKey).toList()) {
        const QVariantMap entry = value.toMap();
        // An entry shows either a collection or a list of items; the collection wins if both keys
        // are there. Item identifiers are joined with commas, so an identifier must not contain
        // one, or it would come back as two.
        const bool isCollection = entry.contains(collectionUUIDKey);
        const QString text = isCollection ? entry.value(collectionUUIDKey).toString()
                                          : entry.value(binderDocUUIDsKey).toStringList().join(u',');
        platform::XMLElement item = addChild(element, QStringLiteral("HistoryItem"), text);
        addAttribute(
            item, QStringLiteral("Type"), isCollection ? QStringLiteral("Collection") : QStringLiteral("BinderItems"));
        // The mode is written only when the entry has one, so that an entry without a mode does
        // not come back as "Single".
        if (entry.contains(viewModeKey))
            addAttribute(item, QStringLiteral("ViewMode"),
                PLMEditorUIStates::stringValueForEditorViewMode(entry.value(viewModeKey).toLongLong()));
        if (const QList<platform::Range> ranges = aggregateSelectionRanges(entry.value(aggregateSelectionKey));
            !ranges.isEmpty())
            addAttribute(item, QStringLiteral("PlumeningsSelection"), JXXMLStringValueFromRangeArray(ranges));
    }
    return element;
}

// Rebuilds the history map from its element. The array key is set even when there are no entries,
// so the map returned is not empty and a later save writes the element again.
QVariantMap historyFromElement(const platform::XMLElement& element)
{
    QVariantList entries;
    PLMXMLElementReading::forEachChildElement(element, [&entries](const platform::XMLElement& item) {
        QVariantMap entry;
        const QString text = PLMXMLElementReading::text(item);
        // An item without text gets none of the keys, whatever its attributes say.
        if (!text.isEmpty()) {
            // Only "collection", in any letter case, marks a collection; a missing or different
            // type is read as a list of items.
            if (PLMXMLElementReading::attributeOrEmpty(item, QStringLiteral("Type")).toLower()
                == QLatin1String("collection"))
                entry.insert(collectionUUIDKey, text);
            else
                entry.insert(binderDocUUIDsKey, text.split(u','));
            if (const std::optional<QString> mode = PLMXMLElementReading::attribute(item, QStringLiteral("ViewMode")))
                entry.insert(viewModeKey, PLMEditorUIStates::editorViewModeFromStringValue(*mode));
            // The ranges are stored as texts again, the form in which entries carry them in
            // memory.
            if (const std::optional<QString> selection
                = PLMXMLElementReading::attribute(item, QStringLiteral("PlumeningsSelection")))
                entry.insert(aggregateSelectionKey, rangeTexts(JXRangeArrayFromXMLStringValue(*selection)));
        }
        // The entry is appended even when it is empty, so that the entries after it keep the
        // positions CurrentIndex counts. With an empty second item, index 2 still means the third.
        entries.append(entry);
    });
    QVariantMap history {{PLMNavigationHistoryArrayKey, entries}};
    // The index can be bounded only now that the number of entries is known. Without the attribute
    // the key stays out of the map, and saving then falls back to 0.
    if (const std::optional<QString> index = PLMXMLElementReading::attribute(element, QStringLiteral("CurrentIndex")))
        history.insert(
            PLMNavigationHistoryCurrentIndexKey, clampedIndex(JXIntegerFromXMLStringValue(*index), entries.size()));
    return history;
}

} // namespace plmeditoruistates

// Both managers are created before the body runs, because it calls them. A pane without an
// autosave name gives them no property list key, and takeOlderState finds nothing for it either.
PLMEditorUIStates::PLMEditorUIStates(const QString& autosaveName)
    : m_autosaveName(autosaveName)
    , m_textEditorSettingsManager(std::make_unique<PLMTextEditorSettingsManager>(false))
    , m_copyholderTextEditorSettingsManager(std::make_unique<PLMTextEditorSettingsManager>(false))
{
    // This is also what fills the outliner columns for the first time, as that field has no
    // initial value in the class.
    applyDefaultValues();
    m_textEditorSettingsManager->setSupportsCrossPlatformSaving(true);
    m_copyholderTextEditorSettingsManager->setSupportsCrossPlatformSaving(true);
    if (!autosaveName.isEmpty()) {
        // The autosave name is the prefix of the pane's older keys: a pane named "Main" keeps its
        // text settings under "Main.textEditorState". A changed suffix would no longer find
        // settings already stored.
        m_textEditorSettingsManager->setPropertyListKey(autosaveName + QStringLiteral(".textEditorState"));
        m_copyholderTextEditorSettingsManager->setPropertyListKey(
            autosaveName + QStringLiteral(".dockedQRTextSettings"));
    }
}

// Defined here because the managers are only declared in the header, and the unique pointers need
// the complete type to delete them.
PLMEditorUIStates::~PLMEditorUIStates() = default;

// The pointer is kept and used later by takeOlderState and the legacy methods, so the document
// must outlive this object or be replaced with null first.
void PLMEditorUIStates::setMainDocument(PLMBinderProjectPort* document)
{
    m_mainDocument = document;
    m_textEditorSettingsManager->setMainDocument(document);
    m_copyholderTextEditorSettingsManager->setMainDocument(document);
}

// Both loading methods start from here, so a field added to the struct needs a line here too;
// otherwise a second load would keep the value of the first. These values repeat the initial ones
// in the class and should be changed together with them.
void PLMEditorUIStates::applyDefaultValues()
{
    headerBarVisible = true;
    footerBarVisible = true;
    groupViewMode = 2;
    // Negative means no mode yet, and it keeps CurrentViewMode out of the saved element.
    currentViewMode = -1;
    selectionAffectsMode = 0;
    lockedInPlace = false;
    currentBinderDocumentIdentifiers.reset();
    selectedDocumentIdentifiers.reset();
    navigationHistory.clear();
    selectedTextRanges.clear();
    outlinerOrderedColumnIdentifiers = PLMOutlinerColumns::defaultOutlinerColumnIdentifiers();
    outlinerExpandedDocumentIdentifiers.clear();
    outlinerShowsTitlesOnly = false;
    outlinerHidesIcons = false;
    outlinerShowsNumbers = false;
    outlinerShowsKeywordsAsColorChips = true;
    outlinerUsesFixedRowHeights = false;
    corkboardCardsAcross = -1;
    corkboardNumberOfKeywordChips = 5;
    corkboardSizesCardsToFit = true;
    // Five times the ratio that is written to XML: 3.333 is saved as about 0.6666 and multiplied
    // by 5 again on loading.
    corkboardCardHeightRatioByFive = 3.333;
    corkboardMultipleSectionsArrangement = 0;
    corkboardLabelThreadsUseColumns = false;
    corkboardMultipleFolderSelectionArrangedByLabel = false;
    copyholderBinderDocumentIdentifier.reset();
    copyholderExternalURL = QUrl();
    copyholderPrefersHorizontalSplit = false;
    copyholderVerticalPosition = 3;
    copyholderHorizontalPosition = 1;
}

// --- Texts of the values -------------------------------------------------------------------------------------

QString PLMEditorUIStates::stringValueForEditorViewMode(qint64 mode)
{
    // The numbers are what the fields hold, the words what the files hold. A number outside 1 to 3
    // becomes "Single", so 7 would be loaded again as 0.
    switch (mode) {
    case 1:
        return QStringLiteral("Plumenings");
    case 2:
        return QStringLiteral("Corkboard");
    case 3:
        return QStringLiteral("Outliner");
    default:
        return QStringLiteral("Single");
    }
}

// Ignores letter case and takes any unknown text as 0, so a word this code does not know opens as
// a single document instead of failing.
qint64 PLMEditorUIStates::editorViewModeFromStringValue(const QString& text)
{
    const QString lower = text.toLower();
    if (lower == QLatin1String("corkboard"))
        return 2;
    if (lower == QLatin1String("outliner"))
        return 3;
    if (lower == QLatin1String("plumenings"))
        return 1;
    return 0;
}

// Unknown modes are written as "None", which is read back as 0.
QString PLMEditorUIStates::stringValueForSelectionAffectsMode(qint64 mode)
{
    switch (mode) {
    case 1:
        return QStringLiteral("Split");
    case 2:
        return QStringLiteral("Copyholder");
    default:
        return QStringLiteral("None");
    }
}

// Ignores letter case; unknown text means that the selection affects nothing.
qint64 PLMEditorUIStates::selectionAffectsModeFromStringValue(const QString& text)
{
    const QString lower = text.toLower();
    if (lower == QLatin1String("split"))
        return 1;
    if (lower == QLatin1String("copyholder"))
        return 2;
    return 0;
}

// Anything but 1 and 2 is written as "Wrap", the default arrangement.
QString PLMEditorUIStates::stringValueForCorkboardSectionsArrangement(qint64 arrangement)
{
    switch (arrangement) {
    case 1:
        return QStringLiteral("Rows");
    case 2:
        return QStringLiteral("Columns");
    default:
        return QStringLiteral("Wrap");
    }
}

// Ignores letter case; unknown text falls back to 0, matching the "Wrap" written for it.
qint64 PLMEditorUIStates::corkboardSectionsArrangmentFromStringValue(const QString& text)
{
    const QString lower = text.toLower();
    if (lower == QLatin1String("rows"))
        return 1;
    if (lower == QLatin1String("columns"))
        return 2;
    return 0;
}

// Serves both copyholder positions, so each of the four words can appear in either attribute. Here
// 0 is a real position, "Top", and the fallback is 3, "Right".
QString PLMEditorUIStates::stringValueForCopyholderPosition(qint64 position)
{
    switch (position) {
    case 0:
        return QStringLiteral("Top");
    case 1:
        return QStringLiteral("Bottom");
    case 2:
        return QStringLiteral("Left");
    default:
        return QStringLiteral("Right");
    }
}

// Ignores letter case. The fallback of 3 must stay the one stringValueForCopyholderPosition uses,
// or an out-of-range position would change its meaning between saving and loading.
qint64 PLMEditorUIStates::copyholderPositionFromStringValue(const QString& text)
{
    const QString lower = text.toLower();
    if (lower == QLatin1String("top"))
        return 0;
    if (lower == QLatin1String("bottom"))
        return 1;
    if (lower == QLatin1String("left"))
        return 2;
    return 3;
}

// --- The element ---------------------------------------------------------------------------------------------

platform::XMLElement PLMEditorUIStates::XMLRepresentationWithName(const QString& name)
{
    using namespace PLMUIStatesXML;
    using namespace plmeditoruistates;
    // The element starts empty under the caller's name. Values that are optional or rarely set are
    // left out below, and loading takes their absence as the default.
    platform::XMLElement element = platform::XMLElement::create(name);

    platform::XMLElement view = addChild(element, QStringLiteral("View"));
    addBoolChild(view, QStringLiteral("ShowHeader"), headerBarVisible);
    addBoolChild(view, QStringLiteral("ShowFooter"), footerBarVisible);
    addChild(view, QStringLiteral("GroupsViewMode"), stringValueForEditorViewMode(groupViewMode));
    // An unset mode of -1 must be skipped: it would be written as "Single" and come back as 0, a
    // mode the pane had never shown.
    if (currentViewMode >= 0)
        addChild(view, QStringLiteral("CurrentViewMode"), stringValueForEditorViewMode(currentViewMode));
    addChild(view, QStringLiteral("SelectionAffects"), stringValueForSelectionAffectsMode(selectionAffectsMode));
    // Written only when true. When it is absent, loading asks for the older lock state, which is
    // removed once it has been read.
    if (lockedInPlace)
        addBoolChild(view, QStringLiteral("LockedInPlace"), true);
    // Both the optional and its list are tested, because an unset list and an empty one are saved
    // alike, as no element.
    if (currentBinderDocumentIdentifiers && !currentBinderDocumentIdentifiers->isEmpty())
        addListChild(view, QStringLiteral("Content"), itemIDName, *currentBinderDocumentIdentifiers);
    if (selectedDocumentIdentifiers && !selectedDocumentIdentifiers->isEmpty())
        addListChild(view, QStringLiteral("Selection"), itemIDName, *selectedDocumentIdentifiers);
    if (!navigationHistory.isEmpty())
        view.addChild(historyElement(navigationHistory));

    platform::XMLElement text = m_textEditorSettingsManager->XMLRepresentationWithName(QStringLiteral("Text"));
    // The ranges are the pane's own state, not the manager's, but share its Text element. They are
    // written even when there are none, so loading finds the child and leaves the older key alone.
    addChild(text, QStringLiteral("Selection"), JXXMLStringValueFromRangeArray(selectedTextRanges));
    element.addChild(text);

    platform::XMLElement outliner = addChild(element, QStringLiteral("Outliner"));
    // Saving changes the state here: an outliner without columns gets the title column, in the
    // field as well as in the file. This is why the method cannot be const.
    if (outlinerOrderedColumnIdentifiers.isEmpty())
        outlinerOrderedColumnIdentifiers = QStringList {QStringLiteral("title")};
    addListChild(outliner, QStringLiteral("Columns"), QStringLiteral("ColID"), outlinerOrderedColumnIdentifiers);
    if (!outlinerExpandedDocumentIdentifiers.isEmpty())
        addListChild(outliner, QStringLiteral("ExpandedItems"), itemIDName, outlinerExpandedDocumentIdentifiers);
    addBoolChild(outliner, QStringLiteral("TitlesOnly"), outlinerShowsTitlesOnly);
    addBoolChild(outliner, QStringLiteral("HideIcons"), outlinerHidesIcons);
    addBoolChild(outliner, QStringLiteral("ShowNumbers"), outlinerShowsNumbers);
    addBoolChild(outliner, QStringLiteral("KeywordsAsChips"), outlinerShowsKeywordsAsColorChips);
    addBoolChild(outliner, QStringLiteral("FixedRowHeights"), outlinerUsesFixedRowHeights);

    platform::XMLElement corkboard = addChild(element, QStringLiteral("Corkboard"));
    addIntegerChild(corkboard, QStringLiteral("CardsAcross"), corkboardCardsAcross);
    addIntegerChild(corkboard, QStringLiteral("KeywordChips"), corkboardNumberOfKeywordChips);
    addBoolChild(corkboard, QStringLiteral("SizeCardsToFit"), corkboardSizesCardsToFit);
    // The field holds five times the ratio, so 3.333 is written as about 0.6666. Loading
    // multiplies by 5, and the two factors have to stay equal.
    addChild(
        corkboard, QStringLiteral("CardHeightRatio"), JXXMLStringValueFromDouble(corkboardCardHeightRatioByFive / 5.0));
    addChild(corkboard, QStringLiteral("SectionsArrangement"),
        stringValueForCorkboardSectionsArrangement(corkboardMultipleSectionsArrangement));
    addBoolChild(corkboard, QStringLiteral("LabelThreadsUseColumns"), corkboardLabelThreadsUseColumns);
    // Like the lock, written only when true; its absence sends loading to an older key.
    if (corkboardMultipleFolderSelectionArrangedByLabel)
        addBoolChild(corkboard, QStringLiteral("ArrangeFolderSelectionByLabel"), true);

    platform::XMLElement copyholder = addChild(element, QStringLiteral("Copyholder"));
    addAttribute(copyholder, QStringLiteral("PreferredOrientation"),
        copyholderPrefersHorizontalSplit ? QStringLiteral("Horizontal") : QStringLiteral("Vertical"));
    addAttribute(
        copyholder, QStringLiteral("VerticalPos"), stringValueForCopyholderPosition(copyholderVerticalPosition));
    addAttribute(
        copyholder, QStringLiteral("HorizontalPos"), stringValueForCopyholderPosition(copyholderHorizontalPosition));
    if (copyholderBinderDocumentIdentifier)
        addChild(copyholder, QStringLiteral("Content"), *copyholderBinderDocumentIdentifier);
    if (!copyholderExternalURL.isEmpty())
        addChild(copyholder, QStringLiteral("ExternalURL"), copyholderExternalURL.toString(QUrl::FullyEncoded));
    // The copyholder's settings use the name Text as well, but inside the Copyholder element, so
    // they do not mix with the pane's own.
    copyholder.addChild(m_copyholderTextEditorSettingsManager->XMLRepresentationWithName(QStringLiteral("Text")));
    return element;
}

// Reads a state stored under the autosave name and the suffix, and clears it in the document when
// it was there. The value then counts once: after the next save the XML speaks for it, and a later
// load cannot bring the older value back.
QVariant PLMEditorUIStates::takeOlderState(const QString& suffix)
{
    // Without a document or a name there is no key to ask for; the invalid value tells the caller
    // to keep its default.
    if (!m_mainDocument || m_autosaveName.isEmpty())
        return {};
    const QString key = m_autosaveName + suffix;
    const QVariant value = m_mainDocument->UIStateForKey(key);
    if (value.isValid())
        m_mainDocument->setUIElementState_forKey(QVariant(), key);
    return value;
}

// Replaces the whole state with the element's. Each section is read only if its element is there,
// and the older keys of a section are tried only inside it, so an element without View leaves the
// older lock and history untouched in the document.
void PLMEditorUIStates::loadFromXMLRepresentation_isNewProject(const platform::XMLElement& element, bool isNewProject)
{
    using namespace PLMUIStatesXML;
    using namespace plmeditoruistates;
    applyDefaultValues();

    if (const platform::XMLElement view = child(element, QStringLiteral("View")); !view.isNull()) {
        readBool(view, QStringLiteral("ShowHeader"), headerBarVisible);
        readBool(view, QStringLiteral("ShowFooter"), footerBarVisible);
        if (const std::optional<QString> mode = childText(view, QStringLiteral("GroupsViewMode")))
            groupViewMode = editorViewModeFromStringValue(*mode);
        // Without this child the mode stays at -1, as for a pane that has shown nothing yet.
        if (const std::optional<QString> mode = childText(view, QStringLiteral("CurrentViewMode")))
            currentViewMode = editorViewModeFromStringValue(*mode);
        if (const std::optional<QString> mode = childText(view, QStringLiteral("SelectionAffects")))
            selectionAffectsMode = selectionAffectsModeFromStringValue(*mode);
        // The element wins over the older key. The older value is not even fetched when the
        // element has one, since fetching would remove it.
        if (const std::optional<QString> locked = childText(view, QStringLiteral("LockedInPlace")))
            lockedInPlace = JXBoolFromXMLStringValue(*locked);
        else if (const QVariant older = takeOlderState(QStringLiteral(".lockedInPlace")); older.isValid())
            lockedInPlace = older.toBool();
        // An empty list leaves the optional unset, so code that tests it sees no content rather
        // than content with nothing in it.
        if (const platform::XMLElement content = child(view, QStringLiteral("Content")); !content.isNull()) {
            const QStringList uuids = childTexts(content);
            if (!uuids.isEmpty())
                currentBinderDocumentIdentifiers = uuids;
        }
        // Unlike the content, a selection element that is present sets the optional even if its
        // list turns out empty.
        if (const platform::XMLElement selection = child(view, QStringLiteral("Selection")); !selection.isNull())
            selectedDocumentIdentifiers = childTexts(selection);
        // Only a history from the older key needs updatedNavigationHistoryFromHistory; the one
        // from XML is already built in the current form with its index bounded.
        if (const platform::XMLElement history = child(view, QStringLiteral("NavigationHistory")); !history.isNull())
            navigationHistory = historyFromElement(history);
        else if (const QVariant older = takeOlderState(QStringLiteral(".navigationHistory")); older.isValid())
            navigationHistory = updatedNavigationHistoryFromHistory(older.toMap());
    }

    // The manager and the pane read from the same element: the manager its settings, the pane the
    // Selection child.
    if (const platform::XMLElement text = child(element, QStringLiteral("Text")); !text.isNull()) {
        m_textEditorSettingsManager->loadSettingsFromPropertyListAndCrossPlatformXMLRepresentation_isNewProject(
            text, isNewProject);
        if (const std::optional<QString> ranges = childText(text, QStringLiteral("Selection")))
            selectedTextRanges = JXRangeArrayFromXMLStringValue(*ranges);
        else if (const QVariant older = takeOlderState(QStringLiteral(".selectedTextRanges")); older.isValid())
            selectedTextRanges = JXRangeArrayFromXMLStringValue(older.toString());
    }

    if (const platform::XMLElement outliner = child(element, QStringLiteral("Outliner")); !outliner.isNull()) {
        // An empty column list is ignored, which keeps the default columns rather than an outliner
        // with none.
        if (const QStringList columns = childTexts(child(outliner, QStringLiteral("Columns"))); !columns.isEmpty())
            outlinerOrderedColumnIdentifiers = columns;
        if (const platform::XMLElement expanded = child(outliner, QStringLiteral("ExpandedItems")); !expanded.isNull())
            outlinerExpandedDocumentIdentifiers = childTexts(expanded);
        readBool(outliner, QStringLiteral("TitlesOnly"), outlinerShowsTitlesOnly);
        readBool(outliner, QStringLiteral("HideIcons"), outlinerHidesIcons);
        readBool(outliner, QStringLiteral("ShowNumbers"), outlinerShowsNumbers);
        readBool(outliner, QStringLiteral("KeywordsAsChips"), outlinerShowsKeywordsAsColorChips);
        readBool(outliner, QStringLiteral("FixedRowHeights"), outlinerUsesFixedRowHeights);
    }

    if (const platform::XMLElement corkboard = child(element, QStringLiteral("Corkboard")); !corkboard.isNull()) {
        readInteger(corkboard, QStringLiteral("CardsAcross"), corkboardCardsAcross);
        readInteger(corkboard, QStringLiteral("KeywordChips"), corkboardNumberOfKeywordChips);
        readBool(corkboard, QStringLiteral("SizeCardsToFit"), corkboardSizesCardsToFit);
        // Undoes the division by 5 done when saving: 0.6 in the file gives 3.0 in the field.
        if (const std::optional<QString> ratio = childText(corkboard, QStringLiteral("CardHeightRatio")))
            corkboardCardHeightRatioByFive = JXDoubleFromXMLStringValue(*ratio) * 5.0;
        if (const std::optional<QString> arrangement = childText(corkboard, QStringLiteral("SectionsArrangement")))
            corkboardMultipleSectionsArrangement = corkboardSectionsArrangmentFromStringValue(*arrangement);
        readBool(corkboard, QStringLiteral("LabelThreadsUseColumns"), corkboardLabelThreadsUseColumns);
        // A saved false has no element, so this also asks for the older key, which gives nothing
        // once it has been used.
        if (const std::optional<QString> byLabel
            = childText(corkboard, QStringLiteral("ArrangeFolderSelectionByLabel")))
            corkboardMultipleFolderSelectionArrangedByLabel = JXBoolFromXMLStringValue(*byLabel);
        else if (const QVariant older = takeOlderState(QStringLiteral(".multipleSectionsByLabel")); older.isValid())
            corkboardMultipleFolderSelectionArrangedByLabel = older.toBool();
    }

    if (const platform::XMLElement copyholder = child(element, QStringLiteral("Copyholder")); !copyholder.isNull()) {
        if (const std::optional<QString> orientation
            = PLMXMLElementReading::attribute(copyholder, QStringLiteral("PreferredOrientation")))
            copyholderPrefersHorizontalSplit = orientation->toLower() == QLatin1String("horizontal");
        // A missing attribute keeps the default position; the conversion runs only on text that is
        // there.
        if (const std::optional<QString> position
            = PLMXMLElementReading::attribute(copyholder, QStringLiteral("VerticalPos")))
            copyholderVerticalPosition = copyholderPositionFromStringValue(*position);
        if (const std::optional<QString> position
            = PLMXMLElementReading::attribute(copyholder, QStringLiteral("HorizontalPos")))
            copyholderHorizontalPosition = copyholderPositionFromStringValue(*position);
        if (const std::optional<QString> content = childText(copyholder, QStringLiteral("Content")))
            copyholderBinderDocumentIdentifier = *content;
        if (const std::optional<QString> url = childText(copyholder, QStringLiteral("ExternalURL")))
            copyholderExternalURL = JXURLFromXMLStringValue(*url);
        if (const platform::XMLElement text = child(copyholder, QStringLiteral("Text")); !text.isNull())
            m_copyholderTextEditorSettingsManager
                ->loadSettingsFromPropertyListAndCrossPlatformXMLRepresentation_isNewProject(text, isNewProject);
    }
}

// Brings a stored history into the form historyElement writes. It starts from a copy, so keys
// other than the array and the index are carried over unchanged.
QVariantMap PLMEditorUIStates::updatedNavigationHistoryFromHistory(const QVariantMap& history)
{
    using namespace plmeditoruistates;
    QVariantMap updated = history;
    QVariantList entries;
    for (const QVariant& value : history.value(PLMNavigationHistoryArrayKey).toList()) {
        QVariantMap entry = value.toMap();
        // An entry with neither key points to nothing that could be shown again, so it is dropped.
        if (!entry.contains(binderDocUUIDsKey) && !entry.contains(collectionUUIDKey))
            continue;
        // One range text becomes a list of one. Going through Range also gives it the spelling
        // that Range itself writes.
        if (const QVariant selection = entry.value(aggregateSelectionKey); selection.typeId() == QMetaType::QString)
            entry.insert(
                aggregateSelectionKey, QStringList {platform::Range::fromString(selection.toString()).toString()});
        entries.append(entry);
    }
    updated.insert(PLMNavigationHistoryArrayKey, entries);
    // The index is bounded by the entries that are left: index 4 of five entries becomes 3 when
    // one was dropped. A history without an index starts at 0.
    updated.insert(PLMNavigationHistoryCurrentIndexKey,
        clampedIndex(history.value(PLMNavigationHistoryCurrentIndexKey).toLongLong(), entries.size()));
    return updated;
}
