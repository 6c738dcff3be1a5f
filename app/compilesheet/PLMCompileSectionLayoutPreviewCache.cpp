/*
 * Takes the compile window's settings as one snapshot, makes preview information for a format's
 * section layouts from it, and decides which boxes to show. usedSectionLayoutPreviews picks a
 * message, the As-Is box or one box per run of section types, and draws on previews that are made
 * at the first demand and then kept. updateUsedSectionLayoutPreviews stores the chosen list and
 * passes its settings to the view. Kept previews are found by format identifier and output type
 * alone, so code that changes any other input must remove them before asking again.
 */
#include "PLMCompileSectionLayoutPreviewCache.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileDraftSheetHost.h"
#include "app/compilesheet/PLMCompileSectionLayoutBoxes.h"
#include "app/compileviews/PLMCompileSectionLayoutPreview.h"
#include "app/controls/PLMSectionLayoutsViewInterface.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "framework/foundation/JXApplicationAdditions.h"

#include "app/metadata/PLMSectionTypesModel.h"
#include <algorithm>

// Copies the sheet's state at the moment of the call, so a later change in the sheet needs a new
// snapshot. A missing options record leaves its map empty instead of stopping the copy, and
// document may be null.
PLMSectionLayoutPreviewInputs PLMSectionLayoutPreviewInputs::fromSheet(const PLMCompileDraftSheetHost& sheet)
{
    PLMSectionLayoutPreviewInputs inputs;
    inputs.document = sheet.mainDocument();
    inputs.formatIdentifier = sheet.currentFormatIdentifier();
    inputs.fileType = sheet.selectedCompileFileType();
    if (sheet.projectCompileOptions())
        inputs.projectCompileOptions = sheet.projectCompileOptions()->values();
    inputs.formatCompileOptions = sheet.formatCompileOptions();
    inputs.formatSettings = sheet.formatSettingsValues();
    if (sheet.currentFormatSettings())
        inputs.currentFormatSettings = sheet.currentFormatSettings()->values();
    inputs.draftDocuments = sheet.draftDocuments();
    inputs.sectionTypesAndLayoutsMap = sheet.currentFormatSectionTypesAndLayoutsMap();
    inputs.darkMode = JXApplicationAdditions::usesDarkMode();
    return inputs;
}

bool PLMCompileSectionLayoutPreviewCache::containsPreviewsForFormat_fileType(
    const QString& formatIdentifier, quint64 fileType) const
{
    // Both levels are tested, because a format can have previews for one output type and none for
    // another.
    const auto format = m_previews.constFind(formatIdentifier);
    return format != m_previews.constEnd() && format->contains(fileType);
}

QList<quint64> PLMCompileSectionLayoutPreviewCache::fileTypesWithPreviewsForFormat(
    const QString& formatIdentifier) const
{
    QList<quint64> types = m_previews.value(formatIdentifier).keys();
    // QHash returns its keys in no fixed order, so they are sorted to give the promised ascending
    // list.
    std::sort(types.begin(), types.end());
    return types;
}

QVariantMap PLMCompileSectionLayoutPreviewCache::cachedPreviewsForFormat_fileType(
    const QString& formatIdentifier, quint64 fileType) const
{
    // Makes nothing: a missing format or output type gives an empty map.
    return m_previews.value(formatIdentifier).value(fileType);
}

// The rest of the inputs is not compared with what the kept previews were made from. A changed
// option, font or layout therefore shows only after removeAllPreviews or removePreviewsForFormat.
std::optional<QVariantMap> PLMCompileSectionLayoutPreviewCache::sectionLayoutsPreviewInfoForCurrentFormatAndFileType(
    const PLMSectionLayoutPreviewInputs& inputs)
{
    if (inputs.formatIdentifier.isEmpty())
        return std::nullopt;
    // This reference is used again for the insert at the end, so nothing called in between may add
    // to or clear m_previews.
    QHash<quint64, QVariantMap>& format = m_previews[inputs.formatIdentifier];
    const auto cached = format.constFind(inputs.fileType);
    if (cached != format.constEnd())
        return *cached;

    QVariantMap result;
    if (inputs.document) {
        // An engine of its own, so that preparing styles for a preview leaves the document's engine alone. It
        // shares the document engine's services.
        PLMCompileDraftHelper engine(
            *inputs.document, PLMProjectObjectsPort::of(inputs.document)->compileDraftHelper().sharedServices());
        engine.setProjectCompileOptions(inputs.projectCompileOptions);
        engine.setFormatCompileOptions(inputs.formatCompileOptions);
        engine.setFormatSettings(inputs.formatSettings);
        engine.setCompileFileType(inputs.fileType);
        // One preparation serves the whole loop over the layouts, and cleanUpStylesVariables ends
        // it. The options, settings and output type are handed over first, so that the styles are
        // prepared from them.
        engine.prepareStylesForCompileForPreviewOnly(true);
        const bool mmd = PLMCompileDraftHelper::isMultiMarkdownFormat(inputs.fileType);
        for (const QVariant& value : inputs.formatCompileOptions.value(PLMCompileFormatSectionLayouts).toList()) {
            const QVariantMap layout = value.toMap();
            const QString identifier = layout.value(PLMSectionLayoutIdentifier).toString();
            // The identifier is the key in the result, so a layout without one could not be found
            // again.
            if (identifier.isEmpty())
                continue;
            // The separator entries form the base of the map, and identifier, name, padding and
            // text are added to it. MultiMarkdown types get a padding of 0 whatever the layout
            // says.
            QVariantMap info = PLMCompileSectionLayoutBoxes::separatorEntriesForLayout(
                layout, inputs.formatCompileOptions, inputs.fileType);
            info.insert(PLMSectionLayoutIdentifier, identifier);
            info.insert(PLMSectionLayoutName, layout.value(PLMSectionLayoutName).toString());
            info.insert(QStringLiteral("pagePadding"), mmd ? 0.0 : layout.value(PLMPagePadding).toDouble());
            const std::optional<platform::MutableAttributedString> text = PLMCompileSectionLayoutPreview::
                attributedStringPreviewForSectionLayout_formatCompileOptions_fileType_compileDraftHelper_readOnly_readOnlyCurrentFormatSettings_textRange_notesRange(
                    layout, inputs.formatCompileOptions, inputs.fileType, &engine, true, inputs.currentFormatSettings,
                    nullptr, nullptr);
            // A layout without preview text still gets its entry, just without "previewText"; the
            // pane then answers the view with no text at all.
            if (text)
                info.insert(QStringLiteral("previewText"), QVariant::fromValue(platform::AttributedString(*text)));
            result.insert(identifier, info);
        }
        engine.cleanUpStylesVariables();
    }
    // Added outside the document test and after the loop, so the entry exists even without a
    // document and replaces a layout that carried the same identifier.
    result.insert(QStringLiteral("AS-IS"),
        PLMCompileSectionLayoutBoxes::asIsPreviewInfo(
            inputs.formatCompileOptions, inputs.fileType, false, inputs.currentFormatSettings));
    format.insert(inputs.fileType, result);
    return result;
}

QVariantMap PLMCompileSectionLayoutPreviewCache::sectionLayoutPreviewInfoForIdentifier(
    const PLMSectionLayoutPreviewInputs& inputs, const QString& layoutIdentifier)
{
    const std::optional<QVariantMap> previews = sectionLayoutsPreviewInfoForCurrentFormatAndFileType(inputs);
    // Three steps: the layout's own entry, then the kept As-Is entry for an unknown identifier,
    // and a freshly made As-Is box when there is no format identifier and so nothing kept.
    if (previews && previews->contains(layoutIdentifier))
        return previews->value(layoutIdentifier).toMap();
    if (previews)
        return previews->value(QStringLiteral("AS-IS")).toMap();
    return PLMCompileSectionLayoutBoxes::asIsPreviewInfo(
        inputs.formatCompileOptions, inputs.fileType, false, inputs.currentFormatSettings);
}

QVariantList PLMCompileSectionLayoutPreviewCache::usedSectionTypes(
    const PLMProjectPort& document, const PLMBinderDocumentList& draftDocuments)
{
    QVariantList types;
    for (const PLMBinderDocumentPointer& item : draftDocuments) {
        if (!item)
            continue;
        const QVariantMap type
            = PLMProjectMetadataModelsPort::of(document).sectionTypesModel().sectionTypeInfoForBinderDocument(*item);
        // Types are compared as whole maps and keep the order of first appearance: items typed
        // Scene, Chapter, Scene give Scene, Chapter.
        if (type.isEmpty() || types.contains(type))
            continue;
        types << type;
    }
    // When no draft item yields a type, the project's own list stands in, so the result is empty
    // only if that list is empty too.
    if (types.isEmpty())
        return PLMProjectMetadataModelsPort::of(document).sectionTypesModel().sectionTypes();
    return types;
}

// The cases are tested in order, and the first that fits decides: no section types, no layouts in
// the format, no assignments for the format, and last the normal boxes. A project without types
// thus gets the As-Is explanation even when the format has no layouts either.
PLMCompileSectionLayoutPreviewCache::BoxList PLMCompileSectionLayoutPreviewCache::usedSectionLayoutPreviews(
    const PLMSectionLayoutPreviewInputs& inputs)
{
    BoxList list;
    const QVariantList types
        = inputs.document ? usedSectionTypes(*inputs.document, inputs.draftDocuments) : QVariantList();
    const QVariantList layouts = inputs.formatCompileOptions.value(PLMCompileFormatSectionLayouts).toList();
    if (types.isEmpty()) {
        list.previews << PLMCompileSectionLayoutBoxes::asIsPreviewInfo(
            inputs.formatCompileOptions, inputs.fileType, true, inputs.currentFormatSettings);
    } else if (layouts.isEmpty()) {
        list.previews << PLMCompileSectionLayoutBoxes::noLayoutsAvailableMessagePreviewInfo(
            inputs.formatCompileOptions, inputs.fileType, inputs.currentFormatSettings, inputs.darkMode);
        list.showsTitles = list.allowsSelection = false;
    } else if (inputs.currentFormatSettings.value(PLMFormatSettingsSectionLayoutsMap).toList().isEmpty()) {
        // The message and the title come first, then the format's layouts in their own order as
        // samples. With three identified layouts the list has five entries, none of which can be
        // selected.
        list.previews << PLMCompileSectionLayoutBoxes::noLayoutsAvailableMessagePreviewInfo(
            inputs.formatCompileOptions, inputs.fileType, inputs.currentFormatSettings, inputs.darkMode)
                      << PLMCompileSectionLayoutBoxes::noLayoutsAssignedTitlePreviewInfo();
        for (const QVariant& value : layouts) {
            const QString identifier = value.toMap().value(PLMSectionLayoutIdentifier).toString();
            if (!identifier.isEmpty())
                list.previews << sectionLayoutPreviewInfoForIdentifier(inputs, identifier);
        }
        list.showsTitles = list.allowsSelection = false;
    } else {
        // boxesForUsedSectionTypes takes a QVariantMap, so the string map is copied over entry by
        // entry.
        QVariantMap map;
        for (auto it = inputs.sectionTypesAndLayoutsMap.cbegin(); it != inputs.sectionTypesAndLayoutsMap.cend(); ++it)
            map.insert(it.key(), it.value());
        list.previews = PLMCompileSectionLayoutBoxes::boxesForUsedSectionTypes(types, map,
            [&](const QString& identifier) { return sectionLayoutPreviewInfoForIdentifier(inputs, identifier); });
    }
    // The font is set only if the override is on, the output type allows it and the stored value
    // is a font. Otherwise it stays empty, and passing that on tells the view there is no
    // override.
    if (inputs.formatCompileOptions.value(PLMCompileFormatOverrideSeparatorsFont).toBool()
        && PLMCompileDraftHelper::canOverrideSeparatorFontForFileType(inputs.fileType)) {
        const QVariant font = inputs.formatCompileOptions.value(PLMCompileFormatSeparatorsFont);
        if (font.canConvert<QFont>())
            list.separatorsFont = font.value<QFont>();
    }
    return list;
}

const QVariantList& PLMCompileSectionLayoutPreviewCache::updateUsedSectionLayoutPreviews(
    const PLMSectionLayoutPreviewInputs& inputs, PLMSectionLayoutsViewInterface* view)
{
    // The new list is stored before the view reloads, so a data source that reads it back during
    // reloadData sees the new boxes. The returned reference is to the member and shows the next
    // list after another update.
    BoxList list = usedSectionLayoutPreviews(inputs);
    m_usedSectionLayoutPreviews = std::move(list.previews);
    m_currentListAllowsSelection = list.allowsSelection;
    if (view) {
        view->setSeparatorsFont(list.separatorsFont);
        view->setShowsTitles(list.showsTitles);
        view->setAllowsSelection(list.allowsSelection);
        view->scrollToOrigin();
        view->reloadData();
    }
    return m_usedSectionLayoutPreviews;
}
