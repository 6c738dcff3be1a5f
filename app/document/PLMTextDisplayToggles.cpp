// The project's text display options, their toggles and their menu commands.
#include "app/document/PLMTextDisplayToggles.h"
#include "app/commands/PLMProjectMenuCommandIds.h"
#include "app/document/PLMProjectCommandRegistrar.h"
#include "app/document/PLMProjectObjects.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMProjectTargets.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "framework/foundation/JXColorAdditions.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

// Setters for the display options follow one path: the new value is stored first, then a
// notification goes out naming the option by a string key, so an observer that reads back during
// the post finds the new value. Toggles negate the current value and hand it to the matching
// setter, and the menu commands registered at the end call those toggles. Menu validation reads
// the same options, so check marks follow a change wherever it came from.
PLMTextDisplayToggles::PLMTextDisplayToggles(PLMProjectUIStatesPort& uiStates,
    const PLMProjectNotificationsPort& notifications, const PLMProjectTargets& targets, PLMProjectObjects& objects,
    Hooks hooks)
    : m_uiStates(uiStates)
    , m_notifications(notifications)
    , m_targets(targets)
    , m_objects(objects)
    , m_hooks(std::move(hooks))
{
}

PLMTextDisplayToggles& PLMTextDisplayToggles::of(PLMProjectPort& project)
{
    // The downcast is unchecked: it holds only while the project's display port really is a
    // PLMTextDisplayToggles. Another implementation of the port would make this undefined
    // behaviour, not a null result.
    return static_cast<PLMTextDisplayToggles&>(PLMProjectDisplayPort::of(project));
}

const PLMTextDisplayToggles& PLMTextDisplayToggles::of(const PLMProjectPort& project)
{
    return static_cast<const PLMTextDisplayToggles&>(PLMProjectDisplayPort::of(project));
}

PLMCrossPlatformUIStates& PLMTextDisplayToggles::crossPlatformUIStates()
{
    // The hook is asked on each call and its answer is not kept here.
    return m_hooks.uiStates();
}

bool PLMTextDisplayToggles::plumeningsShouldShowTitleForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    // Only a leaf can lose its title, and only in groups-only mode. A missing item and a non-leaf,
    // even one with no children, answer true.
    if (!item || !onlyShowsPlumeningsTitlesGroups() || !item->isLeaf())
        return true;
    if (item->childCount() == 0)
        return false;
    // A leaf that has children counts as a group only if the user's preference says so. With
    // groups-only on, a leaf with 0 children answers false, while one with 2 answers whatever the
    // preference holds.
    return platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMTreatDocumentsWithChildrenAsGroups"));
}

QColor PLMTextDisplayToggles::currentAnnotationColor() const
{
    // An invalid colour means none has been chosen; callers then get the red default, which is not
    // written back to the options.
    return m_options.currentAnnotationColor.isValid() ? m_options.currentAnnotationColor
                                                      : JXColorAdditions::redAnnotationColor();
}

void PLMTextDisplayToggles::setCurrentAnnotationColor(const QColor& color)
{
    // Compares with the stored colour, not with the red fallback, so explicitly picking the
    // default red while nothing is stored is still saved and announced.
    if (color == m_options.currentAnnotationColor)
        return;
    m_options.currentAnnotationColor = color;
    m_uiStates.setUIElementState_forKey(platform::UserDefaults::encodeColor(color), annotationColorAutosaveName());
    platform::NotificationCenter::defaultCenter().post(PLMDocumentTextDisplayOptionsDidChangeNotification,
        m_notifications.notificationObject(),
        {{PLMDocumentTextDisplayOptionKey, QStringLiteral("currentAnnotationColor")}});
}

// Shared last step of the boolean setters; the member pointer selects which option to write. There
// is no test for an unchanged value, so setting the same value again posts again. The key must
// match the string observers look for, as nothing ties it to the member.
void PLMTextDisplayToggles::setTextDisplayOption(
    bool PLMDocumentTextDisplayOptions::*option, bool value, const QString& key)
{
    m_options.*option = value;
    platform::NotificationCenter::defaultCenter().post(PLMDocumentTextDisplayOptionsDidChangeNotification,
        m_notifications.notificationObject(), {{PLMDocumentTextDisplayOptionKey, key}});
}

void PLMTextDisplayToggles::setEditPlumeningsShowsTitles(bool shows)
{
    // Written before the shared step because that step posts: an observer then sees the UI state
    // and the option agree.
    m_hooks.uiStates().showsPlumeningsTitles = shows;
    setTextDisplayOption(
        &PLMDocumentTextDisplayOptions::editPlumeningsShowsTitles, shows, QStringLiteral("editPlumeningsShowsTitles"));
}

void PLMTextDisplayToggles::toggleEditPlumeningsTitles()
{
    setEditPlumeningsShowsTitles(!editPlumeningsShowsTitles());
}

void PLMTextDisplayToggles::setOnlyShowsPlumeningsTitlesGroups(bool only)
{
    m_hooks.uiStates().onlyShowsPlumeningsTitlesGroups = only;
    setTextDisplayOption(&PLMDocumentTextDisplayOptions::onlyShowsPlumeningsTitlesGroups, only,
        QStringLiteral("onlyShowsPlumeningsTitlesGroups"));
}

void PLMTextDisplayToggles::togglePlumeningsTitlesForGroupsOnly()
{
    setOnlyShowsPlumeningsTitlesGroups(!onlyShowsPlumeningsTitlesGroups());
}

void PLMTextDisplayToggles::setShowsInvisibles(bool shows)
{
    m_hooks.uiStates().showsInvisibles = shows;
    setTextDisplayOption(&PLMDocumentTextDisplayOptions::showsInvisibles, shows, QStringLiteral("showsInvisibles"));
}

void PLMTextDisplayToggles::toggleShowsInvisibles()
{
    setShowsInvisibles(!showsInvisibles());
}

void PLMTextDisplayToggles::setHidesMarkup(bool hides)
{
    // Unlike the other boolean options, this one is kept as a keyed UI state instead of a field of
    // the cross-platform states.
    m_uiStates.setUIElementState_forKey(hides, hideMarkupAutosaveName());
    setTextDisplayOption(&PLMDocumentTextDisplayOptions::hidesMarkup, hides, QStringLiteral("hidesMarkup"));
}

void PLMTextDisplayToggles::toggleHidesMarkup()
{
    setHidesMarkup(!hidesMarkup());
}

void PLMTextDisplayToggles::registerCommands(PLMProjectCommandRegistrar& registrar)
{
    using platform::MenuItemState;
    // Each toggle is checked while its option is on.
    const auto checked = [](MenuItemState& item, bool on) {
        item.state = on ? platform::ControlState::On : platform::ControlState::Off;
        // Answers true so that a validator can return it directly as "enabled".
        return true;
    };
    // The handlers capture this object by pointer, so it must outlive any call the registrar makes
    // to them.
    registrar.add(
        plmcommand::toggleEditPlumeningsTitles, [this] { toggleEditPlumeningsTitles(); }, {},
        [this, checked](MenuItemState& item) { return checked(item, editPlumeningsShowsTitles()); });
    registrar.add(
        plmcommand::togglePlumeningsTitlesForGroupsOnly, [this] { togglePlumeningsTitlesForGroupsOnly(); }, {},
        [this, checked](MenuItemState& item) {
            // The helper's result is dropped on purpose, since enabling depends on another option.
            // With groups-only on and titles off, the item stays checked but is disabled.
            checked(item, onlyShowsPlumeningsTitlesGroups());
            return editPlumeningsShowsTitles();
        });
    registrar.add(
        plmcommand::toggleShowsInvisibles, [this] { toggleShowsInvisibles(); }, {},
        [this, checked](MenuItemState& item) { return checked(item, showsInvisibles()); });
    registrar.add(
        plmcommand::toggleHidesMarkup, [this] { toggleHidesMarkup(); }, {},
        [this, checked](MenuItemState& item) { return checked(item, hidesMarkup()); });
    // Disabled while there is no targets panel.
    registrar.add(
        plmcommand::toggleProjectTargets, [this] { m_objects.orderFrontProjectTargetsPanel(); }, {},
        [this, checked](MenuItemState& item) {
            // The check mark follows the panel's visibility, while enabling is decided separately
            // by whether the panel can be brought to the front.
            checked(item, m_targets.projectTargetsPanelIsVisible());
            return m_targets.canOrderFrontProjectTargetsPanel();
        });
}
