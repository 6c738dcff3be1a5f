// Shortcuts (one style per digit) and next styles as the style sheet and the styles panel set them.

#include "JXStylesManager.h"

QMap<QString, QString> JXStylesManager::shortcutsInUseInfo() const
{
    QMap<QString, QString> inUse;
    for (const JXStyleRef& style : m_styles) {
        // If two styles held the same shortcut, the later one's name would replace the earlier;
        // setShortcut_forStyleWithID prevents that for the digits it assigns.
        if (!style->shortcut().isEmpty())
            inUse.insert(style->shortcut(), style->name());
    }
    return inUse;
}

QString JXStylesManager::nameOfStyleUsingShortcut(const QString& shortcut) const
{
    for (const JXStyleRef& style : m_styles) {
        if (style->shortcut() == shortcut)
            return style->contains(JXStyleNameKey) ? style->name() : QString();
    }
    return {};
}

// Changes the styles in memory only; saving is left to the caller.
void JXStylesManager::removeShortcutFromAllStyles(const QString& shortcut)
{
    for (const JXStyleRef& style : m_styles) {
        if (style->hasShortcut() && style->shortcut() == shortcut)
            style->remove(JXStyleShortcutKey);
    }
}

bool JXStylesManager::setShortcut_forStyleWithID(const QString& shortcut, const QString& uuid, platform::Error* error)
{
    // Text that is not a number converts to 0, so an empty string, "0" and "x" all clear the
    // style's shortcut.
    if (shortcut.toInt() < 1) {
        if (const JXStyleRef style = styleWithID(uuid))
            style->remove(JXStyleShortcutKey);
    } else {
        // Must come before the new assignment, or the style would lose the shortcut just given to
        // it.
        removeShortcutFromAllStyles(shortcut);
        if (const JXStyleRef style = styleWithID(uuid))
            style->setShortcut(shortcut);
    }
    return saveStylesToDisk(m_styles, error);
}

bool JXStylesManager::setNextStyleID_forStyleWithID(const QString& nextUUID, const QString& uuid, platform::Error* error)
{
    const JXStyleRef style = styleWithID(uuid);
    if (style && style->isParagraphStyle())
        style->setNextStyleUUID(nextUUID.isEmpty() ? QString() : nextUUID);
    // Removes the key altogether, so clearing leaves no empty ID stored. Character styles skip the
    // assignment above but can still be cleared here.
    if (style && nextUUID.isEmpty())
        style->remove(JXStyleNextStyleUUIDKey);
    return saveStylesToDisk(m_styles, error);
}
