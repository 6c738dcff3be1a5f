#pragma once

#include "app/PlumenerExport.h"

#include <QString>

class PLMMainDocument;
struct PLMDocumentTextDisplayOptions;
namespace platform {
struct MenuItemState;
}

// The project-wide text display toggles (titles in joined texts, invisibles, markup) and their menu commands,
// with the targets panel's toggle that shares their menu. The options themselves are the document's text
// display options; the setters keep them in the project's UI state and post
// PLMDocumentTextDisplayOptionsDidChangeNotification with the document as object.
class PLM_EXPORT PLMTextDisplayToggles {
public:
    explicit PLMTextDisplayToggles(PLMMainDocument& document);

    // The toggles of a project document.
    static PLMTextDisplayToggles& of(PLMMainDocument& document);
    static const PLMTextDisplayToggles& of(const PLMMainDocument& document);

    void setEditPlumeningsShowsTitles(bool shows);
    void toggleEditPlumeningsTitles();
    void setOnlyShowsPlumeningsTitlesGroups(bool only);
    void togglePlumeningsTitlesForGroupsOnly();
    void setShowsInvisibles(bool shows);
    void toggleShowsInvisibles();
    void setHidesMarkup(bool hides);
    void toggleHidesMarkup();

    // The display toggles ("toggleEditPlumeningsTitles", "togglePlumeningsTitlesForGroupsOnly",
    // "toggleShowsInvisibles", "toggleHidesMarkup", checked while on) and "toggleProjectTargets" (disabled
    // while there is no targets panel).
    static bool handlesDisplayOrTargetsAction(const QString& action);
    bool validateDisplayOrTargetsAction(const QString& action, platform::MenuItemState& item) const;
    bool performDisplayOrTargetsAction(const QString& action);

private:
    void setTextDisplayOption(bool PLMDocumentTextDisplayOptions::*option, bool value, const QString& key);

    PLMMainDocument& m_document;
};
