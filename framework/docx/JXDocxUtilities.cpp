/*
 * Answers small lookups for the document code: replacement text for symbol font codes, a default
 * line height and an unused file path. The two code tables are turned into hashes on first use and
 * only read afterwards.
 */
#include "JXDocxUtilities.h"

#include "JXDocxCodeTablesData.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "platform/text/FontManager.h"
#include "platform/text/LayoutManager.h"

#include <QHash>
#include <memory>

namespace jxdocxutilities {

// Keys are upper-case hexadecimal without padding, so 0xF0B7 is found as "F0B7" but not as "f0b7".
// If a code occurs twice, the later entry wins.
QHash<QString, QString> tableFromEntries(
    const jxdocxcodetables::CodeEntry* begin, const jxdocxcodetables::CodeEntry* end)
{
    QHash<QString, QString> table;
    for (const jxdocxcodetables::CodeEntry* entry = begin; entry != end; ++entry) {
        QString text;
        // The text must end with a zero character. Code points above U+FFFF become two UTF-16
        // units.
        for (const char32_t* c = entry->text; *c; ++c)
            text.append(QString::fromUcs4(c, 1));
        table.insert(QString::number(entry->code, 16).toUpper(), text);
    }
    return table;
}

// An unknown code gives no value, which callers can tell from an empty text.
std::optional<QString> lookUp(const QHash<QString, QString>& table, const QString& code)
{
    const auto it = table.constFind(code);
    return it == table.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

} // namespace jxdocxutilities

std::optional<QString> JXDocxUnicodeStringForSymbolCode(const QString& code)
{
    using namespace jxdocxcodetables;
    static const QHash<QString, QString> table
        = jxdocxutilities::tableFromEntries(std::begin(symbolCodes), std::end(symbolCodes));
    return jxdocxutilities::lookUp(table, code);
}

std::optional<QString> JXDocxUnicodeStringForWingdingsCode(const QString& code)
{
    using namespace jxdocxcodetables;
    static const QHash<QString, QString> table
        = jxdocxutilities::tableFromEntries(std::begin(wingdingsCodes), std::end(wingdingsCodes));
    return jxdocxutilities::lookUp(table, code);
}

double JXDocxDefaultLineHeightForFont(const std::optional<QFont>& font)
{
    // One layout manager for the life of the program: making one per paragraph would cost more than the
    // measurement.
    static const std::unique_ptr<platform::LayoutManager> layoutManager = std::make_unique<platform::LayoutManager>();
    // Without a font, the user font stands in.
    return layoutManager->defaultLineHeightForFont(font.value_or(platform::FontManager::userFont(0)));
}

QString JXFileManagerDocxUtilities::docxUniquePathForPath(const QString& path)
{
    // The hyphen is the default separator.
    return docxUniquePathForPath_numberSeparator(path, QStringLiteral("-"));
}

QString JXFileManagerDocxUtilities::docxUniquePathForPath_numberSeparator(const QString& path, const QString& separator)
{
    return JXFileManagerAdditions::uniquePathForPath_numberSeparator(path, separator);
}
