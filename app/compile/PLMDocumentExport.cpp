/*
 * Supplies a document export with what it needs from one project: item lists, texts, snapshots,
 * metadata, interface state and the attributes for RTF and Word output. Most methods hold no data
 * of their own; they look up the matching port of m_document and pass the question on. The larger
 * ones gather several answers into one value, dropping or keeping empty results by their own
 * rules. An export is obtained through make(), which prefers a maker installed beforehand with
 * setMaker(). Progress is reported through a separate object that drives a panel through begin,
 * advance, setBusy and end.
 */
#include "app/document/PLMDocumentExport.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMProjectDisplayOptions.h"

#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompilationTextMethods.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileRevisionColors.h"
#include "app/document/PLMDocumentPageSettings.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/ports/PLMProjectImportExportPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectSnapshotsPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "app/script/JXFountainWriter.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "framework/foundation/PLMUserInformation.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UserDefaults.h"

namespace plmdocumentexport {

// The export's progress in the project's progress panel.
class DocumentExportProgress : public PLMExportProgress {
public:
    // The panel is fully set up before it is started, so it opens with the right title and range.
    // Resetting the value to 0 matters because advance() counts on from whatever value the panel
    // holds.
    void begin(const QString& title, double maximum) override
    {
        m_panel.setTitle(title);
        m_panel.setMessage(title);
        m_panel.setDeterminate(true, maximum);
        m_panel.setValue(0);
        m_panel.begin();
    }
    void advance() override
    {
        // The panel itself is the counter; no second count is kept here. After begin(title, 3),
        // three calls take the value from 0 to 3. Nothing in this method stops at the maximum, so
        // the caller must pass begin() the number of steps it will report.
        m_panel.setValue(m_panel.value() + 1);
        m_panel.runOnce();
    }
    void setBusy(const QString& detail) override
    {
        // Leaves the counted mode for work of unknown length. Within this class only begin()
        // switches the panel back to a determinate range, and it also sets the count back to 0.
        m_panel.setDeterminate(false);
        m_panel.setDetail(detail);
        m_panel.draw();
    }
    void end() override { m_panel.end(); }

private:
    // Held by value, so the panel lives exactly as long as the progress object. Two objects from
    // makeProgress() therefore have separate panels and counts.
    PLMProgressPanel m_panel;
};

} // namespace plmdocumentexport

using namespace plmdocumentexport;

// Nothing is read from the project here. The ports are looked up when a method is called, so an
// answer reflects the project at that moment and not at construction.
PLMDocumentExport::PLMDocumentExport(PLMProjectPort& document)
    : m_document(document)
{
}

PLMDocumentExport::~PLMDocumentExport() = default;

namespace {

// One maker serves the whole process, not one project. As a static inside a function it is
// constructed on first use, so setMaker() may be called even while other static objects are still
// being initialised.
PLMDocumentExport::Maker& installedDocumentExportMaker()
{
    static PLMDocumentExport::Maker maker;
    return maker;
}

} // namespace

// Replaces the maker used before. Exports already made are unaffected, and an empty maker brings
// back the plain PLMDocumentExport in make().
void PLMDocumentExport::setMaker(Maker maker)
{
    installedDocumentExportMaker() = std::move(maker);
}

std::unique_ptr<PLMDocumentExport> PLMDocumentExport::make(PLMProjectPort& document)
{
    // The condition binds a reference and then tests whether the maker is set, so the maker is not
    // copied. What it returns goes to the caller unchecked, including a null pointer.
    if (const Maker& maker = installedDocumentExportMaker())
        return maker(document);
    return std::make_unique<PLMDocumentExport>(document);
}

QWidget* PLMDocumentExport::window() const
{
    // Without the project window's own adapter there is no window to show sheets on.
    return nullptr;
}

QString PLMDocumentExport::packagePath() const
{
    return PLMProjectPathPort::of(m_document).projectPath();
}

std::unique_ptr<PLMExportProgress> PLMDocumentExport::makeProgress()
{
    return std::make_unique<DocumentExportProgress>();
}

PLMBinderDocumentList PLMDocumentExport::exportSelection() const
{
    // No view is known here from which a selection could be read, so the list is empty, as it is
    // in currentSelection().
    return PLMBinderDocumentList();
}

PLMBinderDocumentList PLMDocumentExport::currentSelection() const
{
    return PLMBinderDocumentList();
}

PLMBinderDocumentList PLMDocumentExport::topLevelBinderDocuments() const
{
    return PLMProjectBinderPort::of(m_document).binderController()->contents();
}

PLMBinderDocumentList PLMDocumentExport::allBinderDocuments() const
{
    return PLMProjectItemsPort::of(m_document).allBinderDocuments();
}

bool PLMDocumentExport::isRootFolder(const PLMBinderDocumentPointer& item) const
{
    // The check works on a list, so the item is wrapped in a list of one and the answer concerns
    // this item alone.
    return PLMBinderTree::documentsContainUnmovableRootFolder({item});
}

QString PLMDocumentExport::displayTitle(const PLMBinderDocumentPointer& item) const
{
    return item->displayTitleForMainDocument(&m_document);
}

std::shared_ptr<JXTextStorage> PLMDocumentExport::mainText(const PLMBinderDocumentPointer& item)
{
    return PLMItemTextStoragesPort::of(m_document).mainTextStorageForBinderDocument(item);
}

std::shared_ptr<JXTextStorage> PLMDocumentExport::notesText(const PLMBinderDocumentPointer& item)
{
    return PLMItemTextStoragesPort::of(m_document).notesTextStorageForBinderDocument(item);
}

QString PLMDocumentExport::synopsisString(const PLMBinderDocumentPointer& item) const
{
    return PLMItemTextQueriesPort::of(m_document).synopsisStringForBinderDocument(item);
}

QString PLMDocumentExport::textString(const PLMBinderDocumentPointer& item) const
{
    return PLMItemTextQueriesPort::of(m_document).textStringForBinderDocument(item);
}

QString PLMDocumentExport::notesString(const PLMBinderDocumentPointer& item) const
{
    return PLMItemEditsPort::of(m_document).notesStringForBinderDocument(item);
}

// The list is requested with lazy loading, so the text of a snapshot is fetched separately in the
// loop. The result keeps the order and number of the records: one without a text storage still
// appears, with its title, its date and an empty text.
QList<PLMExportSnapshot> PLMDocumentExport::snapshots(const PLMBinderDocumentPointer& item)
{
    QList<PLMExportSnapshot> snapshots;
    PLMSnapshotList records
        = PLMProjectSnapshotsPort::of(m_document).snapshotsForBinderDocument_loadTextLazily(item, true);
    for (PLMSnapshot& record : records) {
        const std::shared_ptr<JXTextStorage> text
            = PLMProjectSnapshotsPort::of(m_document).textStorageForSnapshot_ofBinderDocument(&record, item);
        snapshots.append(
            {record.title, record.date, text ? platform::AttributedString(*text) : platform::AttributedString()});
    }
    return snapshots;
}

PLMExportMetaData PLMDocumentExport::metaData(const PLMBinderDocumentPointer& item) const
{
    PLMExportMetaData data;
    data.created = item->createdDate();
    data.modified = item->modifiedDate();
    data.statusTitle = PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel().statusTitle();
    // The item holds only a tag for its status, and likewise for its label. The project's model
    // turns the tag into a name and also supplies the heading under which the names stand.
    data.statusName
        = PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel().statusNameForTag(item->status());
    data.labelTitle = PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel().labelTitle();
    data.labelName = PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel().labelNameForTag(item->label());
    // The keywords travel as one joined entry, not one entry per keyword: "war" and "peace" give a
    // list holding the single string "war, peace". Without keywords the list stays empty, so no
    // blank entry is exported.
    const QString keywords = item->keywordStringFromProjectKeywords_joinedByString(
        PLMBinderMetadataPort::of(m_document).keywordLookup(), QStringLiteral(", "));
    if (!keywords.isEmpty())
        data.keywords = QStringList {keywords};
    // A field's value is looked up by its identifier but written under its title: the title
    // "Place" with the value "Rome" gives "Place: Rome". Fields without a value for this item are
    // left out, so the list can be shorter than the project's field list.
    for (const QVariant& field : PLMBinderMetadataPort::of(m_document).customMetaDataList()) {
        const QVariantMap map = field.toMap();
        const QString value = PLMBinderMetadataPort::of(m_document)
                                  .stringForCustomMetaDataIdentifier_binderDocument(
                                      map.value(QStringLiteral("Identifier")).toString(), *item);
        if (!value.isEmpty())
            data.customMetaData.append(map.value(QStringLiteral("Title")).toString() + QStringLiteral(": ") + value);
    }
    data.synopsis = PLMItemTextQueriesPort::of(m_document).synopsisStringForBinderDocument(item);
    return data;
}

QString PLMDocumentExport::filePath(const PLMBinderDocumentPointer& item) const
{
    return PLMItemFilesPort::of(m_document).filePathForBinderDocument_resolvingAliases(item, false);
}

// The reason is written to declined only on refusal. On success the string keeps its earlier
// content, so callers must go by the returned bool. A null pointer is accepted when the reason is
// not wanted.
bool PLMDocumentExport::mayCopyFileOf(const PLMBinderDocumentPointer& item, QString* declined)
{
    if (PLMItemFilesPort::of(m_document).mayReadOutsideContentOfBinderDocument(item))
        return true;
    if (declined)
        *declined = PLMItemFilesPort::of(m_document).outsideTargetOfContentOfBinderDocument(item);
    return false;
}

QVariant PLMDocumentExport::UIStateForKey(const QString& key) const
{
    return PLMProjectUIStatesPort::of(m_document).UIStateForKey(key);
}

void PLMDocumentExport::setUIState(const QVariant& value, const QString& key)
{
    PLMProjectUIStatesPort::of(m_document).setUIElementState_forKey(value, key);
}

QString PLMDocumentExport::defaultExportFolder() const
{
    return PLMProjectImportExportPort::of(m_document).defaultExportFolder();
}

void PLMDocumentExport::setDefaultExportFolder(const QString& folder)
{
    PLMProjectImportExportPort::of(m_document).setDefaultExportFolder(folder);
}

QString PLMDocumentExport::authorName() const
{
    return PLMUserInformation::sharedUserInformation().fullName();
}

QVariantMap PLMDocumentExport::docAttributesWithPageSettingsFromAttributes(const QVariantMap& attributes) const
{
    return PLMDocumentPageSettings::docAttributesWithPageSettingsFromAttributes(m_document, attributes);
}

// Starts from an empty map, unlike docxAttributesFromAttributes(), which extends the caller's. The
// preference is worded as a negative: styles are included while it reads false. The orientation
// key is present only for vertical layout, so its absence means horizontal.
QVariantMap PLMDocumentExport::RTFAttributes() const
{
    QVariantMap attributes;
    if (!platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMRTFDoNotExportStyles"))) {
        QVariantList styles;
        for (const JXStyleRef& style : PLMProjectModelsPort::of(m_document).stylesManager().styles())
            styles.append(style->values());
        attributes.insert(JXRTFStyles, styles);
    }
    if (PLMProjectDisplayOptionsPort::of(m_document).projectDisplayOptions().usesVerticalTextLayout())
        attributes.insert(JXRTFLayoutOrientationVertical, true);
    return attributes;
}

// Works on a copy of the given attributes and returns it. Entries under other keys survive, while
// those set here replace the caller's. The style preference is the one RTFAttributes() reads, so
// it governs both formats despite its name.
QVariantMap PLMDocumentExport::docxAttributesFromAttributes(const QVariantMap& attributes) const
{
    QVariantMap docx = attributes;
    if (!platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMRTFDoNotExportStyles"))) {
        JXDocxStyleTable paragraphStyles;
        JXDocxStyleTable characterStyles;
        JXStylesManager::getDocxParagraphStyles_characterStyles_fromStyles(
            &paragraphStyles, &characterStyles, PLMProjectModelsPort::of(m_document).stylesManager().styles());
        // Copies a style table entry by entry into a QVariantMap, the form in which it can be
        // stored as a value in the attributes.
        const auto table = [](const JXDocxStyleTable& styles) {
            QVariantMap map;
            for (auto it = styles.cbegin(); it != styles.cend(); ++it)
                map.insert(it.key(), it.value());
            return map;
        };
        // An empty table is not inserted, so a project without paragraph styles leaves any table
        // the caller passed under this key in place. The character styles below follow the same
        // rule.
        if (!paragraphStyles.isEmpty())
            docx.insert(JXDocxParagraphStyles, table(paragraphStyles));
        if (!characterStyles.isEmpty())
            docx.insert(JXDocxCharacterStyles, table(characterStyles));
    }
    if (PLMProjectDisplayOptionsPort::of(m_document).projectDisplayOptions().usesVerticalTextLayout())
        docx.insert(JXDocxLayoutOrientationVertical, true);
    docx.insert(JXDocxColorsAndUnderlinesLinks, true);
    // An empty marker sets no key, which keeps a marker already in the caller's attributes instead
    // of blanking it.
    if (const QString marker = footnoteMarker(); !marker.isEmpty())
        docx.insert(JXDocxFootnoteMarker, marker);
    return docx;
}

QString PLMDocumentExport::footnoteMarker() const
{
    return PLMProjectPreferencesController::inspectorFootnoteMarkerForMainDocument(&m_document);
}

void PLMDocumentExport::replaceWebDocumentLinksWithHyperlinks(platform::MutableAttributedString& text) const
{
    // The text is changed in place. Without a binder there is nothing to look the linked documents
    // up in, and the text stays as it was.
    if (PLMBinderTree* binder = PLMProjectBinderPort::of(m_document).binderController())
        PLMCompilationTextMethods::replaceWebDocumentPlumenerLinksWithHyperlinksUsingBinderController(text, *binder);
}

void PLMDocumentExport::embedLinkedImages(platform::MutableAttributedString& text) const
{
    // The project's engine names a picture of an item after the item; it changes nothing of its own here.
    PLMProjectObjectsPort::of(m_document)
        .compileDraftHelper()
        .convertSymbolicLinkImagesInText_allowVectorImages(text, true);
}

QMap<qint64, platform::Attributes> PLMDocumentExport::FCFScriptElementFormats() const
{
    return PLMProjectFormatsPort::of(m_document).FCFScriptElementFormats();
}

QList<QVariantMap> PLMDocumentExport::FDXScriptElements() const
{
    return PLMProjectFormatsPort::of(m_document).FDXScriptElements();
}

std::optional<QList<QColor>> PLMDocumentExport::FDXRevisionColors() const
{
    QList<QColor> colours;
    // The revision colours' preference keys, which the text views read too.
    for (const QString& key : PLMCompileRevisionColorKeys) {
        // Colours that are not valid are skipped, so a position in the result need not match the
        // position of its key: with only the first and third of three colours valid, index 1 holds
        // the third. The optional is set even when the list is empty.
        if (const QColor colour = platform::UserDefaults::standard().colorForKey(key); colour.isValid())
            colours.append(colour);
    }
    return colours;
}

QString PLMDocumentExport::fountainStringFromText(const platform::AttributedString& text) const
{
    // The helper is built anew for the call and must have its units and elements before the writer
    // gets it, so that the text is read by the project's current script settings. The empty last
    // argument means no title page data is passed.
    JXScreenplayTextHelper helper;
    const PLMScriptSettings settings = PLMProjectFormatsPort::of(m_document).currentScriptSettings();
    helper.setParagraphStyleUnits(quint64(settings.paragraphStyleUnits));
    helper.setScriptElements(settings.elements);
    return JXFountainWriter::fountainStringFromAttributedString_scriptHelper_titlePageMetaData(text, helper, {});
}

QString PLMDocumentExport::multiMarkdownStringFromText(
    const platform::AttributedString& text, bool removeCommentsAndAnnotations, QVariantList* images)
{
    // Two bools stand side by side here: the fixed false keeps the footnotes, and the second is
    // the caller's choice about comments and annotations. The images pointer is handed through
    // untouched.
    return PLMCompileDraftHelper::
        multiMarkdownStringFromAttributedString_mainDocument_removeFootnotes_removeCommentsAndAnnotations_images(
            text, &m_document, false, removeCommentsAndAnnotations, images);
}

platform::MutableAttributedString PLMDocumentExport::richTextConvertedToMultiMarkdown(
    const platform::AttributedString& text) const
{
    // The conversion edits its argument, so it runs on a mutable copy and the caller's text stays
    // unchanged. Block and span styles are skipped, and annotations and footnotes are passed as
    // the boundaries for formatting.
    platform::MutableAttributedString converted(text);
    JXMutableAttributedStringMultiMarkdown::
        convertRichTextToMultiMarkdownWithRawMarkupOptions_conversionOptions_formattingBoundaryAttributes(
            converted, {}, JXMultiMarkdownSkipBlockAndSpanStyles, {JXAnnotationAttributeName, JXFootnoteAttributeName});
    return converted;
}

std::optional<QString> PLMDocumentExport::outlinerContentWithCellsSeparatedByString_includingAllColumns(
    const QString& separator, bool allColumns) const
{
    Q_UNUSED(separator);
    Q_UNUSED(allColumns);
    // Returns no value instead of an empty string, so a caller can tell that there is no outliner
    // content from content that happens to be empty.
    return std::nullopt;
}
