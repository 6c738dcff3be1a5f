#pragma once

// The plain-text output's own passes: links enclosed in the format's prefixes and suffixes, pictures replaced
// by the format's text (with the files to write beside the output), markup made XML friendly; and the
// writing of the pictures.

#include "app/PlumenerExport.h"
#include "app/compile/PLMCompileCurrentSettings.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace platform {
class MutableAttributedString;
}

class PLM_EXPORT PLMCompilePlainText {
public:
    // documentLinkIDs: item UUID to the number its internal links show (the engine's map of the compile).
    PLMCompilePlainText(PLMCompileCurrentSettings settings, const QHash<QString, qint64>& documentLinkIDs)
        : m_settings(settings)
        , m_documentLinkIDMap(documentLinkIDs)
    {
    }

    void encloseLinksWithPlainTextPrefixesAndSuffixesForText(platform::MutableAttributedString& text) const;
    // Image records: {"OriginalContent": the file data, "ExportFileName": a plain file name unique in the
    // compile}; nothing unless the format gives a replacement text.
    void replaceImagesWithPlainTextForText_images(
        platform::MutableAttributedString& text, std::optional<QVariantList>* images) const;
    void makeTextPlainTextXMLFriendly(platform::MutableAttributedString& text) const;
    // Writes the pictures into the folder (made when missing, replaced with recreate); false only when the
    // folder cannot be made. Names never leave the folder.
    static bool exportImages_toPath_recreate_imageFiles(
        const QVariantList& images, const QString& folder, bool recreate, QStringList* writtenFiles);

private:
    PLMCompileCurrentSettings m_settings;
    const QHash<QString, qint64>& m_documentLinkIDMap;
};
