/*
 * Turns the title page of a Fountain or FDX screenplay into item text and into key and value rows,
 * and stores such rows in the project's compile settings. The text and the rows of a Fountain file
 * come from the same parser and the same key order, so they agree. makeCompileTitlePage() reads
 * the settings file, works out the changed options, asks where stored fields would be lost, and
 * gives the old and new options to applyCompileOptions(), which saves them, updates the engine and
 * registers the undo.
 */
#include "app/import/PLMScriptTitlePage.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMImportProjectPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/script/JXFDXConverter.h"
#include "app/script/JXFountainReader.h"
#include "app/script/JXFountainWriter.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace PLMScriptTitlePage {

QString itemTitle()
{
    return platform::localized("Title Page");
}

std::optional<platform::AttributedString> textOfFountainString(
    const QString& fountain, const platform::Attributes& attributes)
{
    const std::optional<QVariantMap> metaData
        = JXFountainReader::titlePageMetaDataForFountainString_titlePageRange(fountain);
    if (!metaData || metaData->isEmpty())
        return std::nullopt;
    QStringList lines;
    // The map returns its keys sorted by name, so the order of the lines has to come from the
    // writer.
    for (const QString& key : JXFountainWriter::fountainTitlePageKeysOrderedFromArray(metaData->keys())) {
        // split() gives at least one part, so first() is valid for an empty value too. "Contact"
        // with the value "A\nB" becomes three lines: "Contact:", then "A" and "B", both indented
        // by three spaces.
        const QStringList value = metaData->value(key).toString().split(u'\n');
        if (value.size() == 1) {
            lines.append(key + QStringLiteral(": ") + value.first());
            continue;
        }
        lines.append(key + u':');
        for (const QString& line : value)
            lines.append(QStringLiteral("   ") + line);
    }
    return platform::AttributedString(lines.join(u'\n'), attributes);
}

std::optional<platform::AttributedString> textOfFDXData(
    const QByteArray& data, const QList<QVariantMap>& scriptElements)
{
    JXFDXConverter converter(scriptElements);
    converter.setLeftMargin(1.0);
    if (!converter.setTitlePageFromFDXData(data))
        return std::nullopt;
    const std::optional<platform::AttributedString>& titlePage = converter.titlePage();
    // A page of nothing but white space counts as no title page.
    if (!titlePage || titlePage->string().trimmed().isEmpty())
        return std::nullopt;
    return titlePage;
}

namespace {

QVariantMap fieldRow(const QString& key, const QString& value)
{
    return {{PLMFountainTitlePageRowKeyKey, key}, {PLMFountainTitlePageRowValueKey, value}};
}

} // namespace

QVariantList fountainFieldsOfFountainString(const QString& fountain)
{
    const std::optional<QVariantMap> metaData
        = JXFountainReader::titlePageMetaDataForFountainString_titlePageRange(fountain);
    QVariantList rows;
    if (!metaData)
        return rows;
    // Here a value of several lines stays one row with its line feeds, unlike in the text form,
    // where it is spread over indented lines.
    for (const QString& key : JXFountainWriter::fountainTitlePageKeysOrderedFromArray(metaData->keys()))
        rows.append(fieldRow(key, metaData->value(key).toString()));
    return rows;
}

QVariantList fountainFieldsOfTitlePageText(const QString& text)
{
    QStringList lines;
    // Line feeds, carriage returns and the Unicode line and paragraph separators all end a line. A
    // carriage return with a line feed leaves an empty piece between them, which the blank test
    // drops.
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\\n\\r\\x{2028}\\x{2029}]"))))
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    QVariantList rows;
    if (lines.isEmpty())
        return rows;
    rows.append(fieldRow(QStringLiteral("Title"), lines.takeFirst()));
    static const QRegularExpression byLine(
        QStringLiteral("^(written )?by$"), QRegularExpression::CaseInsensitiveOption);
    // Two lines must be left, one for each takeFirst(); a page whose last line is "by" keeps that
    // line under "Contact". For example "My Film", "written by", "A Writer", "Box 1" become Title,
    // Credit, Author and Contact.
    if (lines.size() >= 2 && byLine.match(lines.first()).hasMatch()) {
        rows.append(fieldRow(QStringLiteral("Credit"), lines.takeFirst()));
        rows.append(fieldRow(QStringLiteral("Author"), lines.takeFirst()));
    }
    if (!lines.isEmpty())
        rows.append(fieldRow(QStringLiteral("Contact"), lines.join(QLatin1Char('\n'))));
    return rows;
}

bool isDefaultFountainFields(const QVariantList& rows)
{
    const QVariantList defaults {fieldRow(QStringLiteral("Title"), QStringLiteral("<$projecttitle>")),
        fieldRow(QStringLiteral("Author"), QStringLiteral("<$author>"))};
    // The equal sizes allow one index for both lists below. The order counts too: the same two
    // rows swapped are not the default, and neither is an empty list.
    if (rows.size() != defaults.size())
        return false;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariantMap row = rows.at(i).toMap();
        const QVariantMap wanted = defaults.at(i).toMap();
        if (row.value(PLMFountainTitlePageRowKeyKey).toString() != wanted.value(PLMFountainTitlePageRowKeyKey)
            || row.value(PLMFountainTitlePageRowValueKey).toString() != wanted.value(PLMFountainTitlePageRowValueKey))
            return false;
    }
    return true;
}

namespace {

QString fieldsList(const QVariantList& rows)
{
    QStringList fields;
    for (const QVariant& entry : rows) {
        const QVariantMap row = entry.toMap();
        // This form of arg() fills both places in one pass, so a "%2" inside a key stays plain
        // text. Line feeds in the value become spaces to keep a field on one line of the question.
        fields << QStringLiteral("\u201c%1: %2\u201d")
                      .arg(row.value(PLMFountainTitlePageRowKeyKey).toString(),
                          row.value(PLMFountainTitlePageRowValueKey).toString().replace(u'\n', u' '));
    }
    return fields.join(QStringLiteral(", "));
}

// Reads the project's compile settings file, when there is one, into settings. False when the project has no
// settings file path, or the file is there and cannot be read: it stays the author's to recover, nothing
// replaces it.
bool readProjectCompileSettings(PLMCompileDraftHelper& engine, PLMProjectCompileSettingsDataManager& settings)
{
    const QString path = engine.projectCompileOptionsPath();
    if (path.isEmpty())
        return false;
    settings.setCompileDraftHelper(&engine);
    return settings.readFromURL(QUrl::fromLocalFile(path)) || !QFileInfo::exists(path);
}

// Writes the project options to the settings file and the engine, with an undo that puts back the ones before.
bool applyCompileOptions(PLMProjectPort& project, const QVariantMap& options, const QVariantMap& previous)
{
    PLMCompileDraftHelper& engine = PLMProjectObjectsPort::of(project).compileDraftHelper();
    PLMProjectCompileSettingsDataManager settings;
    // The file is read anew here, since an undo can call this function long after the settings
    // were first read.
    if (!readProjectCompileSettings(engine, settings))
        return false;
    const QString path = engine.projectCompileOptionsPath();
    settings.setProjectCompileOptions(options);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The engine and the undo manager are touched only after the file is written, so a failed
    // write leaves both as they were.
    if (!platform::writeDataToFileAtomically(settings.xmlData(), path))
        return false;
    engine.setProjectCompileOptions(options);
    if (platform::UndoManager* undo = PLMProjectUndoPort::of(project).undoManager()) {
        PLMProjectPort* target = &project;
        // The two option maps change places. When the undo runs, it goes through this same
        // function, which registers the opposite step in turn.
        undo->registerUndo(target, [target, options, previous] { applyCompileOptions(*target, previous, options); });
        undo->setActionName(platform::localized("Title Page Fields"));
    }
    return true;
}

} // namespace

bool makeCompileTitlePage(
    PLMProjectPort& project, const std::shared_ptr<PLMBinderDocument>& item, const QVariantList& fountainFields)
{
    // A compile takes its title page from the draft's first item only.
    const PLMBinderDocumentPointer draft = PLMImportProjectPort::of(project).draftFolder();
    // childCount() is tested before the first child is asked for. The comparison is one of
    // pointers, so the caller must pass the very object that stands in the draft, not an equal
    // one.
    if (!item || !draft || draft->childCount() == 0 || draft->binderChildAtIndex(0) != item)
        return false;
    PLMProjectCompileSettingsDataManager settings;
    if (!readProjectCompileSettings(PLMProjectObjectsPort::of(project).compileDraftHelper(), settings))
        return false;
    const QVariantMap previous = settings.projectCompileOptions();
    QVariantMap options = previous;
    // This is set whatever the writer answers below: choosing to keep the old fields still makes
    // the first page the title page for FDX.
    options.insert(PLMCompileProjectFDXFirstPageIsTitle, true);
    // The conditions below run in order with the panel last, so nobody is asked when there are no
    // new fields, when they equal the stored ones, or when the stored ones are the two default
    // rows.
    const QVariantList existing = previous.value(PLMCompileProjectFountainTitlePageMetaData).toList();
    // Fields the writer set are replaced only when the writer agrees.
    if (!fountainFields.isEmpty() && existing != fountainFields
        && (isDefaultFountainFields(existing)
            || JXRunAlertPanel(platform::localized("Replace the title page fields?"),
                   platform::localized("The Fountain title page of this project\u2019s compiles holds the fields %1. "
                                       "Replace them with those of the imported script (%2)?")
                       .arg(fieldsList(existing), fieldsList(fountainFields)),
                   platform::localized("Replace"), platform::localized("Keep"), {}, {})
                == 1000))
        options.insert(PLMCompileProjectFountainTitlePageMetaData, fountainFields);
    // When nothing changes, the file is not written and no undo step appears, and the call still
    // counts as a success.
    if (options == previous)
        return true;
    return applyCompileOptions(project, options, previous);
}

} // namespace PLMScriptTitlePage
