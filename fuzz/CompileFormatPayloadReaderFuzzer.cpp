// Mutated pasteboard payloads and dropped files of the format editor: replacement rows (a property list of
// rows, their "Replacements" XML as text, or a dropped file in the compile window's line form), a section
// layout, a compile style and a style's formatting: no input may crash, hang or set off a sanitizer, and the
// rows taken in hold only the table's keys.
#include "FuzzSupport.h"

#include "app/compileformateditor/PLMCompileFormatReplacementsPane.h"
#include "app/compileformateditor/PLMCompileFormatSectionLayoutsPane.h"
#include "app/compileformateditor/PLMCompileFormatStylesPane.h"
#include "app/compilesheet/PLMCompileDraftSheetController.h"
#include "app/compilesheet/PLMCompileReplacementsPane.h"

#include <QByteArray>
#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1024 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto check = [](const QVariantList& rows) {
        for (const QVariant& row : PLMCompileFormatReplacementsPane::sanitizedRows(rows)) {
            for (const QString& key : row.toMap().keys()) {
                bool known = false;
                for (int column = 0; column < 6; ++column)
                    known = known || key == PLMCompileFormatReplacementsPane::keyForColumn(column);
                if (!known)
                    abort();
            }
        }
    };
    if (const auto rows = PLMCompileReplacementsPane::replacementRowsFromArchive(bytes))
        check(*rows);
    if (const auto rows = PLMCompileReplacementsPane::replacementsFromXMLString(QString::fromUtf8(bytes)))
        check(*rows);
    check(PLMCompileDraftSheetController::replacementObjectsFromString(QString::fromUtf8(bytes)));
    // A section layout's settings, as the format file writes layouts: what is read writes again.
    if (const auto layout = PLMCompileFormatSectionLayoutsPane::sectionLayoutFromPayload(bytes))
        PLMCompileFormatSectionLayoutsPane::sectionLayoutPayload(*layout);
    if (const auto style = PLMCompileFormatStylesPane::styleFromPayload(bytes))
        PLMCompileFormatStylesPane::stylePayload(*style);
    if (const auto attributes = PLMCompileFormatStylesPane::attributesFromPayload(bytes))
        PLMCompileFormatStylesPane::attributesPayload(*attributes);
    return 0;
}
