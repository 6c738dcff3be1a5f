#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QStringList>

// What composition mode updates when a preference, one of its project's settings or the application's
// appearance changes. The composition window answers each with its own update; tests count them.
class PLM_EXPORT PLMCompositionAppearanceUpdates {
public:
    virtual ~PLMCompositionAppearanceUpdates();

    // The titles of the joined text (whether they show, and for groups only).
    virtual void updatePlumeningsTitles() = 0;
    virtual void updateBackgroundImageSettings() = 0;
    virtual void updateRevisionColors() = 0;
    virtual void updateAggregatedSeparatorAttributes() = 0;
    // The notes' font preference: empty notes take the new typing attributes while the notes pane shows.
    virtual void notesFontDidChange() = 0;
    // Empty notes, the titles of the joined text and the synopsis take the new direction.
    virtual void defaultWritingDirectionDidChange() = 0;
    virtual void updateEditPlumeningsTitleFormat() = 0;
    virtual void updateAggregatedSeparatorPageBreaks() = 0;
    virtual void updateIndexCardTextFont() = 0;
    virtual void updateIndexCardTitleHeight() = 0;
    virtual void updateFootnoteCommentsColor() = 0;
    virtual void updateFullScreenBackgroundColor() = 0;
    // The paper colour or the composition text colour: the ruler's background, then the fade controls.
    virtual void updateRulerColorsIfNecessary() = 0;
    virtual void updateControlsWithCurrentFadeSettings() = 0;
    virtual void updateNotesOverrideColor() = 0;
    virtual void updateCommentAttributes() = 0;
    virtual void updateRulerUnits() = 0;
    // Label tints and separators drawn in the joined text: it is drawn again (only while one shows).
    virtual void redisplayJoinedText() = 0;
    virtual void refreshTitleSizesInPlumenings() = 0;
    virtual void updatePlumeningsSeparatorLines() = 0;
    virtual void updateInspectorAppearance() = 0;
};

// Where a change comes from: a key path of the project, a preference, or the application's appearance.
enum class PLMCompositionChangeSource { Project, Preferences, Application };

namespace PLMCompositionAppearanceRouting {

// The preference keys composition mode follows while it shows, in the order it registers them.
PLM_EXPORT const QStringList& preferencesToObserve();
// The project's settings it follows for as long as the project is attached.
PLM_EXPORT const QStringList& observedProjectKeyPaths();
// Runs the updates the change calls for; false for a key composition mode does not follow.
PLM_EXPORT bool route(PLMCompositionChangeSource source, const QString& key, PLMCompositionAppearanceUpdates& updates);

} // namespace PLMCompositionAppearanceRouting

// The state of the strip's fade controls for where the fade acts and what the backdrop is.
struct PLM_EXPORT PLMCompositionFadeControls {
    // The composition text draws its own background only while the fade acts on the window.
    bool textDrawsBackground = true;
    QString label;
    double sliderMinimum = 0.1;
    bool enabled = true;
    bool widthAndPositionHidden = false;
    bool faderHidden = false;

    static PLMCompositionFadeControls forState(
        bool fadeActsOnPaper, bool hasBackdropPicture, bool backgroundIsPattern, bool pageView, bool separateSpace);
};
