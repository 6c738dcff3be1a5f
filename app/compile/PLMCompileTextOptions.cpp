// Text options of simple outputs (italics and underline, plain punctuation, plain-text spacing), the
// metadata block of an item, linked images embedded under meaningful names, and the base font and paragraph
// style of an e-book taken from the draft's text.
#include "PLMCompileTextOptions.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompileTextEdits.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "framework/conversion/JXAttributedStringAdditions.h"
#include "framework/conversion/JXAttributedStringDiffExtensions.h"
#include "framework/conversion/JXAttributedStringManuscriptUtilities.h"
#include "framework/foundation/JXSpellCheckerAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include "app/metadata/PLMLabelAndStatusModel.h"
#include <QDir>
#include <QFileInfo>
#include <QUrl>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace plmcompiletextoptions {

void appendString(MutableAttributedString& text, const QString& string, const Attributes& attributes)
{
    text.append(AttributedString(string, attributes));
}

// Canonical paths resolve symbolic links, so a project reached through a link still matches its
// real folder. They are compared only when both paths exist, because canonicalFilePath gives an
// empty string for a missing path and two missing folders would then count as equal.
bool isSameFolder(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    // Without both on disk the comparison is of text alone: /a/b/../c and /a/c match, but links
    // are not followed.
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

} // namespace plmcompiletextoptions

// The options, file type and project pointer are kept as references, so each call sees them as
// they stand then. Passing a temporary here would leave a dangling reference; only the hooks are
// held by value.
PLMCompileTextOptions::PLMCompileTextOptions(const QVariantMap& formatCompileOptions, const quint64& compileFileType,
    PLMProjectPort* const& mainDocument, Hooks hooks)
    : m_formatCompileOptions(formatCompileOptions)
    , m_compileFileType(compileFileType)
    , m_mainDocument(mainDocument)
    , m_hooks(std::move(hooks))
{
}

// Runs the conversions one after another on a working copy: emphasis, punctuation, then spacing.
// Each step takes the result of the one before, and a step whose option is off leaves the text
// alone.
AttributedString
PLMCompileTextOptions::attributedStringByApplyingTextOptionsToAttributedString_canConvertPlainTextSpacing(
    const AttributedString& source, bool canConvertPlainTextSpacing) const
{
    using namespace plmcompiletextoptions;
    const QVariantMap& format = m_formatCompileOptions;
    MutableAttributedString text(source);
    // With both options set, italics to underline wins. Running both would turn the fresh
    // underlines straight back into italics.
    if (format.value(PLMCompileFormatConvertItalicsToUnderline).toBool())
        text = JXAttributedStringManuscriptUtilities::attributedStringByConvertingItalicsToUnderlines(text);
    else if (format.value(PLMCompileFormatConvertUnderlineToItalics).toBool())
        text = JXAttributedStringManuscriptUtilities::attributedStringByConvertingUnderlinesToItalics(text);
    if (format.value(PLMCompileFormatRemoveSmartPunctuation).toBool()) {
        // The output type alone picks the mode, and the em dash and en dash arguments both get it.
        const int mode = isMultiMarkdownOutputType(m_compileFileType) ? 2 : 1;
        text = JXAttributedStringManuscriptUtilities::
            attributedStringByConvertingEmDashesToHyphens_enDashesToHyphens_convertingEllipsesToPeriods(
                text, mode, mode, true);
        text = attributedStringByStraighteningSmartQuotesFromAttributedString(text);
    }
    // The caller's permission and the format's option must both hold.
    if (canConvertPlainTextSpacing && format.value(PLMCompileFormatConvertSpacingToPlainText).toBool())
        text = attributedStringByConvertingPlainTextSpacingInAttributedString_fileType_formatCompileOptions(
            text, m_compileFileType, format);
    return text;
}

AttributedString
PLMCompileTextOptions::attributedStringByConvertingPlainTextSpacingInAttributedString_fileType_formatCompileOptions(
    const AttributedString& text, quint64 type, const QVariantMap& format)
{
    using namespace plmcompiletextoptions;
    // A format without this key gives 0, which matches none of the values tested below.
    const qint64 conversion = format.value(PLMCompileFormatPlainTextConversionType).toLongLong();
    // Conversions 2 and 3 count only for plain text and MultiMarkdown. With any other type they
    // fall through to the last call, so type 3 in a rich text output ends there with the flag
    // false, just as 0 does.
    if (type == PLMCompileOutputType::PlainText || isMultiMarkdownOutputType(type)) {
        if (conversion == 2)
            return JXAttributedStringManuscriptUtilities::attributedStringWithPlainTextParagraphPadding(text);
        if (conversion == 3)
            return JXAttributedStringManuscriptUtilities::attributedStringWithPlainTextParagraphPaddingAndMargin(
                text, 1.0);
    }
    return JXAttributedStringManuscriptUtilities::
        attributedStringByConvertingParagraphSpacingToNewlinesAndFirstLineHeadIndentsToSpaces(text, conversion == 1);
}

AttributedString PLMCompileTextOptions::attributedStringByStraighteningSmartQuotesFromAttributedString(
    const AttributedString& text)
{
    return attributedStringByStraighteningSmartQuotes_fromAttributedString(
        JXSpellCheckerAdditions::systemSmartQuotes(), text);
}

// Finds the positions of all four marks in the unchanged text first and replaces them in one go
// afterwards, so no replacement can shift a position still to be used.
AttributedString PLMCompileTextOptions::attributedStringByStraighteningSmartQuotes_fromAttributedString(
    const QStringList& quotes, const AttributedString& source)
{
    // The index of a quote selects its straight form below, so a list of another length could not
    // be matched up.
    if (quotes.size() != 4)
        return source;
    MutableAttributedString text(source);
    const QString straight[] = {QStringLiteral("\""), QStringLiteral("\""), QStringLiteral("'"), QStringLiteral("'")};
    // Grouped by quote, not sorted by position: for “a” ‘b’ the list holds positions 0, 2, 4 and 6
    // only because the double quotes happen to come first.
    QList<PLMCompileTextEdits::TextEdit> edits;
    for (int i = 0; i < 4; ++i) {
        const QString& quote = quotes.at(i);
        // An empty quote would be found at every position and put a straight quote there; one that
        // is already straight needs no edit.
        if (quote.isEmpty() || quote == straight[i])
            continue;
        for (qsizetype at = text.string().indexOf(quote); at >= 0; at = text.string().indexOf(quote, at + 1))
            edits.append(PLMCompileTextEdits::TextEdit {at, quote.size(), straight[i]});
    }
    PLMCompileTextEdits::applyEdits(text, edits);
    return text;
}

// Converts the linked images in place. The lambda proposes a file name for each image, and an
// empty answer means that it has no name to propose.
void PLMCompileTextOptions::convertSymbolicLinkImagesInText_allowVectorImages(
    MutableAttributedString& text, bool allowVectorImages)
{
    using namespace plmcompiletextoptions;
    // Without a project the path stays empty, and preferredName then answers with an empty name
    // for every image.
    const QString projectPath = m_mainDocument ? PLMProjectPathPort::of(m_mainDocument)->projectPath() : QString();
    PLMBinderTree* binder = m_hooks.binderController();
    // An item's content file (Files/Data/<UUID>/content.<ext> in the project) is named after the item.
    const auto preferredName = [&](const QUrl& destination) -> QString {
        // A URL that is not a local file gives an empty path here, so its base name fails the test
        // for "content" below.
        const QFileInfo file(destination.toLocalFile());
        if (projectPath.isEmpty() || !binder || file.completeBaseName().compare(u"content", Qt::CaseInsensitive) != 0)
            return {};
        // The folder's name has to be read before the climb, since cdUp changes the folder itself.
        // For /p/Book/Files/Data/AB12/content.png the name is AB12, and three steps up lead to
        // /p/Book, which must be the project's folder.
        QDir folder = file.dir();
        const QString uuid = folder.dirName();
        for (int up = 0; up < 3; ++up)
            if (!folder.cdUp())
                return {};
        if (!isSameFolder(folder.absolutePath(), projectPath))
            return {};
        // The folder may carry a name that no item in the binder has; the image then gets no
        // preferred name.
        const PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(uuid);
        if (!item)
            return {};
        // Removing characters can leave nothing of a title, hence the fallback. The suffix comes
        // from the content file: an item titled Harbour with content.png gives Harbour.png.
        QString name = JXStringUtilities::stringByRemovingInvalidFilenameCharacters(item->title());
        if (name.isEmpty())
            name = platform::localized("Untitled");
        return name + u'.' + file.suffix();
    };
    // The scan ends at the first attachment, as one is enough to need the conversion. Text without
    // any is left as it is.
    bool hasAttachment = false;
    text.enumerateAttribute(
        platform::AttachmentAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range, bool& stop) {
            // Stretches without an attachment are reported with an invalid value.
            if (value.isValid()) {
                hasAttachment = true;
                stop = true;
            }
        });
    if (!hasAttachment)
        return;
    // The handler captures this method's locals by reference, so it must not be kept beyond this
    // call.
    text.setAttributedString(JXAttributedStringAdditions::
            attributedStringByConvertingSymbolicLinkImageAttachmentsToRegularFileImageAttachmentsAllowingVectorImages_symbolicImagePreferredFilenameHandler(
                text, allowVectorImages, preferredName));
}

// Builds the block line by line, all in the given attributes. The first four lines are written for
// every item, with an empty value where nothing is known; keywords and custom metadata need both a
// project and content.
AttributedString PLMCompileTextOptions::attributedMetaDataStringForBinderDocument_attributes_multiMarkdownFormat(
    const PLMBinderDocumentPointer& item, const Attributes& attributes, bool multiMarkdown) const
{
    using namespace plmcompiletextoptions;
    MutableAttributedString block;
    // A missing item gives an entirely empty block, without the closing empty line.
    if (!item)
        return block;
    const QString lineStart = multiMarkdown ? QStringLiteral("\t") : QString();
    const QLocale locale = m_hooks.placeholderLocale();
    const QTimeZone timeZone = m_hooks.placeholderTimeZone();
    // Taken by value because the time zone conversion reassigns it. An invalid date gives an empty
    // value but keeps its line, and without a valid time zone the date stays in its own.
    const auto dateString = [&](QDateTime date) -> QString {
        if (!date.isValid())
            return QString();
        if (timeZone.isValid())
            date = date.toTimeZone(timeZone);
        return locale.toString(date.date(), QLocale::LongFormat) + u' '
            + locale.toString(date.time(), QLocale::ShortFormat);
    };
    const auto line = [&](const QString& name, const QString& value, bool lineFeed) {
        // All four parts are filled in by one arg call, so a title or value that itself contains
        // %1 is not expanded again. In the MultiMarkdown form a status of Draft gives tab,
        // "Status:", tab, "Draft" and a line feed.
        appendString(block,
            QStringLiteral("%1%2:\t%3%4").arg(lineStart, name, value, lineFeed ? QStringLiteral("\n") : QString()),
            attributes);
    };
    line(platform::localized("Created"), dateString(item->createdDate()), true);
    line(platform::localized("Modified"), dateString(item->modifiedDate()), true);
    // The project's own names for the status and label and their values; the plain names without a project.
    const auto* labels
        = m_mainDocument ? &PLMProjectMetadataModelsPort::of(m_mainDocument)->labelAndStatusModel() : nullptr;
    line(labels ? labels->statusTitle() : platform::localized("Status"),
        labels ? labels->statusNameForTag(item->status()) : QString(), true);
    // This line has no line feed of its own: whatever follows, be it keywords, custom metadata or
    // the end of the block, starts with one.
    line(labels ? labels->labelTitle() : platform::localized("Label"),
        labels ? labels->labelNameForTag(item->label()) : QString(), false);
    if (m_mainDocument && !item->keywords().isEmpty()) {
        appendString(block, QStringLiteral("\n%1%2:\t").arg(lineStart, platform::localized("Keywords")), attributes);
        block.append(item->attributedKeywordStringFromProjectKeywords_joinedByString_attributes_underlineByColor(
            PLMBinderMetadataPort::of(m_mainDocument)->keywordLookup(), QStringLiteral(", "), attributes, false));
    }
    if (m_mainDocument && !item->customMetaData().isEmpty()) {
        // The joiner stands between the custom fields and also before the first one, so in the
        // MultiMarkdown form each field starts on a new line with a tab.
        const QString joiner = multiMarkdown ? QStringLiteral("\n\t") : QStringLiteral("\n");
        const AttributedString custom = item->attributedCustomMetaDataStringForMainDocument_joinedByString_attributes(
            PLMBinderMetadataPort::of(*m_mainDocument), joiner, attributes);
        // The item can have custom metadata that yields no text; adding the joiner then would
        // leave an empty line in the block.
        if (!custom.isEmpty()) {
            appendString(block, joiner, attributes);
            block.append(custom);
        }
    }
    // The first line feed ends the last line, the second makes the empty line after the block.
    appendString(block, QStringLiteral("\n\n"), attributes);
    return block;
}

// Decides from the format alone. Apart from the default format, at least one section layout must
// include text, and none of those that do may use base formatting or override the text's
// formatting. A format without layouts gives false.
bool PLMCompileTextOptions::shouldGenerateBaseFormattingFromTextForBinderDocuments(
    const PLMBinderDocumentList& items) const
{
    Q_UNUSED(items);
    if (m_formatCompileOptions.value(PLMCompileFormatIdentifier).toString() == QLatin1String("DEFAULT"))
        return true;
    bool anyText = false;
    for (const QVariant& value : m_formatCompileOptions.value(PLMCompileFormatSectionLayouts).toList()) {
        const QVariantMap layout = value.toMap();
        // A layout that leaves the text out has no say, even if its formatting flags are set.
        if (!layout.value(PLMIncludeText).toBool())
            continue;
        if (layout.value(PLMSectionLayoutEbookTextAndNotesUseBaseFormatting).toBool()
            || layout.value(PLMSectionLayoutOverridesTextAndNotesFormatting).toBool())
            return false;
        anyText = true;
    }
    return anyText;
}

// Joins the texts of the items that compile their text and takes the most used font and paragraph
// style of the whole, so a long item weighs more than a short one.
QVariantMap PLMCompileTextOptions::baseEbookAttributesForDefaultFormatBinderDocuments(
    const PLMBinderDocumentList& items)
{
    MutableAttributedString joined;
    if (m_mainDocument) {
        // Must be paired with the end call after the loop, so the loop may skip items but must not
        // return from the method.
        PLMItemTextStoragesPort::of(m_mainDocument)->beginTemporaryTextStoragesAccess();
        for (const PLMBinderDocumentPointer& item : items) {
            const std::optional<QVariantMap> layout = m_hooks.sectionLayoutOptionsForBinderDocument(item);
            // An item is skipped only if it has a layout that excludes text and is not compiled as
            // is. One without a layout takes part.
            if (layout && !layout->value(PLMIncludeText).toBool() && !m_hooks.shouldCompileBinderDocumentAsIs(item))
                continue;
            const std::shared_ptr<JXTextStorage> storage
                = PLMItemTextStoragesPort::of(m_mainDocument)->mainTextStorageForBinderDocument(item);
            if (!storage || storage->length() == 0)
                continue;
            // Keeps the last paragraph of one item apart from the first of the next.
            if (joined.length() > 0)
                joined.append(AttributedString(QStringLiteral("\n")));
            joined.append(AttributedString(*storage));
        }
        PLMItemTextStoragesPort::of(m_mainDocument)->endTemporaryTextStoragesAccess();
    }
    const std::optional<QFont> used = JXAttributedStringDiffExtensions::mostUsedFont(joined);
    // Bold and italic are dropped only from a font found in the text; the user's font is the
    // fallback and is taken as it is.
    const QFont font = used
        ? platform::FontManager::convertFontToNotHaveTrait(*used, platform::BoldFontMask | platform::ItalicFontMask)
        : platform::FontManager::userFont();
    const std::optional<platform::ParagraphStyle> style
        = JXAttributedStringDiffExtensions::mostUsedParagraphStyle(joined);
    return {{platform::FontAttributeName, font},
        {platform::ParagraphStyleAttributeName,
            QVariant::fromValue(style.value_or(platform::ParagraphStyle::defaultParagraphStyle()))}};
}

void PLMCompileTextOptions::generateBaseEbookFormattingFromTextIfNecessaryFromBinderDocuments(
    const PLMBinderDocumentList& items)
{
    // The layouts are looked at only for HTML5 e-books; for other types the options stay
    // untouched.
    if (!isHTML5EBookOutputType(m_compileFileType) || !shouldGenerateBaseFormattingFromTextForBinderDocuments(items))
        return;
    // The member is a read-only view of the engine's options, so the change is made in a copy and
    // handed back through the hook.
    QVariantMap format = m_formatCompileOptions;
    format.insert(PLMCompileFormatEBookBaseAttributes, baseEbookAttributesForDefaultFormatBinderDocuments(items));
    m_hooks.setFormatCompileOptions(format);
}
