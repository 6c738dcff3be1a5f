/*
 * Writes compile format options to file bytes, reads them back, and builds and compares option
 * maps for round-trip tests. The large sample starts from the default options; a table-driven pass
 * moves each listed key to another value chosen by the key's form, and record lists are then put
 * in by hand. Comparison walks two maps recursively and names each differing value by its path.
 * Reading goes through a temporary file because the reader takes a URL, and test data is found
 * through PLM_TEST_DATA_DIR.
 */
#include "CompileFormatTestSupport.h"

#include "platform/appkit/PrintInfo.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QColor>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

using platform::Attributes;

namespace compileformattest {

QString dataPath(const QString& name)
{
    // With the variable unset, QDir gets an empty path and the name resolves against the working
    // directory.
    return QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("compile/") + name);
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened and an empty file both give an empty array, so callers cannot
    // tell them apart.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

::testing::AssertionResult isValidFormatFile(const QByteArray& xml)
{
    return testtools::validatesAgainstRelaxNG(xml, dataPath(QStringLiteral("CompileFormat.rng")));
}

QByteArray formatFileData(const QVariantMap& options)
{
    PLMCompileFormatDataManager manager;
    manager.setFormatCompileOptions(options);
    return manager.xmlData();
}

std::optional<QVariantMap> readFormatData(const QByteArray& xml)
{
    // The folder and the file in it are deleted on return, after the options have been read.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("format.plmformat"));
    QFile file(path);
    // A short write counts as a failure, so a truncated file is not parsed as if it were the given
    // bytes.
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size())
        return std::nullopt;
    // Closing flushes QFile's buffer; the reader opens the path by itself and could otherwise find
    // an incomplete file.
    file.close();
    return PLMCompileFormatDataManager::compileFormatOptionsFromURL(QUrl::fromLocalFile(path));
}

QByteArray formatFileWithSections(const QString& sections, const QString& identifier)
{
    // The sections go in as raw markup, without escaping. Both texts are given to one arg call, so
    // a %1 inside the sections is not replaced again.
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CompileFormat Name=\"Test\" ID=\"%1\">%2</CompileFormat>\n")
        .arg(identifier, sections)
        .toUtf8();
}

QVariantList fileTypes(std::initializer_list<qint64> numbers)
{
    // The numbers stay qint64 inside the variants, which matters because the comparison below
    // treats different variant types as a difference.
    QVariantList list;
    for (const qint64 number : numbers)
        list.append(number);
    return list;
}

namespace {

QString describe(const QVariant& value)
{
    // QVariantMap::value returns an invalid variant for an absent key, so this is how a key held
    // by one side only is shown.
    if (!value.isValid())
        return QStringLiteral("(missing)");
    QString text;
    QDebug(&text) << value;
    // Attributes are listed entry by entry so that the message shows which of them differs.
    if (value.metaType() == QMetaType::fromType<platform::Attributes>()) {
        for (const auto& [name, entry] : value.value<platform::Attributes>()) {
            QString entryText;
            QDebug(&entryText) << entry;
            text += QStringLiteral(" %1=%2").arg(name, entryText);
        }
    }
    return text.left(400);
}

// Finds the first number from 0 to 5, other than the current one, whose name reads back as the
// same number. A number that is written with a fallback name reads back as something else and is
// passed over. When nothing qualifies, the current number is returned and the key keeps its value.
qint64 otherName(PLMCompileFormatNameTable table, qint64 current)
{
    for (qint64 candidate = 0; candidate <= 5; ++candidate) {
        if (candidate == current)
            continue;
        if (PLMCompileFormatValueNames::valueForName(table, PLMCompileFormatValueNames::nameForValue(table, candidate))
            == candidate)
            return candidate;
    }
    return current;
}

QFont otherFont()
{
    return platform::FontManager::userFixedPitchFont(17);
}

Attributes otherAttributes()
{
    platform::ParagraphStyle style;
    style.setAlignment(platform::TextAlignment::Right);
    style.setHeadIndent(12);
    style.setParagraphSpacingBefore(6);
    Attributes attributes;
    attributes.insert(platform::FontAttributeName, otherFont());
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    attributes.insert(platform::ForegroundColorAttributeName, QColor(Qt::darkRed));
    return attributes;
}

QVariant offValue(const PLMCompileFormatOption& option, const QVariant& current)
{
    using Form = PLMCompileFormatValueForm;
    switch (option.form) {
    case Form::Boolean:
    case Form::InvertedBoolean:
    case Form::OnOff:
        return !current.toBool();
    case Form::Integer:
        return current.toLongLong() + 7;
    case Form::Real:
        return current.toDouble() + 7.5;
    case Form::PlainText:
    case Form::RawText:
    case Form::CDATAText:
        // The key is part of the text, so two keys exchanged on the way show up, and the markup
        // characters and quotes put the XML escaping to the test.
        return QStringLiteral("%1 <&> \"value\"").arg(option.key);
    case Form::ValueName:
        return otherName(option.names, current.toLongLong());
    case Form::Font:
        return otherFont();
    case Form::TextAttributes:
        return QVariant::fromValue(otherAttributes());
    case Form::RichText:
        return QVariant::fromValue(
            platform::AttributedString(QStringLiteral("Text of ") + option.key, otherAttributes()));
    case Form::Color:
        // Three different channel values, so exchanged channels are noticed.
        return QColor::fromRgbF(0.25f, 0.5f, 0.75f);
    case Form::PrintSettings: {
        platform::PrintInfo printInfo;
        printInfo.setPaperName(QStringLiteral("A4"));
        printInfo.setPaperSize(QSizeF(595, 842));
        printInfo.setOrientation(platform::PaperOrientation::Landscape);
        printInfo.setLeftMargin(36);
        printInfo.setTopMargin(40);
        return QVariant::fromValue(printInfo);
    }
    case Form::FileTypes:
        // All three have strings of their own in the stored type table: rtf, docx and mmd.
        return QVariantList {qint64(2), qint64(4), qint64(30)};
    case Form::Records:
    case Form::Record:
        // Records pass through unchanged; optionsWithEveryKeyOffDefault fills them itself.
        return current;
    }
    // The switch has no default, so the compiler can warn about an enumerator without a case; this
    // covers a form outside the enumerators.
    return current;
}

void setOffValues(QVariantMap& record, const QList<PLMCompileFormatOption>& table)
{
    for (const PLMCompileFormatOption& option : table)
        record.insert(option.key, offValue(option, record.value(option.key)));
}

QVariantMap separatorsOffDefault(QVariantMap record)
{
    // The identifier is saved before the table pass and put back after it, so the record keeps it
    // even if the pass replaces it.
    const QString identifier = record.value(PLMSectionLayoutIdentifier).toString();
    setOffValues(record, PLMCompileFormatOptionTable::separatorOptions());
    record.insert(PLMSectionLayoutIdentifier, identifier);
    return record;
}

} // namespace

namespace {

// The differences between two values, down into lists and dictionaries, each named by its path.
void collectDifferences(const QString& path, const QVariant& a, const QVariant& b, QStringList& differences)
{
    // The types must match before the values are compared, so an int 2 and a qint64 2 are reported
    // as different.
    if (a.metaType() == b.metaType() && platform::attributeValuesEqual(a, b))
        return;
    if (a.metaType() == b.metaType() && a.metaType() == QMetaType::fromType<QVariantMap>()) {
        const QVariantMap mapA = a.toMap();
        const QVariantMap mapB = b.toMap();
        // The union of both key sets is walked, so a key missing on either side is found.
        QStringList keys = mapA.keys() + mapB.keys();
        keys.removeDuplicates();
        for (const QString& key : keys)
            collectDifferences(path + QLatin1Char('.') + key, mapA.value(key), mapB.value(key), differences);
        return;
    }
    // Lists of different lengths are not walked, since their entries cannot be paired; they are
    // reported whole by the last line.
    if (a.metaType() == b.metaType() && a.metaType() == QMetaType::fromType<QVariantList>()
        && a.toList().size() == b.toList().size()) {
        const QVariantList listA = a.toList();
        const QVariantList listB = b.toList();
        for (qsizetype i = 0; i < listA.size(); ++i)
            collectDifferences(QStringLiteral("%1[%2]").arg(path).arg(i), listA.at(i), listB.at(i), differences);
        return;
    }
    differences << QStringLiteral("%1: expected %2, got %3").arg(path, describe(a), describe(b));
}

} // namespace

::testing::AssertionResult optionsEqual(const QVariantMap& expected, const QVariantMap& actual)
{
    QStringList differences;
    QStringList keys = expected.keys() + actual.keys();
    keys.removeDuplicates();
    for (const QString& key : keys)
        collectDifferences(key, expected.value(key), actual.value(key), differences);
    if (differences.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences.join(QLatin1Char('\n')).toStdString();
}

QVariantMap optionsWithEveryKeyOffDefault()
{
    QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
    setOffValues(options, PLMCompileFormatOptionTable::formatOptions());

    // A value of record form comes out of the pass above unchanged, so its inner keys need a pass
    // of their own.
    options.insert(PLMCompileFormatFolderDefaultSeparatorSettings,
        separatorsOffDefault(options.value(PLMCompileFormatFolderDefaultSeparatorSettings).toMap()));
    options.insert(PLMCompileFormatTextDefaultSeparatorSettings,
        separatorsOffDefault(options.value(PLMCompileFormatTextDefaultSeparatorSettings).toMap()));

    // Two passes run over the same layout. A Boolean key listed in both tables would be flipped
    // twice and end at its first value.
    QVariantMap layout = separatorsOffDefault(PLMCompileDraftHelper::blankSectionLayout());
    setOffValues(layout, PLMCompileFormatOptionTable::sectionLayoutOptions());
    options.insert(PLMCompileFormatSectionLayouts, QVariantList {layout});

    QVariantMap style;
    // The style starts from each key's read default, which gives the next pass a value to move
    // away from.
    for (const PLMCompileFormatOption& option : PLMCompileFormatOptionTable::styleOptions())
        style.insert(option.key, option.readDefault());
    // This pass must come before the type is set, as it would replace the type if the table lists
    // it.
    setOffValues(style, PLMCompileFormatOptionTable::styleOptions());
    // A paragraph style, so that its paragraph prefix and suffix are kept.
    style.insert(PLMCompileFormatStyleType, qint64(2));
    options.insert(PLMCompileFormatStyles, QVariantList {style});

    // The search and replacement texts hold characters that XML has to escape, and all four flags
    // are on.
    QVariantMap replacement {{PLMReplacementVariableKey, QStringLiteral("find <this> & that")},
        {PLMReplacementReplacementKey, QStringLiteral("put \"there\"")}, {PLMReplacementIgnoreKey, true},
        {PLMReplacementRegExKey, true}, {PLMReplacementCaseSensitiveKey, true}, {PLMReplacementWholeWordKey, true}};
    options.insert(PLMCompileFormatReplacements, QVariantList {replacement});

    QVariantMap row {
        {PLMMetaDataRowKeyKey, QStringLiteral("Title")}, {PLMMetaDataRowDataKey, QStringLiteral("<$projecttitle>")}};
    options.insert(PLMCompileFormatMultiMarkdownMetaData,
        QVariantList {row, PLMCompileDraftHelper::mmdProjectMetaDataPlaceholder()});
    return options;
}

} // namespace compileformattest
