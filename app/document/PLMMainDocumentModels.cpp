// The metadata models' operations under the document's own names: the section types, the labels and
// statuses and the project's display options, each answered by its model.
#include "PLMMainDocument.h"

// Asked of the model class, not of this project's model, so the project's own section types play
// no part. The two pointers go on unchecked and receive the default group and text identifiers.
QVariantList PLMMainDocument::defaultSectionTypesWithDefaultGroupType_defaultTextType(
    QString* groupIdentifier, QString* textIdentifier)
{
    return PLMSectionTypesModel::defaultSectionTypesWithDefaultGroupType_defaultTextType(
        groupIdentifier, textIdentifier);
}

// The same defaults for callers that do not need the two identifiers.
QVariantList PLMMainDocument::defaultSectionTypes()
{
    return PLMSectionTypesModel::defaultSectionTypes();
}

// The list goes to the model alone. m_project is not touched in this method; the legacy writers
// bring it up to date with putListsIntoProjectContents().
void PLMMainDocument::setSectionTypes(const QVariantList& sectionTypes)
{
    m_metadataModels.sectionTypesModel().setSectionTypes(sectionTypes);
}

// Returns the model's reference without copying. Take a copy, which is cheap for Qt's implicitly
// shared lists, if the value must survive a later setSectionTypes().
const QVariantList& PLMMainDocument::sectionTypes() const
{
    return m_metadataModels.sectionTypesModel().sectionTypes();
}

const QHash<QString, QVariantMap>& PLMMainDocument::sectionTypeLookUp() const
{
    return m_metadataModels.sectionTypesModel().sectionTypeLookUp();
}

// Sets the table separately from the list. This layer does not check that the two agree.
void PLMMainDocument::setSectionTypeLookUp(const QHash<QString, QVariantMap>& lookUp)
{
    m_metadataModels.sectionTypesModel().setSectionTypeLookUp(lookUp);
}

// Folder, text container and text levels are three separate lists, each with its own getter and
// setter. Changing one here does not pass anything to the other two.
const QStringList& PLMMainDocument::folderLevelTypes() const
{
    return m_metadataModels.sectionTypesModel().folderLevelTypes();
}

void PLMMainDocument::setFolderLevelTypes(const QStringList& types)
{
    m_metadataModels.sectionTypesModel().setFolderLevelTypes(types);
}

const QStringList& PLMMainDocument::textContainerLevelTypes() const
{
    return m_metadataModels.sectionTypesModel().textContainerLevelTypes();
}

void PLMMainDocument::setTextContainerLevelTypes(const QStringList& types)
{
    m_metadataModels.sectionTypesModel().setTextContainerLevelTypes(types);
}

const QStringList& PLMMainDocument::textLevelTypes() const
{
    return m_metadataModels.sectionTypesModel().textLevelTypes();
}

void PLMMainDocument::setTextLevelTypes(const QStringList& types)
{
    m_metadataModels.sectionTypesModel().setTextLevelTypes(types);
}

// May change the section types as well as report on them, so it is not a plain query. The bool is
// the model's own answer.
bool PLMMainDocument::fixSectionTypesIfNecessary()
{
    return m_metadataModels.sectionTypesModel().fixSectionTypesIfNecessary();
}

// Takes a reference, so the caller must already have a real item; a pointer has to be tested
// before it is dereferenced for this call.
QString PLMMainDocument::sectionTypeIdentifierForBinderDocument(const PLMBinderDocument& item) const
{
    return m_metadataModels.sectionTypesModel().sectionTypeIdentifierForBinderDocument(item);
}

QVariantMap PLMMainDocument::sectionTypeInfoForBinderDocument(const PLMBinderDocument& item) const
{
    return m_metadataModels.sectionTypesModel().sectionTypeInfoForBinderDocument(item);
}

QString PLMMainDocument::sectionTypeNameForBinderDocument(const PLMBinderDocument& item) const
{
    return m_metadataModels.sectionTypesModel().sectionTypeNameForBinderDocument(item);
}

// Starts from an identifier instead of an item, for callers that have no binder document at hand.
QString PLMMainDocument::sectionTypeNameForIdentifier(const QString& identifier) const
{
    return m_metadataModels.sectionTypesModel().sectionTypeNameForIdentifier(identifier);
}

// Takes the item by reference but answers with a binder document pointer, which is passed back
// exactly as the model gives it.
PLMBinderDocumentPointer PLMMainDocument::ancestorDeterminingDefaultSectionTypeForBinderDocument(
    const PLMBinderDocument& item) const
{
    return m_metadataModels.sectionTypesModel().ancestorDeterminingDefaultSectionTypeForBinderDocument(item);
}

// Menu positions and identifiers are converted by the model in both directions. Use these methods
// instead of indexing sectionTypes() directly, since nothing here promises that menu rows and list
// rows line up.
qsizetype PLMMainDocument::sectionTypePullDownIndexForIdentifier(const QString& identifier) const
{
    return m_metadataModels.sectionTypesModel().sectionTypePullDownIndexForIdentifier(identifier);
}

// The index is signed and is not range-checked here, so a value such as -1, which Qt menus use for
// no selection, reaches the model as -1.
QString PLMMainDocument::sectionTypeForPullDownIndex(qsizetype index) const
{
    return m_metadataModels.sectionTypesModel().sectionTypeForPullDownIndex(index);
}

// A separate conversion from sectionTypeForPullDownIndex(): the same index may stand for something
// else in the subdocument menu, so the two must not be swapped.
QString PLMMainDocument::subdocumentSectionTypeForPullDownIndex(qsizetype index) const
{
    return m_metadataModels.sectionTypesModel().subdocumentSectionTypeForPullDownIndex(index);
}

// Both lists are forwarded as they come and their lengths are not compared here. The arguments
// have the same type, so swapping types and uuids would still compile.
void PLMMainDocument::setSectionTypes_forBinderDocumentsWithUniqueIDs(
    const QStringList& types, const QStringList& uuids)
{
    m_metadataModels.sectionTypesModel().setSectionTypes_forBinderDocumentsWithUniqueIDs(types, uuids);
}

// Sets the default for an item's subdocuments, not the item's own type, which is the job of
// setSectionTypes_forBinderDocumentsWithUniqueIDs().
void PLMMainDocument::setDefaultSubdocumentSectionTypes_forBinderDocumentsWithUniqueIDs(
    const QStringList& types, const QStringList& uuids)
{
    m_metadataModels.sectionTypesModel().setDefaultSubdocumentSectionTypes_forBinderDocumentsWithUniqueIDs(
        types, uuids);
}

// For the end of the run loop. Code that relies on observers having been told before it continues
// should call postSectionTypesDidChangeNotification() instead.
void PLMMainDocument::postSectionTypesDidChangeNotificationAtEndOfRunLoop()
{
    m_metadataModels.sectionTypesModel().postSectionTypesDidChangeNotificationAtEndOfRunLoop();
}

void PLMMainDocument::postSectionTypesDidChangeNotification()
{
    m_metadataModels.sectionTypesModel().postSectionTypesDidChangeNotification();
}

// From here on the label and status model answers. Labels and statuses are parallel sets with
// matching methods, and a tag from one set means nothing in the other.
QString PLMMainDocument::labelTitle() const
{
    return m_metadataModels.labelAndStatusModel().labelTitle();
}

void PLMMainDocument::setLabelTitle(const QString& title)
{
    m_metadataModels.labelAndStatusModel().setLabelTitle(title);
}

QString PLMMainDocument::statusTitle() const
{
    return m_metadataModels.labelAndStatusModel().statusTitle();
}

void PLMMainDocument::setStatusTitle(const QString& title)
{
    m_metadataModels.labelAndStatusModel().setStatusTitle(title);
}

// A reference to the model's list, not a copy; copy it before changing labels while looping over
// it.
const QVariantList& PLMMainDocument::labelList() const
{
    return m_metadataModels.labelAndStatusModel().labelList();
}

const QVariantList& PLMMainDocument::statusList() const
{
    return m_metadataModels.labelAndStatusModel().statusList();
}

// Hands over a whole new list. Binder documents that use a label left out of it are not visited by
// this method; see trimDeletedLabelsFromAllBinderDocuments().
void PLMMainDocument::setLabelList(const QVariantList& labels)
{
    m_metadataModels.labelAndStatusModel().setLabelList(labels);
}

void PLMMainDocument::setStatusList(const QVariantList& statuses)
{
    m_metadataModels.labelAndStatusModel().setStatusList(statuses);
}

// Labels are passed as full entries, whereas addStatusNamesToStatusList() takes bare names.
void PLMMainDocument::addLabelsToLabelList(const QVariantList& labels)
{
    m_metadataModels.labelAndStatusModel().addLabelsToLabelList(labels);
}

void PLMMainDocument::addStatusNamesToStatusList(const QStringList& names)
{
    m_metadataModels.labelAndStatusModel().addStatusNamesToStatusList(names);
}

// Const, so asking does not reserve the tag. Add the new label before asking again, or both
// requests may get the same number.
qint64 PLMMainDocument::nextUsableLabelTag() const
{
    return m_metadataModels.labelAndStatusModel().nextUsableLabelTag();
}

qint64 PLMMainDocument::nextUsableStatusTag() const
{
    return m_metadataModels.labelAndStatusModel().nextUsableStatusTag();
}

// Takes a tag, not a row. Both are plain integers, so the compiler will not notice an index passed
// by mistake.
void PLMMainDocument::setDefaultLabelTag(qint64 tag)
{
    m_metadataModels.labelAndStatusModel().setDefaultLabelTag(tag);
}

void PLMMainDocument::setDefaultStatusTag(qint64 tag)
{
    m_metadataModels.labelAndStatusModel().setDefaultStatusTag(tag);
}

// Tags identify a label and indexes give its place, so the two can differ: a label with tag 7 may
// well sit at index 1. Store tags, and convert to an index only for display.
qsizetype PLMMainDocument::labelIndexForTag(qint64 tag) const
{
    return m_metadataModels.labelAndStatusModel().labelIndexForTag(tag);
}

// Searches the list passed in instead of the project's own, which suits a list that is still being
// edited or comes from elsewhere.
qsizetype PLMMainDocument::labelIndexForTag_inLabelList(qint64 tag, const QVariantList& labels)
{
    return PLMLabelAndStatusModel::labelIndexForTag_inLabelList(tag, labels);
}

qsizetype PLMMainDocument::statusIndexForTag(qint64 tag) const
{
    return m_metadataModels.labelAndStatusModel().statusIndexForTag(tag);
}

qsizetype PLMMainDocument::statusIndexForTag_inStatusList(qint64 tag, const QVariantList& statuses)
{
    return PLMLabelAndStatusModel::statusIndexForTag_inStatusList(tag, statuses);
}

// The reverse of labelIndexForTag(). The index is not checked in this layer.
qint64 PLMMainDocument::labelTagForIndex(qsizetype index) const
{
    return m_metadataModels.labelAndStatusModel().labelTagForIndex(index);
}

qint64 PLMMainDocument::statusTagForIndex(qsizetype index) const
{
    return m_metadataModels.labelAndStatusModel().statusTagForIndex(index);
}

// Lets a caller test a stored tag, for instance one whose label may since have been removed,
// before using it.
bool PLMMainDocument::labelTagIsValid(qint64 tag) const
{
    return m_metadataModels.labelAndStatusModel().labelTagIsValid(tag);
}

bool PLMMainDocument::statusTagIsValid(qint64 tag) const
{
    return m_metadataModels.labelAndStatusModel().statusTagIsValid(tag);
}

QString PLMMainDocument::labelNameForTag(qint64 tag) const
{
    return m_metadataModels.labelAndStatusModel().labelNameForTag(tag);
}

QString PLMMainDocument::statusNameForTag(qint64 tag) const
{
    return m_metadataModels.labelAndStatusModel().statusNameForTag(tag);
}

// Goes from name to tag. Names can be edited, so keep the tag rather than the name when a lasting
// link is needed.
qint64 PLMMainDocument::tagForLabelName(const QString& name) const
{
    return m_metadataModels.labelAndStatusModel().tagForLabelName(name);
}

qint64 PLMMainDocument::tagForStatusName(const QString& name) const
{
    return m_metadataModels.labelAndStatusModel().tagForStatusName(name);
}

// The tag belongs to the other project and has meaning only together with that project's list, so
// pass both from the same source. The result is a tag for this project.
qint64 PLMMainDocument::labelTagMatchingExternalProjectLabelTag_externalLabelList(
    qint64 tag, const QVariantList& labels) const
{
    return m_metadataModels.labelAndStatusModel().labelTagMatchingExternalProjectLabelTag_externalLabelList(
        tag, labels);
}

// Status counterpart of the label match above, with the same need for tag and list to come from
// one project.
qint64 PLMMainDocument::statusTagMatchingExternalProjectStatusTag_externalStatusList(
    qint64 tag, const QVariantList& statuses) const
{
    return m_metadataModels.labelAndStatusModel().statusTagMatchingExternalProjectStatusTag_externalStatusList(
        tag, statuses);
}

// Returns the entry by value, so editing the map does not change the project's label. Use
// setLabelColor_forTag() or setLabelList() for that.
QVariantMap PLMMainDocument::labelForTag(qint64 tag) const
{
    return m_metadataModels.labelAndStatusModel().labelForTag(tag);
}

QColor PLMMainDocument::labelColorForTag(qint64 tag) const
{
    return m_metadataModels.labelAndStatusModel().labelColorForTag(tag);
}

// Starts from the item, sparing the caller the step of finding its label tag first.
QColor PLMMainDocument::labelColorForBinderDocument(const PLMBinderDocument& item) const
{
    return m_metadataModels.labelAndStatusModel().labelColorForBinderDocument(item);
}

// Looks up by title, and the caller chooses whether case counts: with false, "Draft" and "draft"
// are meant to match.
QColor PLMMainDocument::colorForLabelWithTitle_caseSensitive(const QString& title, bool caseSensitive) const
{
    return m_metadataModels.labelAndStatusModel().colorForLabelWithTitle_caseSensitive(title, caseSensitive);
}

void PLMMainDocument::setLabelColor_forTag(const QColor& color, qint64 tag)
{
    m_metadataModels.labelAndStatusModel().setLabelColor_forTag(color, tag);
}

// Draws from the label map given, so it also works for a label that is not in the project's list.
// The view pointer is forwarded without a test.
platform::Image PLMMainDocument::iconForLabel_imageSize_borderSize_stroke_view(
    const QVariantMap& label, QSizeF imageSize, QSizeF borderSize, bool stroke, const QWidget* view)
{
    return PLMLabelAndStatusModel::iconForLabel_imageSize_borderSize_stroke_view(
        label, imageSize, borderSize, stroke, view);
}

platform::Image PLMMainDocument::iconForLabel(const QVariantMap& label)
{
    return PLMLabelAndStatusModel::iconForLabel(label);
}

// Needs this project's model, since only an index is given, unlike iconForLabel(), which receives
// the label itself.
platform::Image PLMMainDocument::iconForLabelAtIndex(qsizetype index) const
{
    return m_metadataModels.labelAndStatusModel().iconForLabelAtIndex(index);
}

platform::Image PLMMainDocument::iconForLabelAtIndex_inView(qsizetype index, const QWidget* view) const
{
    return m_metadataModels.labelAndStatusModel().iconForLabelAtIndex_inView(index, view);
}

platform::Image PLMMainDocument::blankLabelImage()
{
    return PLMLabelAndStatusModel::blankLabelImage();
}

// The item comes as a pointer here, not a reference as in labelColorForBinderDocument(), and is
// passed on untested. With allowNil the caller states whether it can cope with getting no colour,
// so check the result with QColor::isValid() in that case.
QColor PLMMainDocument::tintedLabelColorForBinderDocument_backgroundColor_view_allowNil(
    const PLMBinderDocument* item, const QColor& backgroundColor, const QWidget* view, bool allowNil) const
{
    return m_metadataModels.labelAndStatusModel().tintedLabelColorForBinderDocument_backgroundColor_view_allowNil(
        item, backgroundColor, view, allowNil);
}

// Names a kind of background instead of giving its colour, leaving the model to find the colour.
QColor PLMMainDocument::tintedLabelColorForBinderDocument_backgroundColorType_view(
    const PLMBinderDocument* item, PLMLabelAndStatusModel::BackgroundColorType type, const QWidget* view) const
{
    return m_metadataModels.labelAndStatusModel().tintedLabelColorForBinderDocument_backgroundColorType_view(
        item, type, view);
}

QColor PLMMainDocument::tintedLabelColorForBinderDocument_backgroundColorType(
    const PLMBinderDocument* item, PLMLabelAndStatusModel::BackgroundColorType type) const
{
    return m_metadataModels.labelAndStatusModel().tintedLabelColorForBinderDocument_backgroundColorType(item, type);
}

// Takes tags, not indexes. As with section types, the two lists go on without their lengths being
// compared.
void PLMMainDocument::setLabels_forBinderDocumentsWithUniqueIDs(const QList<qint64>& tags, const QStringList& uuids)
{
    m_metadataModels.labelAndStatusModel().setLabels_forBinderDocumentsWithUniqueIDs(tags, uuids);
}

void PLMMainDocument::setStatusItems_forBinderDocumentsWithUniqueIDs(
    const QList<qint64>& tags, const QStringList& uuids)
{
    m_metadataModels.labelAndStatusModel().setStatusItems_forBinderDocumentsWithUniqueIDs(tags, uuids);
}

// Creation dates are handled by the label and status model too, so that is where to look for this
// behaviour.
void PLMMainDocument::setCreatedDates_forBinderDocumentsWithUniqueIDs(
    const QList<QDateTime>& dates, const QStringList& uuids)
{
    m_metadataModels.labelAndStatusModel().setCreatedDates_forBinderDocumentsWithUniqueIDs(dates, uuids);
}

// Covers labels only; duplicate statuses need fixDuplicateStatusItems(), which this does not call.
void PLMMainDocument::fixDuplicateLabels()
{
    m_metadataModels.labelAndStatusModel().fixDuplicateLabels();
}

void PLMMainDocument::fixDuplicateStatusItems()
{
    m_metadataModels.labelAndStatusModel().fixDuplicateStatusItems();
}

// Works on the binder documents, not on the list. Call it after the label list has its final
// content, because what counts as deleted depends on that list.
void PLMMainDocument::trimDeletedLabelsFromAllBinderDocuments()
{
    m_metadataModels.labelAndStatusModel().trimDeletedLabelsFromAllBinderDocuments();
}

void PLMMainDocument::trimDeletedStatusItemsFromAllBinderDocuments()
{
    m_metadataModels.labelAndStatusModel().trimDeletedStatusItemsFromAllBinderDocuments();
}

// The remaining methods go to the project display options, which belong to this project's models.
bool PLMMainDocument::isContinuousSpellCheckingEnabled() const
{
    return m_metadataModels.projectDisplayOptions().isContinuousSpellCheckingEnabled();
}

// A toggle carries no target value. To reach a given state, compare
// isContinuousSpellCheckingEnabled() first and call this only if it differs.
void PLMMainDocument::toggleContinuousSpellCheckingForDocument()
{
    m_metadataModels.projectDisplayOptions().toggleContinuousSpellCheckingForDocument();
}

bool PLMMainDocument::isGrammarCheckingEnabled() const
{
    return m_metadataModels.projectDisplayOptions().isGrammarCheckingEnabled();
}

void PLMMainDocument::toggleGrammarCheckingForDocument()
{
    m_metadataModels.projectDisplayOptions().toggleGrammarCheckingForDocument();
}

bool PLMMainDocument::isAutomaticQuoteSubstitutionEnabled() const
{
    return m_metadataModels.projectDisplayOptions().isAutomaticQuoteSubstitutionEnabled();
}

// The state this changes is read through isAutomaticQuoteSubstitutionEnabled(), despite the
// different wording; dashes follow the same pattern.
void PLMMainDocument::toggleSmartQuotesForDocument()
{
    m_metadataModels.projectDisplayOptions().toggleSmartQuotesForDocument();
}

bool PLMMainDocument::isAutomaticDashSubstitutionEnabled() const
{
    return m_metadataModels.projectDisplayOptions().isAutomaticDashSubstitutionEnabled();
}

void PLMMainDocument::toggleSmartDashesForDocument()
{
    m_metadataModels.projectDisplayOptions().toggleSmartDashesForDocument();
}

bool PLMMainDocument::usesVerticalTextLayout() const
{
    return m_metadataModels.projectDisplayOptions().usesVerticalTextLayout();
}

// Safe to repeat with the same value, unlike the toggle below, so prefer it when the wanted state
// is known.
void PLMMainDocument::setUsesVerticalTextLayout(bool v)
{
    m_metadataModels.projectDisplayOptions().setUsesVerticalTextLayout(v);
}

void PLMMainDocument::toggleUsesVerticalTextLayout()
{
    m_metadataModels.projectDisplayOptions().toggleUsesVerticalTextLayout();
}

void PLMMainDocument::setShowsBinderSubdocumentsCount(bool v)
{
    m_metadataModels.projectDisplayOptions().setShowsBinderSubdocumentsCount(v);
}

void PLMMainDocument::toggleShowsBinderSubdocumentsCount()
{
    m_metadataModels.projectDisplayOptions().toggleShowsBinderSubdocumentsCount();
}

bool PLMMainDocument::showsInspectorFootnoteNumbering() const
{
    return m_metadataModels.projectDisplayOptions().showsInspectorFootnoteNumbering();
}

void PLMMainDocument::setShowsInspectorFootnoteNumbering(bool v)
{
    m_metadataModels.projectDisplayOptions().setShowsInspectorFootnoteNumbering(v);
}

void PLMMainDocument::toggleShowsInspectorFootnoteNumbering()
{
    m_metadataModels.projectDisplayOptions().toggleShowsInspectorFootnoteNumbering();
}

// Controls only the question asked before renumbering and is separate from
// showsInspectorFootnoteNumbering(), which covers the numbers themselves.
bool PLMMainDocument::showsPromptBeforeUpdatingInspectorFootnoteNumbering() const
{
    return m_metadataModels.projectDisplayOptions().showsPromptBeforeUpdatingInspectorFootnoteNumbering();
}

void PLMMainDocument::setShowsPromptBeforeUpdatingInspectorFootnoteNumbering(bool v)
{
    m_metadataModels.projectDisplayOptions().setShowsPromptBeforeUpdatingInspectorFootnoteNumbering(v);
}

void PLMMainDocument::toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering()
{
    m_metadataModels.projectDisplayOptions().toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering();
}

// Label display has a separate option for each place (icons, binder, outliner rows, index cards,
// corkboards), so this one leaves the others alone at this level.
void PLMMainDocument::setShowLabelsInIcons(bool v)
{
    m_metadataModels.projectDisplayOptions().setShowLabelsInIcons(v);
}

void PLMMainDocument::toggleShowLabelsInIcons()
{
    m_metadataModels.projectDisplayOptions().toggleShowLabelsInIcons();
}

bool PLMMainDocument::showLabelsInBinder() const
{
    return m_metadataModels.projectDisplayOptions().showLabelsInBinder();
}

void PLMMainDocument::toggleShowLabelsInBinder()
{
    m_metadataModels.projectDisplayOptions().toggleShowLabelsInBinder();
}

// A separate option from showLabelsInBinder(); code that draws binder labels has to ask both.
bool PLMMainDocument::usesFullWidthBinderLabels() const
{
    return m_metadataModels.projectDisplayOptions().usesFullWidthBinderLabels();
}

void PLMMainDocument::toggleFullWidthBinderLabels()
{
    m_metadataModels.projectDisplayOptions().toggleFullWidthBinderLabels();
}

bool PLMMainDocument::showLabelColorsInPlumenings() const
{
    return m_metadataModels.projectDisplayOptions().showLabelColorsInPlumenings();
}

void PLMMainDocument::setShowLabelColorsInPlumenings(bool v)
{
    m_metadataModels.projectDisplayOptions().setShowLabelColorsInPlumenings(v);
}

void PLMMainDocument::toggleShowLabelColorsInPlumenings()
{
    m_metadataModels.projectDisplayOptions().toggleShowLabelColorsInPlumenings();
}

bool PLMMainDocument::tintOutlinerRowsWithLabelColor() const
{
    return m_metadataModels.projectDisplayOptions().tintOutlinerRowsWithLabelColor();
}

void PLMMainDocument::toggleTintOutlinerRowsWithLabelColor()
{
    m_metadataModels.projectDisplayOptions().toggleTintOutlinerRowsWithLabelColor();
}

bool PLMMainDocument::tintIndexCardsWithLabelColor() const
{
    return m_metadataModels.projectDisplayOptions().tintIndexCardsWithLabelColor();
}

void PLMMainDocument::toggleTintIndexCardsWithLabelColor()
{
    m_metadataModels.projectDisplayOptions().toggleTintIndexCardsWithLabelColor();
}

bool PLMMainDocument::showLabelsInCorkboards() const
{
    return m_metadataModels.projectDisplayOptions().showLabelsInCorkboards();
}

void PLMMainDocument::toggleShowLabelsInCorkboards()
{
    m_metadataModels.projectDisplayOptions().toggleShowLabelsInCorkboards();
}

bool PLMMainDocument::showStatusStampsInCorkboards() const
{
    return m_metadataModels.projectDisplayOptions().showStatusStampsInCorkboards();
}

void PLMMainDocument::toggleShowStatusStampsInCorkboards()
{
    m_metadataModels.projectDisplayOptions().toggleShowStatusStampsInCorkboards();
}

bool PLMMainDocument::showKeywordColorsInCorkboards() const
{
    return m_metadataModels.projectDisplayOptions().showKeywordColorsInCorkboards();
}

void PLMMainDocument::toggleShowKeywordColorsInCorkboards()
{
    m_metadataModels.projectDisplayOptions().toggleShowKeywordColorsInCorkboards();
}

bool PLMMainDocument::showCardNumbersInCorkboards() const
{
    return m_metadataModels.projectDisplayOptions().showCardNumbersInCorkboards();
}

void PLMMainDocument::setShowCardNumbersInCorkboards(bool v)
{
    m_metadataModels.projectDisplayOptions().setShowCardNumbersInCorkboards(v);
}

void PLMMainDocument::toggleShowCardNumbersInCorkboards()
{
    m_metadataModels.projectDisplayOptions().toggleShowCardNumbersInCorkboards();
}

// Only about where numbering restarts. Whether numbers are shown at all is answered by
// showCardNumbersInCorkboards().
bool PLMMainDocument::corkboardCardNumbersRestartAtSections() const
{
    return m_metadataModels.projectDisplayOptions().corkboardCardNumbersRestartAtSections();
}

void PLMMainDocument::toggleCorkboardCardNumbersRestartAtSections()
{
    m_metadataModels.projectDisplayOptions().toggleCorkboardCardNumbersRestartAtSections();
}

bool PLMMainDocument::corkboardSnapsToGrid() const
{
    return m_metadataModels.projectDisplayOptions().corkboardSnapsToGrid();
}

void PLMMainDocument::setCorkboardSnapsToGrid(bool v)
{
    m_metadataModels.projectDisplayOptions().setCorkboardSnapsToGrid(v);
}

void PLMMainDocument::toggleCorkboardSnapsToGrid()
{
    m_metadataModels.projectDisplayOptions().toggleCorkboardSnapsToGrid();
}

bool PLMMainDocument::corkboardDrawsBlankCardsAsGhosts() const
{
    return m_metadataModels.projectDisplayOptions().corkboardDrawsBlankCardsAsGhosts();
}

void PLMMainDocument::toggleCorkboardDrawsBlankCardsAsGhosts()
{
    m_metadataModels.projectDisplayOptions().toggleCorkboardDrawsBlankCardsAsGhosts();
}

double PLMMainDocument::hyphenationFactor() const
{
    return m_metadataModels.projectDisplayOptions().hyphenationFactor();
}

// The factor is forwarded without being limited to a range here.
void PLMMainDocument::setHyphenationFactor(double factor)
{
    m_metadataModels.projectDisplayOptions().setHyphenationFactor(factor);
}

// Returns the options together as one map by value, the counterpart of
// loadMetaDataAppearanceOptions(); changing the returned map has no effect until it is loaded
// back.
QVariantMap PLMMainDocument::metaDataAppearanceOptions() const
{
    return m_metadataModels.projectDisplayOptions().metaDataAppearanceOptions();
}

// Takes a whole map in one call. Keys are not examined here, so the display options model decides
// what a missing or unknown one means.
void PLMMainDocument::loadMetaDataAppearanceOptions(const QVariantMap& options)
{
    m_metadataModels.projectDisplayOptions().loadMetaDataAppearanceOptions(options);
}
