/*
 * Turns an item's title and sync number into a file name and reads both back from a name found in
 * the folder. Written names run: optional padded position, title, number in brackets, extension.
 * Both readers drop the extension and find the brackets through the same helpers, so they agree on
 * where the number begins. Nothing is kept between calls.
 */
#include "PLMFolderSyncFileNames.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace plmfoldersyncnames {

// File systems take names of at most this many bytes.
constexpr qsizetype maximumNameBytes = 255;
// Counted in UTF-16 units, so this cap alone does not satisfy the byte limit: 235 CJK characters
// of three bytes each make 705 bytes.
constexpr qsizetype maximumTitleUnits = 235;

bool isDecimalDigits(QStringView text)
{
    // ASCII digits only, so digits of other scripts stay part of a title. Empty text passes too; a
    // caller that needs a number has to test for that.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The name without its last extension, as the folder listing gives it.
QString nameWithoutExtension(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A leading dot starts no extension: ".notes" stays whole, while "Act.2.rtf" gives "Act.2".
    return dot > 0 ? name.left(dot) : name;
}

// The digits between the last "[" and a final "]"; nothing when the name does not end so.
std::optional<QString> bracketedDigits(const QString& stem, qsizetype* openBracket)
{
    if (!stem.endsWith(u']'))
        return std::nullopt;
    const qsizetype open = stem.lastIndexOf(u'[', stem.size() - 2);
    if (open < 0)
        return std::nullopt;
    // "Scene [7]" has 9 units with the bracket at 6, so this takes 9 - 6 - 2 = 1 unit from 7 on:
    // "7".
    const QString digits = stem.mid(open + 1, stem.size() - open - 2);
    if (!isDecimalDigits(digits))
        return std::nullopt;
    if (openBracket)
        *openBracket = open;
    return digits;
}

// Cuts the text to at most the number of UTF-16 units without splitting a surrogate pair.
QString leftUnits(const QString& text, qsizetype units)
{
    if (text.size() <= units)
        return text;
    if (units > 0 && text.at(units - 1).isHighSurrogate())
        --units;
    return text.left(units);
}

} // namespace plmfoldersyncnames

namespace PLMFolderSyncFileNames {

using namespace plmfoldersyncnames;

QString filenameForTitle_number_index_total_numbering_extension(
    const QString& title, qint64 number, qsizetype index, qsizetype total, bool numbering, const QString& extension)
{
    QString name = title.normalized(QString::NormalizationForm_C);
    name.remove(QRegularExpression(QStringLiteral("[\\n\\r\\x{0085}\\x{000B}\\x{000C}\\x{2028}\\x{2029}]")));
    // A leading dot would hide the file; with numbering the prefix stands before it.
    if (!numbering && name.startsWith(u'.'))
        name.remove(0, 1);
    name.replace(u'"', u'\'');
    for (const QChar refused : QStringLiteral("/\\?%*:|\"<>"))
        name.remove(refused);
    name = name.trimmed();
    bool shortened = false;
    if (name.size() > maximumTitleUnits) {
        name = leftUnits(name, maximumTitleUnits);
        shortened = true;
    }
    QString prefix;
    if (numbering) {
        // Padded to the width of the total, so that names sort in the order of their index: index
        // 4 of 120 gives "005 ".
        const qsizetype digits = QString::number(std::max<qsizetype>(total, 1)).size();
        prefix = QStringLiteral("%1 ").arg(index + 1, int(digits), 10, QLatin1Char('0'));
    }
    const QString suffix = QStringLiteral(" [%1].%2").arg(number).arg(extension);
    const auto whole
        = [&]() -> QString { return prefix + name + (shortened ? QStringLiteral("...") : QString()) + suffix; };
    // Titles in scripts of several bytes a character (CJK, emoji) reach the file system's limit in bytes
    // long before the limit in characters.
    while (whole().toUtf8().size() > maximumNameBytes && !name.isEmpty()) {
        // leftUnits drops both halves when the last character is a surrogate pair. The first cut
        // may also add "...", whose three bytes the next pass counts.
        name = leftUnits(name, name.size() - 1);
        shortened = true;
    }
    return whole();
}

QString titleForFile_usesFileNumbering(const QString& path, bool numbering)
{
    QString stem = nameWithoutExtension(path);
    qsizetype open = -1;
    if (bracketedDigits(stem, &open))
        stem = stem.left(open);
    if (numbering) {
        const qsizetype space = stem.indexOf(u' ');
        // "007 Scene" becomes "Scene"; "Act 1" stays, as "Act" is not digits.
        if (space >= 0 && isDecimalDigits(QStringView(stem).left(space)))
            stem = stem.mid(space + 1);
    }
    qsizetype start = 0;
    qsizetype end = stem.size();
    while (start < end && (stem.at(start) == u' ' || stem.at(start) == u'\t'))
        ++start;
    while (end > start && (stem.at(end - 1) == u' ' || stem.at(end - 1) == u'\t'))
        --end;
    return stem.mid(start, end - start);
}

QString binderUniqueIDForFile_syncIDMap_mappedID(
    const QString& path, const QMap<QString, qint64>& map, std::optional<qint64>* mappedID)
{
    // Cleared first, so a name without a usable number never leaves the value of an earlier call
    // behind.
    if (mappedID)
        mappedID->reset();
    const std::optional<QString> digits = bracketedDigits(nameWithoutExtension(path), nullptr);
    if (!digits || digits->isEmpty())
        return QString();
    bool ok = false;
    const qint64 number = digits->toLongLong(&ok);
    // More digits than 64 bits hold count as no number.
    if (!ok)
        return QString();
    if (mappedID)
        *mappedID = number;
    QString uuid;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value() == number)
            uuid = it.key();
    }
    return uuid;
}

QString extensionForSyncFormat_plainTextExtension(quint64 format, const QString& plainTextExtension)
{
    if (format == 1)
        return QStringLiteral("rtf");
    if (format == 2)
        return QStringLiteral("fdx");
    if (!plainTextExtension.isEmpty())
        return plainTextExtension;
    return format == 3 ? QStringLiteral("fountain") : QStringLiteral("txt");
}

bool titlesAreEqual(const QString& first, const QString& second)
{
    return first.normalized(QString::NormalizationForm_C) == second.normalized(QString::NormalizationForm_C);
}

} // namespace PLMFolderSyncFileNames
