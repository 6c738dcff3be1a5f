#pragma once

#include "platform/PlatformExport.h"
#include "platform/text/AttributedString.h"

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace platform {

// Reads an HTML page or fragment into attributed text, through libxml2's forgiving HTML parser (no network).
// - Paragraphs end with "\n" (the last one with none); "<br>" is a line separator (U+2028). White space
//   collapses as in a browser, except inside "<pre>".
// - b/strong bold, i/em/cite italic, u/ins underline, s/strike/del strikethrough, sup/sub superscript,
//   code/kbd/tt/samp a fixed-pitch font, "<a href>" a link (item and comment links stay strings, other
//   links are URLs resolved against the base URL).
// - h1..h6 are bold, larger and carry their header level in the paragraph style; blockquote indents.
// - ul/ol become text lists (nested lists nest), each item starting with "\t" marker "\t"; ol keeps its
//   "start". Tables become text tables whose cells (colspan and rowspan kept) end with their own "\n".
// - "<img src>" resolved against the base URL becomes an attachment holding the picture's file. A page may
//   come from anyone, so its pictures come only from what it carries itself (`Pictures::resource`) or from
//   inside its own folder (`Pictures::localFolder`, compared by canonical path, links resolved); a local
//   picture anywhere else is left out with the visible mark "[Picture left out: NAME]". A picture that
//   cannot be found or read leaves its alt text, or what `Pictures::missing` makes of it.
// The base font is the user font unless given. Answers nothing when the text holds no HTML document.
class PLM_PLATFORM_EXPORT HtmlReader {
public:
    // A picture the page names but that cannot be shown: its resolved address, its alt text and the size
    // the page gives it (0 where it gives none).
    struct MissingPicture {
        QUrl url;
        QString alternativeText;
        int width = 0;
        int height = 0;
    };
    struct Pictures {
        // The bytes the page itself carries for a resolved picture address (a web archive's subresources).
        std::function<std::optional<QByteArray>(const QUrl&)> resource;
        // The only folder local pictures are read from; empty: none.
        QString localFolder;
        // The text that stands for a missing picture, given the attributes of the text around it.
        std::function<AttributedString(const MissingPicture&, const Attributes&)> missing;
    };
    // The page's own folder is the base URL's folder when the base URL is a local file, else there is none.
    static std::optional<AttributedString> read(
        const QString& html, const QUrl& baseURL = {}, const std::optional<QFont>& baseFont = std::nullopt);
    static std::optional<AttributedString> read(
        const QString& html, const QUrl& baseURL, const std::optional<QFont>& baseFont, const Pictures& pictures);
    // The folder of a local base URL, the page's own folder; empty for other URLs.
    static QString folderOfBaseURL(const QUrl& baseURL);
};

} // namespace platform
