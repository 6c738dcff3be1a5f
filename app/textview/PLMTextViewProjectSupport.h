#pragma once

#include "app/PlumenerExport.h"
#include "app/projectfiles/PLMProjectPreferences.h"
#include "framework/conversion/JXPlainTextScreenplay.h"
#include "platform/text/MutableAttributedString.h"

#include <QColor>
#include <memory>
#include <optional>

class JXBaseTextView;
class PLMBinderDocument;
class PLMProjectPort;
namespace platform {
class TextView;
} // namespace platform

// The five revision colours' preference keys, first level first.
inline const QStringList PLMRevisionColorKeys {QStringLiteral("PLMFirstRevisionColor"),
    QStringLiteral("PLMSecondRevisionColor"), QStringLiteral("PLMThirdRevisionColor"),
    QStringLiteral("PLMFourthRevisionColor"), QStringLiteral("PLMFifthRevisionColor")};
inline const QString PLMImageLinksCreateBackLinkBookmarks = QStringLiteral("PLMImageLinksCreateBackLinkBookmarks");
inline const QString PLMTextLinkColor = QStringLiteral("PLMTextLinkColor");
inline const QString PLMUnderlineLinks = QStringLiteral("PLMUnderlineLinks");

// What the editor's and the notes' text views ask of the project beyond the document itself: the revision
// colour, script conversions, the link sheet, the find panel and the project's own formatting preferences.
// Each answer has a working default; the subsystems that own them install their own services, and tests
// install recording ones.
class PLM_EXPORT PLMTextViewProjectSupport {
public:
    virtual ~PLMTextViewProjectSupport();

    // The colour of the project's revision level; invalid while revision marking is off.
    virtual QColor currentRevisionColor(const PLMProjectPort& document) const;
    // Fountain source as the project's script text, in the elements of its script format; the attributes'
    // font stands in where the format sets none.
    virtual std::optional<platform::MutableAttributedString> attributedStringWithFountainString(
        const QString& fountain, PLMProjectPort& document, const platform::Attributes& attributes) const;
    // Script text as Fountain source, its elements told apart by the project's script format.
    virtual QString fountainStringFromScriptText(
        const platform::AttributedString& text, PLMProjectPort& document) const;
    // The element attributes a pasted plain-text screenplay takes.
    virtual JXAttributedStringPlainTextScreenplay::ScriptElementAttributes plainTextScreenplayAttributes(
        PLMProjectPort& document) const;
    // Opens the project's link sheet on the view's selected document link.
    virtual void orderFrontEditPlumenerLinkSheet(PLMProjectPort& document, JXBaseTextView& textView,
        const std::shared_ptr<PLMBinderDocument>& currentItem, const std::shared_ptr<PLMBinderDocument>& linkedItem);
    // The project's own formatting preferences ("Settings/projectpreferences.xml").
    virtual PLMProjectPreferences projectPreferences(PLMProjectPort& document) const;
    virtual bool saveProjectPreferences(const PLMProjectPreferences& preferences, PLMProjectPort& document);
    bool isTextFormattingOverridden(PLMProjectPort& document) const;
    // The application's default text attributes changed (the preferences window refreshes its sample).
    virtual void editorTextAttributesDidChange() { }

    static PLMTextViewProjectSupport& shared();
    // Installs services (nullptr: the defaults); answers the previous ones.
    static std::unique_ptr<PLMTextViewProjectSupport> install(std::unique_ptr<PLMTextViewProjectSupport> services);
};
