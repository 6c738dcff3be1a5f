#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <functional>

// The pictures a MultiMarkdown text names by path, as the converters that embed pictures in their output
// (Pandoc, MultiMarkdown's OpenDocument writer) find them: inline image links "![alt](path)", reference
// definitions "[id]: path" and the HTML elements img, video, audio and source (src and poster). Web and
// data addresses are no local files and are left out.
namespace PLMMarkdownImageLinks {

struct Link {
    qsizetype start = 0;
    qsizetype length = 0;
    QString path; // as resolved: relative names against the converter's folder, links resolved when it exists
    QString text; // what the link leaves when it is not used: its alternative text, or nothing
};

// The local files an address may name (a plain or file: address, with and without its query or fragment),
// relative names resolved against folder and links resolved where they exist; none for another scheme.
PLM_EXPORT QStringList filesNamedByAddress(const QString& address, const QString& folder);

// The text's links to local files; relative names are resolved against folder.
PLM_EXPORT QList<Link> localFileLinks(const QString& markdown, const QString& folder);

// The text with the links left as their text.
PLM_EXPORT QString withLinksAsText(const QString& markdown, const QList<Link>& links);

// The text with every link to a file outside the allowed places left as text unless mayUse agrees to the
// list of those files (asked once, only when there are any).
PLM_EXPORT QString withOutsideLinksChecked(const QString& markdown, const QString& folder,
    const std::function<bool(const QString& path)>& isInside,
    const std::function<bool(const QStringList& paths)>& mayUse);

} // namespace PLMMarkdownImageLinks
