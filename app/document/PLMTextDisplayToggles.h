#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMDocumentTextDisplayOptions.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectPortTypes.h"

#include <QString>
#include <functional>

class PLMCrossPlatformUIStates;
class PLMProjectNotificationsPort;
class PLMProjectCommandRegistrar;
class PLMProjectObjects;
class PLMProjectPort;
class PLMProjectUIStatesPort;
class PLMProjectTargets;

// The project-wide text display options (titles in joined texts, invisibles, markup, the annotation colour),
// their toggles and menu commands, with the targets panel's toggle that shares their menu; the project's
// display part. The setters keep the options in the project's UI state and post
// PLMDocumentTextDisplayOptionsDidChangeNotification with the document as object.
class PLM_EXPORT PLMTextDisplayToggles : public PLMProjectDisplayPort {
public:
    // What the toggles ask of the project document beyond its parts.
    struct Hooks {
        // The project's shared UI state, which keeps the options between sessions.
        std::function<PLMCrossPlatformUIStates&()> uiStates;
    };
    // The options are kept in the project's UI state and their changes posted with the project's notification
    // object; the targets tell whether their panel shows and can be shown, the statistics windows of the
    // project's objects show it.
    PLMTextDisplayToggles(PLMProjectUIStatesPort& uiStates, const PLMProjectNotificationsPort& notifications,
        const PLMProjectTargets& targets, PLMProjectObjects& objects, Hooks hooks);

    // The toggles of a project document (its display part).
    static PLMTextDisplayToggles& of(PLMProjectPort& project);
    static const PLMTextDisplayToggles& of(const PLMProjectPort& project);

    // The UI state keys of the annotation colour and of hidden markup.
    static QString annotationColorAutosaveName() { return QStringLiteral("annotationColor"); }
    static QString hideMarkupAutosaveName() { return QStringLiteral("hideMarkup"); }

    PLMCrossPlatformUIStates& crossPlatformUIStates() override;
    PLMDocumentTextDisplayOptions& textDisplayOptions() override { return m_options; }
    const PLMDocumentTextDisplayOptions& textDisplayOptions() const override { return m_options; }

    // Whether joined texts show the item's title.
    bool plumeningsShouldShowTitleForBinderDocument(const PLMBinderDocumentPointer& item) const override;
    QColor currentAnnotationColor() const override;

    bool editPlumeningsShowsTitles() const override { return m_options.editPlumeningsShowsTitles; }
    bool onlyShowsPlumeningsTitlesGroups() const { return m_options.onlyShowsPlumeningsTitlesGroups; }
    bool showsInvisibles() const override { return m_options.showsInvisibles; }
    bool hidesMarkup() const override { return m_options.hidesMarkup; }
    void setCurrentAnnotationColor(const QColor& color) override;

    void setEditPlumeningsShowsTitles(bool shows);
    void toggleEditPlumeningsTitles();
    void setOnlyShowsPlumeningsTitlesGroups(bool only);
    void togglePlumeningsTitlesForGroupsOnly();
    void setShowsInvisibles(bool shows);
    void toggleShowsInvisibles();
    void setHidesMarkup(bool hides);
    void toggleHidesMarkup();

    // Registers the display toggles ("toggleEditPlumeningsTitles", "togglePlumeningsTitlesForGroupsOnly",
    // "toggleShowsInvisibles", "toggleHidesMarkup", checked while on) and "toggleProjectTargets" (disabled
    // while there is no targets panel).
    void registerCommands(PLMProjectCommandRegistrar& registrar);

private:
    void setTextDisplayOption(bool PLMDocumentTextDisplayOptions::*option, bool value, const QString& key);

    PLMProjectUIStatesPort& m_uiStates;
    const PLMProjectNotificationsPort& m_notifications;
    const PLMProjectTargets& m_targets;
    PLMProjectObjects& m_objects;
    Hooks m_hooks;
    PLMDocumentTextDisplayOptions m_options;
};
