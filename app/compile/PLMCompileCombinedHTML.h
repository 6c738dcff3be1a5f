#pragma once

// The combined HTML output: the compiled text written as one HTML file (a folder with its pictures when it
// has any), notes collected, item links made anchors, page breaks made rules, raw markup kept as it is; and
// the style-element and style-sheet helpers the e-book files share with it.

#include "app/PlumenerExport.h"
#include "app/compile/PLMCompileCurrentSettings.h"
#include "app/compile/PLMCompileItemList.h"

#include "platform/text/AttributedString.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class PLMCompileWriterAttributes;

class PLM_EXPORT PLMCompileCombinedHTML {
public:
    // What the writer asks of the compile it writes for.
    struct Hooks {
        // The items the compile holds (whose links become anchors).
        std::function<PLMBinderDocumentList()> binderDocumentsToCompile;
    };
    // documentLinkIDs: item UUID to the number of its anchor (the engine's map of the compile); the writer
    // attributes give the HTML writer's document attributes for the finished text and outlive this object.
    PLMCompileCombinedHTML(PLMCompileCurrentSettings settings, const QHash<QString, qint64>& documentLinkIDs,
        PLMCompileWriterAttributes& writerAttributes, Hooks hooks);

    // Writes the compiled text as one HTML file at path (a folder holding it and its "Images" when the text
    // has images), with linked comments and footnotes collected at their markers or at the end, internal
    // links as anchors, page breaks as rules and raw markup as it is. What stood at path stays until the new
    // file or folder is complete. The text is not changed.
    bool writeCombinedHTMLAttributedString_toFileConvertingPlumenerLinksToAnchors(
        const platform::AttributedString& text, const QString& path) const;
    // The finishing pass over the writer's HTML: raw markup back (each marker of the table), anchor and rule
    // markers to elements, and, unless underlineLinks, link underlining switched off in the style element.
    static QString finishedCombinedHTML(const QString& html, const QHash<QString, QString>& rawMarkup,
        const QVariantMap& documentAttributes, bool underlineLinks);
    // The style element of the HTML ("<style " to "</style>", letter case ignored) and, in innerRange, its
    // content; {not found, 0} for both when there is none.
    static platform::Range styleRangeForHTMLString_innerRange(const QString& html, platform::Range* innerRange);
    // "css/" and the name of the style sheet in the base folder's "css" folder holding exactly css, written
    // there as a new "stylesheet.css" variant when none does; nothing when it cannot be written.
    static std::optional<QString> stylesheetSubPathCreatingIfNecessaryForCSSStyle_basepath(
        const QString& css, const QString& basePath);

private:
    PLMCompileCurrentSettings m_settings;
    const QHash<QString, qint64>& m_documentLinkIDMap;
    PLMCompileWriterAttributes& m_writerAttributes;
    Hooks m_hooks;
};
