// The metadata block before MultiMarkdown and Pandoc output: the format's rows, the project's rows where the
// format holds its placeholder, the "Metadata" document at the start of the draft and the LaTeX support
// lines of the chosen document class; the Pandoc title block for Pandoc ePub; the "\input{" scan that finds
// the LaTeX files a support file pulls in.
#include "app/compile/PLMCompileMultiMarkdown.h"
#include "app/compile/PLMCompilePlaceholders.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "framework/foundation/PLMUserInformation.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace compilemmdmetadata {

// One entry describes the support files of a document class. In the entries below config always
// equals stem, and an empty mode means the class gets no "LaTeX Mode" line.
struct LaTeXClass {
    QString stem; // the support file names are "mmd6-<stem>-leader" and so on
    QString config;
    QString mode;
};

// Only 0 and 2 to 5 have an entry. Any other number, 1 included, gives no value, and callers then
// write no LaTeX lines at all. Class 0 is special to the metadata block, which keeps its files
// only as far as the format supplies text for them.
std::optional<LaTeXClass> latexClass(qint64 documentClass)
{
    switch (documentClass) {
    case 0:
        return LaTeXClass {QStringLiteral("plumcustom"), QStringLiteral("plumcustom"), {}};
    case 2:
        return LaTeXClass {QStringLiteral("article"), QStringLiteral("article"), QStringLiteral("memoir")};
    case 3:
        return LaTeXClass {QStringLiteral("memoir-book"), QStringLiteral("memoir-book"), QStringLiteral("memoir")};
    case 4:
        return LaTeXClass {QStringLiteral("manuscript"), QStringLiteral("manuscript"), {}};
    case 5:
        return LaTeXClass {QStringLiteral("tufte-book"), QStringLiteral("tufte-book"), {}};
    default:
        return std::nullopt;
    }
}

// Builds the name of one support file from the class stem and the kind: class 3 with "leader"
// gives "mmd6-memoir-book-leader". An unknown class gives no value rather than a half-built name.
std::optional<QString> supportName(qint64 documentClass, const char* kind)
{
    if (const auto found = latexClass(documentClass))
        return QStringLiteral("mmd6-%1-%2").arg(found->stem, QLatin1String(kind));
    return std::nullopt;
}

// A name the catalogue cannot resolve comes back as an invalid QColor, so the fallback keeps the
// preview coloured. The three colours must stay distinct, because the metadata block finds the
// borders between its sources by comparing them.
QColor namedColor(const QString& name, const QColor& fallback)
{
    const QColor color = platform::NamedColorCatalog::main().colorNamed(name);
    return color.isValid() ? color : fallback;
}

} // namespace compilemmdmetadata

using namespace compilemmdmetadata;

std::optional<QString> PLMCompileMultiMarkdown::latexHeaderFilenameForDocumentClass(qint64 documentClass)
{
    return supportName(documentClass, "leader");
}

std::optional<QString> PLMCompileMultiMarkdown::latexBeginDocumentFilenameForDocumentClass(qint64 documentClass)
{
    return supportName(documentClass, "begin");
}

std::optional<QString> PLMCompileMultiMarkdown::latexFooterFilenameForDocumentClass(qint64 documentClass)
{
    return supportName(documentClass, "footer");
}

// Document class 1 turns the LaTeX lines off. A format with no stored class reads as 0 here,
// because an empty QVariant converts to 0, and so counts as the custom class and not as "off".
bool PLMCompileMultiMarkdown::shouldGenerateLaTeXBoilerplates() const
{
    return (m_settings.fileType == PLMCompileOutputType::MultiMarkdownLaTeX
               || m_settings.fileType == PLMCompileOutputType::MultiMarkdownPDF)
        && m_settings.formatOptions.value(PLMCompileFormatMMDLaTeXDocumentClass).toLongLong() != 1;
}

QColor PLMCompileMultiMarkdown::mmdCompileFormatMetaDataPreviewColor()
{
    return namedColor(QStringLiteral("mmdCompileFormatMetaDataPreviewColor"), QColor(26, 77, 191));
}

QColor PLMCompileMultiMarkdown::mmdProjectMetaDataPreviewColor()
{
    return namedColor(QStringLiteral("mmdProjectMetaDataPreviewColor"), QColor(26, 128, 38));
}

QColor PLMCompileMultiMarkdown::mmdDocumentMetaDataPreviewColor()
{
    return namedColor(QStringLiteral("mmdDocumentMetaDataPreviewColor"), QColor(179, 89, 0));
}

// Gives the value for a "Quotes Language" line in lower case, or an empty string when no line
// should be written. The stored number is an index into the table, so the order of the words must
// not change: 5 gives "german" and 6 gives "germanguillemets".
QString PLMCompileMultiMarkdown::mmdExportLanguageString()
{
    static const char* const words[]
        = {"Swedish", "Dutch", "", "Swedish", "French", "German", "germanguillemets", "", "Swedish", "", "", "Swedish"};
    // Without a value, registered or set, the registered default (English quotes, no word) holds: a missing
    // value never reads as 0, which would give Swedish quotes.
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString key = QStringLiteral("PLMMultiMarkdownExportLanguage");
    const qint64 value = defaults.objectForKey(key).isValid() ? defaults.integerForKey(key) : 2;
    // A number outside the table, perhaps from a damaged preference, is treated like an entry
    // without a word and never used as an index.
    if (value < 0 || value >= qint64(std::size(words)))
        return {};
    return QString::fromLatin1(words[value]).toLower();
}

QVariantList PLMCompileMultiMarkdown::allMultimarkdownMetaData() const
{
    return allMultimarkdownMetaDataWithProjectMetaDataRange(nullptr);
}

// Merges the two row lists in the format's order. With format rows A, holder, B and project rows
// X, Y the result is A, X, Y, B and the range is location 1, length 2. Without a holder row the
// project's rows are left out and the range is not found. The pointer may be null when the caller
// needs only the rows.
QVariantList PLMCompileMultiMarkdown::allMultimarkdownMetaDataWithProjectMetaDataRange(Range* projectRange) const
{
    QVariantList rows;
    Range range = Range::notFound();
    const QVariantList projectRows = m_settings.projectOptions.value(PLMCompileProjectMultiMarkdownMetaData).toList();
    for (const QVariant& row : m_settings.formatOptions.value(PLMCompileFormatMultiMarkdownMetaData).toList()) {
        if (row.toMap().value(PLMMetaDataRowIsProjectMetaDataHolderKey).toBool()) {
            // The range is taken before the append, while rows.size() is still the index of the
            // first project row. With no project rows it has length 0 but keeps its location,
            // which later tells where the metadata document belongs.
            range = Range(rows.size(), projectRows.size());
            rows.append(projectRows);
        } else {
            rows.append(row);
        }
    }
    if (projectRange)
        *projectRange = range;
    return rows;
}

// The plain text is taken from the coloured version, so the preview and the compiled output cannot
// drift apart.
QString PLMCompileMultiMarkdown::multiMarkdownMetaDataString() const
{
    return multiMarkdownMetaDataStringWithSyntaxHighlightingWithSourceCount(nullptr).string();
}

// Builds the block in a fixed order: LaTeX config or leader, merged rows, quotes language,
// metadata document, trimming, LaTeX mode, begin and footer, then the closing blank line or Pandoc
// fences. Each piece carries the colour of its source. The count, if asked for, is 0 to 3: one
// each for the format, the project and the metadata document.
MutableAttributedString PLMCompileMultiMarkdown::multiMarkdownMetaDataStringWithSyntaxHighlightingWithSourceCount(
    int* count) const
{
    const QVariantMap& format = m_settings.formatOptions;
    const bool pandoc = isPandocFormat_formatCompileOptions(m_settings.fileType, format);
    const QColor formatColor = mmdCompileFormatMetaDataPreviewColor();
    const QColor projectColor = mmdProjectMetaDataPreviewColor();
    const QColor documentColor = mmdDocumentMetaDataPreviewColor();
    const QColor textColor = Qt::black;

    // The LaTeX lines of the document class.
    std::optional<QString> leader, begin, footer, config, mode;
    if (shouldGenerateLaTeXBoilerplates()) {
        const qint64 documentClass = format.value(PLMCompileFormatMMDLaTeXDocumentClass).toLongLong();
        if (const auto found = latexClass(documentClass)) {
            leader = latexHeaderFilenameForDocumentClass(documentClass);
            begin = latexBeginDocumentFilenameForDocumentClass(documentClass);
            footer = latexFooterFilenameForDocumentClass(documentClass);
            if (!found->mode.isEmpty())
                mode = found->mode;
            // The custom class can point only to files the format has text for. With all three
            // texts present a single config line covers them; with only a header, leader stays set
            // while begin and footer are cleared, so just "LaTeX Leader" is written.
            if (documentClass == 0) {
                const bool header = !format.value(PLMCompileFormatMMDLaTeXHeaderString).toString().isEmpty();
                const bool beginning = !format.value(PLMCompileFormatMMDLaTeXBeginDocumentString).toString().isEmpty();
                const bool ending = !format.value(PLMCompileFormatMMDLaTeXFooterString).toString().isEmpty();
                if (header && beginning && ending) {
                    config = found->config;
                } else {
                    if (!header)
                        leader.reset();
                    if (!beginning)
                        begin.reset();
                    if (!ending)
                        footer.reset();
                }
            } else {
                config = found->config;
            }
        }
    }

    MutableAttributedString block;
    const auto add = [&](const QString& string, const QColor& color) {
        block.append(AttributedString(string, Attributes {{platform::ForegroundColorAttributeName, color}}));
    };
    bool formatContributed = false;
    bool projectContributed = false;
    // A config line stands in for leader, begin and footer together, so leader is written only
    // without one. Both belong at the top of the block, whereas begin and footer wait until the
    // end.
    if (config) {
        add(QStringLiteral("LaTeX Config: %1  \n").arg(*config), formatColor);
        formatContributed = true;
    } else if (leader) {
        add(QStringLiteral("LaTeX Leader: %1  \n").arg(*leader), formatColor);
        formatContributed = true;
    }

    Range projectRange;
    const QVariantList rows = allMultimarkdownMetaDataWithProjectMetaDataRange(&projectRange);
    qsizetype documentInsertion = -1;
    bool hasQuotesLanguage = false;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const QVariantMap row = rows.at(index).toMap();
        QString key = row.value(PLMMetaDataRowKeyKey).toString();
        const QString lower = key.toLower();
        // Noted before any row is dropped or renamed, and without regard to case, so a quotes
        // language the user entered in either list wins over the one from the preferences.
        if (lower == QLatin1String("quotes language"))
            hasQuotesLanguage = true;
        // Drops a user row when a generated line already covers it, so that no LaTeX key appears
        // twice. With a config, rows for leader, begin and footer go as well. A custom class with
        // only a header still lets the user's own "LaTeX Begin" row through.
        const bool skipped = (lower == QLatin1String("latex leader") && (leader || config))
            || (lower == QLatin1String("latex begin") && (begin || config))
            || (lower == QLatin1String("latex footer") && (footer || config))
            || (lower == QLatin1String("latex config") && config) || (lower == QLatin1String("latex mode") && mode);
        const bool inProject
            = projectRange.location != Range::NotFound && index >= projectRange.location && index < projectRange.max();
        if (!skipped) {
            // Pandoc metadata keys are case-sensitive and its standard ones, such as "title" and
            // "author", are lower case, so a row named "Title" has to be written as "title".
            if (pandoc)
                key = lower;
            QString data = row.value(PLMMetaDataRowDataKey).toString();
            if (!data.isEmpty())
                data = m_placeholders.stringByReplacingVariablesInString(data);
            // Both values go into one arg() call: with two chained calls, a "%2" inside the key
            // would be taken for the second placeholder. The two spaces before the newline are
            // Markdown's hard line break.
            add(QStringLiteral("%1: %2  \n").arg(key, data), inProject ? projectColor : formatColor);
            (inProject ? projectContributed : formatContributed) = true;
        }
        // Remembers the text position just after the project's rows; each project row moves it on,
        // even a skipped one. When the project has no rows, the position after the row before the
        // holder is used: with the holder at index 2, that is after row 1.
        if (inProject
            || (projectRange.location != Range::NotFound && projectRange.length == 0
                && index + 1 == projectRange.location))
            documentInsertion = block.length();
    }
    const QString language = mmdExportLanguageString();
    // Appended after the loop, so the remembered insertion position, which lies at or before this
    // point, stays valid. The line belongs to none of the counted sources.
    if (!hasQuotesLanguage && !language.isEmpty())
        add(QStringLiteral("Quotes Language: %1  \n").arg(language), textColor);

    // The metadata document at the start of the draft.
    bool documentContributed = false;
    // Only the first document to be compiled can serve as the metadata document, and only if its
    // title matches.
    const PLMBinderDocumentList items = m_hooks.binderDocumentsToCompile();
    if (!items.isEmpty() && m_hooks.titleOfBinderDocumentMatchesMultiMarkdownMetaData(items.first())
        && m_mainDocument) {
        const std::shared_ptr<JXTextStorage> storage
            = PLMItemTextStoragesPort::of(m_mainDocument)->mainTextStorageForBinderDocument(items.first());
        QString text = storage ? storage->string() : QString();
        // Only line breaks are stripped here, not spaces, since a blank line inside the block
        // would end the metadata early. Exactly one newline is put back when the text is inserted.
        while (text.startsWith(QLatin1Char('\n')) || text.startsWith(QLatin1Char('\r')))
            text.remove(0, 1);
        while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        // Runs before the emptiness test below, so a document whose placeholders all resolve to
        // nothing adds no line and is not counted.
        text = m_placeholders.stringByReplacingVariablesInString_binderDocument_updateImageVariables(
            text, items.first(), true);
        if (!text.isEmpty()) {
            const AttributedString inserted(
                text + u'\n', Attributes {{platform::ForegroundColorAttributeName, documentColor}});
            // Without a remembered position the document goes to the end, after the quotes
            // language line.
            if (documentInsertion >= 0 && documentInsertion <= block.length())
                block.insert(inserted, documentInsertion);
            else
                block.append(inserted);
            documentContributed = true;
        }
    }

    // Trimmed at both ends.
    qsizetype start = 0;
    // Leading white space would keep the first key off the first line, where MultiMarkdown expects
    // metadata to begin.
    while (start < block.length() && block.string().at(start).isSpace())
        ++start;
    block.deleteCharacters(Range(0, start));
    qsizetype end = block.length();
    // This also removes the last row's two spaces and newline. The lines added below therefore
    // start with their own newline and end without one.
    while (end > 0 && block.string().at(end - 1).isSpace())
        --end;
    block.deleteCharacters(Range(end, block.length() - end));

    // Mode, begin and footer come after the rows and the metadata document, because MultiMarkdown
    // reads LaTeX keys in order and these must follow the title and author they depend on.
    if (mode) {
        add(QStringLiteral("\nLaTeX Mode: %1  ").arg(*mode), formatColor);
        formatContributed = true;
    }
    if (!config) {
        if (begin) {
            add(QStringLiteral("\nLaTeX Begin: %1  ").arg(*begin), formatColor);
            formatContributed = true;
        }
        if (footer) {
            add(QStringLiteral("\nLaTeX Footer: %1  ").arg(*footer), formatColor);
            formatContributed = true;
        }
    }
    // An ODT export with no metadata at all gets a title line, taken from the project title or
    // else from the file name without its last suffix. The test has to come before the closing
    // newlines are added, as they would make the block non-empty.
    if (block.length() == 0 && m_settings.fileType == PLMCompileOutputType::MultiMarkdownODT) {
        QString title = m_placeholders.metaDataProjectTitle();
        if (title.isEmpty() && m_mainDocument)
            title = QFileInfo(PLMProjectDocumentPort::of(m_mainDocument)->platformDocument().fileURL().toLocalFile())
                        .completeBaseName();
        add(QStringLiteral("Title: %1  ").arg(title), textColor);
    }
    if (block.length() > 0) {
        // Pandoc needs its metadata between "---" lines; MultiMarkdown ends it at the first blank
        // line. An empty block gets neither, so the compiled text then starts without stray blank
        // lines. The fences carry no colour and so do not count as a source when the spacing is
        // set.
        if (pandoc) {
            block.insert(AttributedString(QStringLiteral("---\n")), 0);
            block.append(AttributedString(QStringLiteral("\n---\n\n")));
        } else {
            block.append(AttributedString(QStringLiteral("\n\n")));
        }
    }

    // The preview's look: fixed pitch, a little air where each source begins.
    if (block.length() > 0) {
        block.addAttribute(
            platform::FontAttributeName, platform::FontManager::userFixedPitchFont(12), Range(0, block.length()));
        platform::ParagraphStyle plain;
        plain.setLineHeightMultiple(1.2);
        block.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(plain), Range(0, block.length()));
        platform::ParagraphStyle spaced = plain;
        spaced.setParagraphSpacingBefore(6);
        QVariant previous;
        const QString& string = block.string();
        // Walks the characters looking for a change of colour and gives the paragraph where it
        // happens 6 points of space above. In a block of two format rows and then a project row,
        // only the third paragraph is changed. The very first paragraph is left alone, having
        // nothing above it.
        for (qsizetype at = 0; at < block.length(); ++at) {
            const QVariant color = block.attribute(platform::ForegroundColorAttributeName, at);
            if (at > 0 && color.isValid() && color != previous) {
                const qsizetype paragraph = string.lastIndexOf(QLatin1Char('\n'), at - 1) + 1;
                qsizetype paragraphEnd = string.indexOf(QLatin1Char('\n'), at);
                paragraphEnd = paragraphEnd < 0 ? string.length() : paragraphEnd + 1;
                if (paragraph > 0)
                    block.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(spaced),
                        Range(paragraph, paragraphEnd - paragraph));
            }
            // Uncoloured characters do not replace the remembered colour, so they cannot make the
            // same source look like a new one.
            if (color.isValid())
                previous = color;
        }
    }
    if (count)
        *count = int(documentContributed) + int(projectContributed) + int(formatContributed);
    return block;
}

// The title falls back from the project title to the file name and then to "Untitled". Authors
// fall back from the project's list to the metadata author, the account's full name and then
// "Unknown", so neither entry is left empty. Authors A and B become "author:" followed by the
// lines "- A" and "- B".
QString PLMCompileMultiMarkdown::pandocMetaDataString() const
{
    QString title = m_placeholders.metaDataProjectTitle();
    if (title.isEmpty() && m_mainDocument)
        title = QFileInfo(PLMProjectDocumentPort::of(m_mainDocument)->platformDocument().fileURL().toLocalFile())
                    .completeBaseName();
    if (title.isEmpty())
        title = platform::localized("Untitled");
    // Placeholders are replaced after the fallbacks, so those in a title taken from the file name
    // are resolved too.
    title = m_placeholders.stringByReplacingVariablesInString(title);
    QStringList authors = m_settings.projectOptions.value(PLMCompileProjectDocumentAuthors).toStringList();
    // A list of blank names (the default one when the account has no full name) names nobody: an "author:"
    // with no entry would give an ePub an empty creator, which readers and validators refuse.
    authors.removeIf([](const QString& author) { return author.trimmed().isEmpty(); });
    if (authors.isEmpty()) {
        QString author = m_placeholders.metaDataAuthorName();
        if (author.isEmpty())
            author = PLMUserInformation::sharedUserInformation().fullName();
        if (author.isEmpty())
            author = platform::localized("Unknown");
        authors = {author};
    }
    QString block = QStringLiteral("---\ntitle: %1\nauthor:").arg(title);
    for (const QString& author : std::as_const(authors))
        if (!author.isEmpty())
            block += QStringLiteral("\n- ") + author;
    return block + QStringLiteral("\n---\n\n");
}

namespace {

// The existing files that "\input{name}" lines of a TeX text name, relative to its folder (".tex" added when
// the name has another suffix).
QStringList existingTexInputsInTexString_texFolder(const QString& tex, const QString& folder)
{
    QStringList inputs;
    qsizetype at = 0;
    while ((at = tex.indexOf(QStringLiteral("\\input{"), at, Qt::CaseInsensitive)) >= 0) {
        // Moves past the 7 characters of "\input{" to the start of the name.
        at += 7;
        const qsizetype close = tex.indexOf(QLatin1Char('}'), at);
        if (close < 0)
            break;
        QString name = tex.mid(at, close - at);
        // "intro" becomes "intro.tex" and "part.v2" becomes "part.v2.tex", while "intro.TEX" stays
        // as it is.
        if (QFileInfo(name).suffix().compare(QLatin1String("tex"), Qt::CaseInsensitive) != 0)
            name += QStringLiteral(".tex");
        // Cleaning folds "." and ".." parts, so one file reached by two spellings gives one path
        // and the sets of the callers can recognise it.
        const QString included = QDir::cleanPath(QDir(folder).filePath(name));
        if (QFileInfo::exists(included))
            inputs.append(included);
        at = close + 1;
    }
    return inputs;
}

} // namespace

// Follows inputs from file to file with a queue, resolving each name against the folder of the
// file that contains it. The starting file is in the result only if some file inputs it.
QSet<QString> PLMCompileMultiMarkdown::latexTexFilesIncludedAsInputInFile(const QString& path)
{
    QSet<QString> found;
    QSet<QString> scanned;
    QStringList pending {QFileInfo(path).absoluteFilePath()};
    while (!pending.isEmpty()) {
        const QString file = pending.takeFirst();
        // Stops circular inputs: if a.tex and b.tex input each other, both are read once and the
        // loop ends.
        if (scanned.contains(file))
            continue;
        scanned.insert(file);
        QFile handle(file);
        // A file that exists but cannot be read stays in the result; only its own inputs remain
        // unknown.
        if (!handle.open(QIODevice::ReadOnly))
            continue;
        const QString tex = QString::fromUtf8(handle.readAll());
        for (const QString& included : existingTexInputsInTexString_texFolder(tex, QFileInfo(file).absolutePath())) {
            if (!found.contains(included)) {
                found.insert(included);
                pending.append(included);
            }
        }
    }
    return found;
}

// Does the same for text that is not in a file. The folder applies to the names in the text
// itself, and deeper levels use the folder of each file found.
QSet<QString> PLMCompileMultiMarkdown::latexTexFilesIncludedAsInputInTexString_texFolder(
    const QString& tex, const QString& folder)
{
    QSet<QString> found;
    for (const QString& included : existingTexInputsInTexString_texFolder(tex, folder)) {
        found.insert(included);
        found.unite(latexTexFilesIncludedAsInputInFile(included));
    }
    return found;
}

// Files without a "tex" suffix are not scanned. The given paths are not added themselves, only
// what they pull in.
QSet<QString> PLMCompileMultiMarkdown::latexInputTextFilesFromFiles(const QStringList& paths)
{
    QSet<QString> found;
    for (const QString& path : paths)
        if (QFileInfo(path).suffix().compare(QLatin1String("tex"), Qt::CaseInsensitive) == 0)
            found.unite(latexTexFilesIncludedAsInputInFile(path));
    return found;
}
