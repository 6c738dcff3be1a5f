#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class PLMCompileDraftHelper;

// The e-book side that Pandoc ePub needs: the OPF metadata elements of the project (one XML element per
// entry, without title and creators) and the cover picture written into a folder (its file name, or
// nothing). The e-book generator installs both at application start; without it Pandoc writes its own.
struct PLMMultiMarkdownEBookServices {
    std::function<QStringList(PLMCompileDraftHelper& engine, int ePubVersion, const QString& identifier)>
        opfMetaDataElements;
    std::function<std::optional<QString>(const QString& folder, PLMCompileDraftHelper& engine)> writeCoverImage;
};
