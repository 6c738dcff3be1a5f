// The compile engine of a project document: its settings, the derived section layout maps and the file
// types with their families.
#include "PLMCompileDraftHelper.h"

#include "framework/styles/JXStylesManager.h"

#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftProject.h"
#include "app/compile/PLMCompileEngineAnswers.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "framework/foundation/JXTaskAdditions.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QUrl>

namespace plmcompiledrafthelperengine {

// The format and settings files below the engine take its values through their port: installed as the
// engine's code loads (this file is in every program that compiles), before any of them is read.
[[maybe_unused]] const bool engineValuesInstalled = (PLMCompileDraftHelper::installEngineValues(), true);

} // namespace plmcompiledrafthelperengine

// An engine without a document of its own, working from default project services. It also answers
// for callers that have no engine to give.
PLMCompileDraftHelper::PLMCompileDraftHelper()
    : PLMCompileDraftHelper(std::make_shared<const PLMCompileDraftProject>())
{
}

PLMCompileDraftHelper::~PLMCompileDraftHelper() = default;

// Services are set through the delegated constructor first, then the document is attached. Only
// its address is kept, so the document has to outlive the engine.
PLMCompileDraftHelper::PLMCompileDraftHelper(
    PLMProjectPort& document, std::shared_ptr<const PLMCompileDraftProject> services)
    : PLMCompileDraftHelper(std::move(services))
{
    m_mainDocument = &document;
    // The tool is looked for once, here, and the result is kept as a flag. The two extra folders
    // are usual places for a TeX installation on macOS that the search path of a desktop program
    // may lack.
    m_supportsMultiMarkdownPDFExport
        = !JXTaskAdditions::fullPathToExecutable_additionalSearchPaths_includeStandardAdditionalPaths(
            QStringLiteral("pdflatex"), {QStringLiteral("/Library/TeX/texbin"), QStringLiteral("/usr/texbin")}, true)
               .isEmpty();
    m_supportsPandocExport = !JXTaskAdditions::fullPathToExecutable(QStringLiteral("pandoc")).isEmpty();
}

void PLMCompileDraftHelper::installEngineValues()
{
    PLMCompileEngineAnswers::install(
        [](const PLMCompileDraftHelper& engine) -> const PLMCompileDraftProject& { return engine.services(); });
}

QVariantMap PLMCompileDraftHelper::defaultProjectCompileOptions() const
{
    // The defaults depend on the project's path, which comes from the services and not from the
    // main document, so an engine without a document can answer too.
    return PLMCompileDefaults::defaultProjectCompileOptionsForProjectPath(m_services->projectPath());
}

QVariantMap PLMCompileDraftHelper::emptyProjectCompileOptions() const
{
    return PLMCompileDefaults::emptyProjectCompileOptionsForProjectPath(m_services->projectPath());
}

platform::PrintInfo PLMCompileDraftHelper::printInfoModifiedForPrintingForCompileFormatOptions_mainDocument_addTrim(
    const QVariantMap& options, const PLMProjectPort* document, bool addTrim)
{
    return PLMCompilePageSettings::printInfoModifiedForPrintingForCompileFormatOptions_mainDocument_addTrim(
        options, document, addTrim);
}

platform::PrintInfo PLMCompileDraftHelper::printInfoModifiedForPrinting() const
{
    // Uses the engine's current format options without trim. The document passed on is null when
    // the engine has none.
    return printInfoModifiedForPrintingForCompileFormatOptions_mainDocument_addTrim(
        m_formatCompileOptions, m_mainDocument, false);
}

// Gives null for an engine without a document, so callers have to test the result before using it.
PLMBinderTree* PLMCompileDraftHelper::binderController() const
{
    return m_mainDocument ? PLMProjectBinderPort::of(m_mainDocument)->binderController() : nullptr;
}

void PLMCompileDraftHelper::loadLastUsedSettings()
{
    // The formats are read first because the last step looks one of them up by its identifier.
    readAllCompileFormatsFromDisk(false);
    PLMProjectCompileSettingsDataManager manager;
    // The manager is given its engine before it reads the file, so that whatever it asks during
    // the read is answered for this project and not for an engine without one.
    manager.setCompileDraftHelper(this);
    manager.readFromURL(QUrl::fromLocalFile(projectCompileOptionsPath()));
    // Both setters run before the format is chosen. The second also rebuilds the map from section
    // types to layouts.
    setProjectCompileOptions(manager.projectCompileOptions());
    setFormatSettings(manager.formatSettings());
    // The last format is remembered for each file type, keyed by the type's number. A type with no
    // entry gives an empty identifier and takes the default format.
    QString identifier = manager.lastUsedFormats().value(qint64(manager.selectedFileType()));
    if (identifier.isEmpty())
        identifier = PLMCompileDefaultFormatIdentifier;
    // Goes through the setter so that the layout map is rebuilt for the chosen format.
    setFormatCompileOptions(compileFormatOptionsForIdentifier(identifier));
}

void PLMCompileDraftHelper::cleanUp()
{
    cleanUpStylesVariables();
}

void PLMCompileDraftHelper::updateImageVariablesInMutableTextOrString_removeInvalidTags_removeEscapes(
    platform::MutableAttributedString& text, bool removeInvalidTags, bool removeEscapes)
{
    // The work is done by the longer form, which gets two callbacks: one asks whether a file named
    // by a tag may be used, the other records a picture that could not be read along with its
    // place in the text. The second refers to the caller's text, so it must not be kept after this
    // call.
    updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
        text, m_mainDocument, removeInvalidTags, removeEscapes,
        [this](const QString& path) { return m_outsideFiles.mayUseTaggedFile(path); },
        [&](const QString& name, qsizetype index) { m_outsideFiles.noteUnreadablePictureInText(name, text, index); });
}

void PLMCompileDraftHelper::updateTextIncludeTagsInText_ofBinderDocument_range_forceAsIs(
    platform::MutableAttributedString& text, const PLMBinderDocumentPointer& item, platform::Range range,
    bool forceAsIs)
{
    // The tag code finds the tags and calls back here for the text of each included document,
    // which is compiled by the engine's ordinary method. An included document can therefore pass
    // through the same steps as one compiled directly.
    PLMCompileImageAndIncludeTags::updateTextIncludeTagsInText_ofBinderDocument_range_forceAsIs(text, item, range,
        forceAsIs, m_mainDocument, m_counts, m_outsideFiles,
        {.compiledTextOfIncludedBinderDocument = [this](const PLMBinderDocumentPointer& included, bool asIs,
                                                     bool excludeFromStatistics) {
            // Each included document gets an empty record of its own, so suffixes of the section
            // around the tag are not mixed with it.
            SectionSuffixInfo noSuffixes;
            return attributedStringForBinderDocument_bookmarkTags_sectionSuffixInfo_forceAsIs_isReplacingIncludeTag(
                included, nullptr, noSuffixes, asIs, true, nullptr, excludeFromStatistics);
        }});
}

// The layout map is derived from the options and has to change with them. Assigning the options
// directly would leave the map describing the previous format.
void PLMCompileDraftHelper::setFormatCompileOptions(const QVariantMap& options)
{
    m_formatCompileOptions = options;
    // Emptied first, or layouts of the previous format would still be found by their identifiers.
    m_sectionLayoutOptionsForLayoutIdentMap.clear();
    for (const QVariant& entry : options.value(PLMCompileFormatSectionLayouts).toList()) {
        const QVariantMap layout = entry.toMap();
        const QString identifier = layout.value(PLMSectionLayoutIdentifier).toString();
        // A layout without an identifier cannot be looked up and is left out of the map, though it
        // stays in the options. When two layouts share an identifier the later one wins.
        if (!identifier.isEmpty())
            m_sectionLayoutOptionsForLayoutIdentMap.insert(identifier, layout);
    }
}

// Turns each settings entry's list of pairs into a lookup by section type, held under that entry's
// key. As with the format options, the map is right only if changes come through this setter.
void PLMCompileDraftHelper::setFormatSettings(const QVariantMap& settings)
{
    m_formatSettings = settings;
    m_sectionLayoutForSectionTypeMap.clear();
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        QHash<QString, QString> map;
        for (const QVariant& pair : it.value().toMap().value(PLMFormatSettingsSectionLayoutsMap).toList()) {
            const QString type = pair.toMap().value(PLMSectionLayoutsMapSectionTypeIdentifier).toString();
            const QString layout = pair.toMap().value(PLMSectionLayoutsMapSectionLayoutIdentifier).toString();
            // A pair lacking either half is dropped. Of the pairs A to X, A to Y and B to nothing,
            // only A to Y remains, since a repeated type takes the last layout.
            if (!type.isEmpty() && !layout.isEmpty())
                map.insert(type, layout);
        }
        // An entry with no usable pair gets no key at all, so finding a key means that at least
        // one section type is assigned.
        if (!map.isEmpty())
            m_sectionLayoutForSectionTypeMap.insert(it.key(), map);
    }
}

// Empty when no format options have been set or they carry no identifier.
QString PLMCompileDraftHelper::currentFormatIdentifier() const
{
    return m_formatCompileOptions.value(PLMCompileFormatIdentifier).toString();
}

// --- File types ----------------------------------------------------------------------------------------------

QList<quint64> PLMCompileDraftHelper::allFileTypes()
{
    // The list is written out by hand, so a new type appears only once it is added here. EPub2,
    // KindleMobi and WebArchive are not listed, although other methods still accept them.
    QList<quint64> types;
    for (const PLMCompileOutputType type :
        {PLMCompileOutputType::Print, PLMCompileOutputType::PDF, PLMCompileOutputType::RTF, PLMCompileOutputType::RTFD,
            PLMCompileOutputType::DOCX, PLMCompileOutputType::DOC, PLMCompileOutputType::ODT,
            PLMCompileOutputType::PlainText, PLMCompileOutputType::HTML, PLMCompileOutputType::FinalDraftFDX,
            PLMCompileOutputType::Fountain, PLMCompileOutputType::EPub3, PLMCompileOutputType::KindleKF8,
            PLMCompileOutputType::MultiMarkdown, PLMCompileOutputType::MultiMarkdownLaTeX,
            PLMCompileOutputType::MultiMarkdownODT, PLMCompileOutputType::MultiMarkdownHTML,
            PLMCompileOutputType::MultiMarkdownFlatODT, PLMCompileOutputType::MultiMarkdownPDF,
            PLMCompileOutputType::PandocDOCX, PLMCompileOutputType::PandocDocBook, PLMCompileOutputType::PandocEPub})
        types << compileOutputTypeCode(type);
    return types;
}

// The options are not consulted; the answer rests on the type alone.
bool PLMCompileDraftHelper::isStandardPrintOrPDFFormat_formatCompileOptions(quint64 type, const QVariantMap&)
{
    return type == PLMCompileOutputType::Print || type == PLMCompileOutputType::PDF;
}

bool PLMCompileDraftHelper::isWordOrOpenOfficeFormat(quint64 type)
{
    return type == PLMCompileOutputType::DOCX || type == PLMCompileOutputType::DOC || type == PLMCompileOutputType::ODT;
}

// RTF and DOCX qualify without conditions. DOC needs the converters or the user default, while ODT
// needs the converters. The rest, RTFD among them, get false. The options do not matter.
bool PLMCompileDraftHelper::compileFileTypeSupportsFullRTFOptions_formatCompileOptions(
    quint64 type, const QVariantMap&) const
{
    switch (compileOutputTypeFromCode(type)) {
    case PLMCompileOutputType::RTF:
    case PLMCompileOutputType::DOCX:
        return true;
    case PLMCompileOutputType::DOC:
        return m_asposeConvertersAreAvailable
            || platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMExportDOCAsDisguisedRTF"));
    case PLMCompileOutputType::ODT:
        return m_asposeConvertersAreAvailable;
    default:
        return false;
    }
}

bool PLMCompileDraftHelper::currentFormatUsesRTFBase() const
{
    return compileFileTypeSupportsFullRTFOptions_formatCompileOptions(m_compileFileType, m_formatCompileOptions);
}

bool PLMCompileDraftHelper::compileFileTypeUsesAsposeConverters_formatCompileOptions(
    quint64 type, const QVariantMap&) const
{
    // DOC and ODT go through the outside converter whenever it is there; DOCX only when the user chose it over
    // the framework's own writer.
    if (!m_asposeConvertersAreAvailable)
        return false;
    return type == PLMCompileOutputType::DOC || type == PLMCompileOutputType::ODT
        || (type == PLMCompileOutputType::DOCX
            && platform::UserDefaults::standard().boolForKey(QStringLiteral("JXUseAsposeForDocxConversion")));
}

// Within DOCX this is the opposite of using the converters. When they are not available it is true
// whatever the user default says, because the converter test gives up before reading that default.
bool PLMCompileDraftHelper::isAdvancedCustomDocxFormat(quint64 type) const
{
    return type == PLMCompileOutputType::DOCX
        && !compileFileTypeUsesAsposeConverters_formatCompileOptions(type, m_formatCompileOptions);
}

// Several tests below exclude types through this one, so widening it also takes page settings and
// separator fonts away from the added type.
bool PLMCompileDraftHelper::isPlainTextFormat(quint64 type)
{
    return type == PLMCompileOutputType::PlainText || type == PLMCompileOutputType::Fountain
        || isMultiMarkdownFormat(type);
}

bool PLMCompileDraftHelper::fileFormatSupportsPageSettings(quint64 type)
{
    // Works by exclusion: a type named by none of these tests is taken to support page settings,
    // which is what a newly added type gets by default.
    return !isPlainTextFormat(type) && !isEBookFormat(type) && type != PLMCompileOutputType::HTML
        && type != PLMCompileOutputType::WebArchive;
}

bool PLMCompileDraftHelper::canOverrideSeparatorFontForFileType(quint64 type)
{
    // Not the same exclusions as for page settings: Final Draft is ruled out here, while HTML and
    // WebArchive are not named.
    return !isPlainTextFormat(type) && !isEBookFormat(type) && type != PLMCompileOutputType::FinalDraftFDX;
}

bool PLMCompileDraftHelper::useSectionBreaksForPageBreaksForCompileFileType(quint64 type)
{
    // The range test relies on the order of the type codes between EPub3 and WebArchive. Moving a
    // type into or out of that stretch changes its answer.
    if (type == PLMCompileOutputType::HTML
        || (isCompileOutputTypeBetween(type, PLMCompileOutputType::EPub3, PLMCompileOutputType::WebArchive)))
        return true;
    // Of the MultiMarkdown family, only the LaTeX and PDF types keep ordinary page breaks.
    return isMultiMarkdownFormat(type) && type != PLMCompileOutputType::MultiMarkdownLaTeX
        && type != PLMCompileOutputType::MultiMarkdownPDF;
}

qint64 PLMCompileDraftHelper::commentConversionTypeForCompileFileType_formatCompileOptions(
    quint64 type, const QVariantMap& options)
{
    // A missing option and a stored 0 both read as 0 and mean that the file type decides. For PDF,
    // a stored 3 gives 3 but a stored 0 gives 1; for DOCX a stored 0 stays 0.
    const qint64 stored = options.value(PLMCompileFormatAnnotationsRTFConversionType).toLongLong();
    if (stored != 0)
        return stored;
    return type == PLMCompileOutputType::Print || type == PLMCompileOutputType::PDF ? 1 : 0;
}

bool PLMCompileDraftHelper::supportsEndnotesGroupedByChapterForFileType_formatCompileOptions(
    quint64 type, const QVariantMap& options) const
{
    // These types qualify by themselves. The others need both full RTF options and flattened
    // notes, so DOCX passes only with flattening on, and RTFD fails even then.
    if (type == PLMCompileOutputType::Print || type == PLMCompileOutputType::PDF || type == PLMCompileOutputType::EPub2
        || type == PLMCompileOutputType::KindleMobi)
        return true;
    return compileFileTypeSupportsFullRTFOptions_formatCompileOptions(type, options)
        && options.value(PLMCompileFormatRTFFlattenFootnotesAndComments).toBool();
}

bool PLMCompileDraftHelper::supportsEndnotesGroupedByChapter() const
{
    return supportsEndnotesGroupedByChapterForFileType_formatCompileOptions(m_compileFileType, m_formatCompileOptions);
}

QString PLMCompileDraftHelper::compiledMultiMarkdownStringForCompileFileType_imagesToExport(
    quint64 type, QVariantList* images)
{
    // The builders called below take no type and work from the engine's state, so the wanted type
    // is put in place for their duration. Nothing before the restoring line may return early, or
    // the engine would go on with the borrowed type.
    const quint64 remembered = m_compileFileType;
    m_compileFileType = type;
    // Pandoc's EPub gets its own form of metadata; the other types share the MultiMarkdown one.
    const QString metadata
        = type == PLMCompileOutputType::PandocEPub ? pandocMetaDataString() : multiMarkdownMetaDataString();
    // Built while the borrowed type is still set. The pictures to export are handed back through
    // the caller's list.
    const QString body = multiMarkdownStringFromCompiledAttributedStringByParsingFootnotesAnnotationsAndImages(images);
    m_compileFileType = remembered;
    return metadata + body;
}

// --- Engine ----------------------------------------------------------------------------------------------------------

QVariantMap PLMCompileDraftHelper::defaultCompileFormatOptionsForNewFormat(bool newFormat)
{
    return PLMCompileDefaults::defaultCompileFormatOptionsForNewFormat(newFormat);
}

QVariantList PLMCompileDraftHelper::defaultSectionLayoutsForNewFormat(bool newFormat)
{
    return PLMCompileDefaults::defaultSectionLayoutsForNewFormat(newFormat);
}

QVariantMap PLMCompileDraftHelper::defaultProjectCompileOptionsWithProjectTitle(const QString& projectTitle)
{
    return PLMCompileDefaults::defaultProjectCompileOptionsWithProjectTitle(projectTitle);
}

void PLMCompileDraftHelper::localizeCompileOptions_strings(
    QVariantMap& options, const PLMCompileFormatsStrings& strings)
{
    // Changes the caller's options in place, unlike the neighbouring methods, which return new
    // values.
    PLMCompileDefaults::localizeCompileOptions_strings(options, strings);
}

QVariantMap PLMCompileDraftHelper::defaultSettingsForFormatWithIdentifier(const QString& identifier)
{
    return m_templateSettings.defaultSettingsForFormatWithIdentifier(identifier);
}

QVariantMap PLMCompileDraftHelper::blankProjectSettingsForFormatWithIdentifier(const QString& identifier)
{
    return m_templateSettings.blankProjectSettingsForFormatWithIdentifier(identifier);
}

// --- The engine of a compile -----------------------------------------------------------------------------------------

const QHash<QString, QVariantMap>& PLMCompileDraftHelper::sectionLayoutOptionsForLayoutIdentMap() const
{
    // Returned by reference to the engine's own map. The setter for the format options clears and
    // refills it, so references to entries must not be held across that call.
    return m_sectionLayoutOptionsForLayoutIdentMap;
}

const QHash<QString, QHash<QString, QString>>& PLMCompileDraftHelper::sectionLayoutForSectionTypeMap() const
{
    // The outer key is that of the settings entry, the inner one the section type. The setter for
    // the format settings rebuilds it, with the same limit on held references.
    return m_sectionLayoutForSectionTypeMap;
}
