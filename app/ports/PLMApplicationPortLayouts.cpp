// The saved window layouts as the application port lists them for the Window menu and the windows: the
// ".plmlayout" files of the Layouts folder among the program's support files, each a property list saved by the
// layouts panel. They need no application object.
#include "app/ports/PLMApplicationPort.h"

#include "app/commands/PLMWindowCommandIds.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/PropertyList.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString layoutExtension = QStringLiteral("plmlayout");

QString layoutsFolderPath()
{
    return JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
        QStringLiteral("Layouts"), false);
}

// A layout for composition mode; an unreadable file counts as an ordinary layout.
bool isCompositionModeLayout(const QString& path)
{
    const std::optional<QVariant> layout = platform::readPropertyListFile(path);
    return layout && layout->toMap().value(QStringLiteral("PLMFullScreen")).toBool();
}

} // namespace

std::vector<std::unique_ptr<platform::MenuItem>> PLMApplicationPort::layoutsMenuItems()
{
    std::vector<std::unique_ptr<platform::MenuItem>> items;
    const QString folder = layoutsFolderPath();
    if (folder.isEmpty())
        return items;
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(),
        [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    QList<bool> compositionModes;
    for (const QString& name : std::as_const(names)) {
        const QFileInfo file(QDir(folder).filePath(name));
        if (file.suffix().toLower() != layoutExtension)
            continue;
        auto item = std::make_unique<platform::MenuItem>(file.completeBaseName(), plmcommand::loadSelectedLayout);
        item->setRepresentedObject(file.filePath());
        compositionModes.append(isCompositionModeLayout(file.filePath()));
        items.push_back(std::move(item));
    }
    // Pictures tell the two kinds apart, and only when there are both.
    if (compositionModes.contains(true)) {
        for (size_t index = 0; index < items.size(); ++index)
            items[index]->setImage(platform::Image::imageNamed(compositionModes.at(qsizetype(index))
                    ? QStringLiteral("LayoutFullScreenTemplate")
                    : QStringLiteral("LayoutNormal")));
    }
    return items;
}

bool PLMApplicationPort::hasLayouts()
{
    const QString folder = layoutsFolderPath();
    return !folder.isEmpty() && !QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}
