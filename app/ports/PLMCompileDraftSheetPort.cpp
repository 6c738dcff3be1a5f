// The slots of the parts the compile window shows inside it, which the format editor's code installs.
#include "app/ports/PLMCompileDraftSheetPort.h"

#include "platform/foundation/UserDefaults.h"

#include <QFileInfo>
#include <QStandardPaths>

PLMCompileSectionLayoutsPort::~PLMCompileSectionLayoutsPort() = default;
PLMCompileDraftSheetPort::~PLMCompileDraftSheetPort() = default;

namespace {

// The slot is a local static, built on first call, so a factory can be installed even while other
// files' statics are still being initialized.
PLMCompileDraftSheetPort::FormatEditorFactory& installedFormatEditorFactory()
{
    static PLMCompileDraftSheetPort::FormatEditorFactory factory;
    return factory;
}

PLMCompileDraftSheetPort::LayoutsChooserFactory& installedLayoutsChooserFactory()
{
    static PLMCompileDraftSheetPort::LayoutsChooserFactory factory;
    return factory;
}

PLMCompileDraftSheetPort::LegacyFormatChooserFactory& installedLegacyFormatChooserFactory()
{
    static PLMCompileDraftSheetPort::LegacyFormatChooserFactory factory;
    return factory;
}

} // namespace

// Compares exactly, case included, against the three reserved identifiers. "AS-IS" gives false,
// while "as-is", an empty string or an unknown identifier gives true, so a true answer does not
// prove that such a layout exists.
bool PLMCompileSectionLayoutsPort::isSectionLayoutEditableWithIdentifier(const QString& identifier)
{
    return identifier != QStringLiteral("AS-IS") && identifier != QStringLiteral("NO-MAP-MESSAGE")
        && identifier != QStringLiteral("NO-MAP-TITLE");
}

// Replaces the former factory; passing an empty one clears the slot.
void PLMCompileDraftSheetPort::setFormatEditorFactory(FormatEditorFactory factory)
{
    installedFormatEditorFactory() = std::move(factory);
}

void PLMCompileDraftSheetPort::setLayoutsChooserFactory(LayoutsChooserFactory factory)
{
    installedLayoutsChooserFactory() = std::move(factory);
}

void PLMCompileDraftSheetPort::setLegacyFormatChooserFactory(LegacyFormatChooserFactory factory)
{
    installedLegacyFormatChooserFactory() = std::move(factory);
}

// Until a factory is installed this refers to an empty std::function, and calling that throws
// std::bad_function_call, so test it first.
const PLMCompileDraftSheetPort::FormatEditorFactory& PLMCompileDraftSheetPort::formatEditorFactory()
{
    return installedFormatEditorFactory();
}

const PLMCompileDraftSheetPort::LayoutsChooserFactory& PLMCompileDraftSheetPort::layoutsChooserFactory()
{
    return installedLayoutsChooserFactory();
}

const PLMCompileDraftSheetPort::LegacyFormatChooserFactory& PLMCompileDraftSheetPort::legacyFormatChooserFactory()
{
    return installedLegacyFormatChooserFactory();
}

bool PLMCompileDraftSheetPort::isKindleGenInstalled()
{
    // A converter on the search path settles the answer, and the user's chosen path is then not
    // read at all.
    if (!QStandardPaths::findExecutable(QStringLiteral("ebook-convert")).isEmpty())
        return true;
    const QString chosen = platform::UserDefaults::standard().stringForKey(QStringLiteral("PLMEBookKindleGenPath"));
    if (chosen.isEmpty())
        return false;
    const QFileInfo info(chosen);
    // Both tests count: a folder can carry the execute permission too, so isExecutable() alone
    // would accept one.
    return info.isFile() && info.isExecutable();
}
