/*
 * Holds the list of styles in memory and answers questions about it by ID, name and kind. Two
 * things are derived from the list: the table of highlight-box colours, built at once, and the
 * sorted lists, built on first request. stylesDidChange brings both in line, so code that changes
 * the list through mutableStyles must get there, normally by saving it.
 */
#include "JXStylesManager.h"

#include "JXImportStylesSheet.h"
#include "JXStyleSheet.h"

#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include <QCollator>
#include <QSet>
#include <algorithm>

namespace {

JXStyleList stylesSortedByName(const JXStyleList& styles, bool characterStyles)
{
    JXStyleList sorted;
    for (const JXStyleRef& style : styles) {
        if (style->isCharacterStyle() == characterStyles)
            sorted.append(style);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so names that differ only in case keep their list order: "title", "Body", "body"
    // gives "Body", "body", "title".
    std::stable_sort(sorted.begin(), sorted.end(),
        [&](const JXStyleRef& a, const JXStyleRef& b) { return collator.compare(a->name(), b->name()) < 0; });
    return sorted;
}

} // namespace

JXStylesManager::JXStylesManager()
{
    rebuildHighlightBoxColors();
    registerCommands();
}

JXStylesManager::~JXStylesManager()
{
    delete m_styleSheet.data();
    delete m_importSheet.data();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

bool JXStylesManager::isOwnList(const JXStyleList& styles) const
{
    // A Qt list copied from m_styles shares its storage until either changes, so such a copy
    // counts as the own list. Empty lists are left out because unrelated ones can share the same
    // null storage.
    return &styles == &m_styles || (!styles.isEmpty() && styles.isSharedWith(m_styles));
}

void JXStylesManager::setStyles(const JXStyleList& styles)
{
    if (isOwnList(styles))
        return;
    // Built from the range to get storage of its own; a plain assignment would share it, and
    // isOwnList would then take the caller's list for the manager's.
    m_styles = JXStyleList(styles.begin(), styles.end());
    stylesDidChange();
    platform::NotificationCenter::defaultCenter().post(JXStylesManagerDidUpdateAvailableStylesNotification, this);
}

void JXStylesManager::stylesDidChange()
{
    rebuildHighlightBoxColors();
    m_sortedParagraphStyles.reset();
    m_sortedCharacterStyles.reset();
}

void JXStylesManager::rebuildHighlightBoxColors()
{
    m_highlightBoxColors.clear();
    for (const JXStyleRef& style : m_styles) {
        const QColor color = style->highlightBoxColor();
        if (color.isValid() && !style->uuid().isEmpty() && !m_highlightBoxColors.contains(style->uuid()))
            m_highlightBoxColors.insert(style->uuid(), color);
    }
}

JXStyleRef JXStylesManager::styleWithID(const QString& uuid) const
{
    if (uuid.isEmpty())
        return nullptr;
    for (const JXStyleRef& style : m_styles) {
        if (style->uuid() == uuid)
            return style;
    }
    return nullptr;
}

QString JXStylesManager::validatedStylesStringForString(const QString& stylesString) const
{
    if (stylesString.isEmpty())
        return stylesString;
    return validatedStylesString_styleIdentifiers(stylesString, styleIdentifiers());
}

QSet<QString> JXStylesManager::styleIdentifiers() const
{
    QSet<QString> known;
    for (const JXStyleRef& style : m_styles)
        known.insert(style->uuid());
    return known;
}

QString JXStylesManager::validatedStylesString_styleIdentifiers(const QString& stylesString, const QSet<QString>& known)
{
    // Splitting an empty string would give one empty identifier, and so an invalid ID where there
    // was none.
    if (stylesString.isEmpty())
        return stylesString;
    QStringList identifiers = stylesString.split(u',');
    for (QString& identifier : identifiers) {
        // With A and B known, "A,X,B" becomes "A,JXInvalidStyleID,B". Identifiers are compared
        // untrimmed.
        if (!known.contains(identifier))
            identifier = QStringLiteral("JXInvalidStyleID");
    }
    return identifiers.join(u',');
}

JXStyleRef JXStylesManager::styleWithName(const QString& name) const
{
    // Null means no name here; an empty name can still match a style whose name is empty.
    if (name.isNull())
        return nullptr;
    const QString wanted = name.toLower();
    for (const JXStyleRef& style : m_styles) {
        if (style->name().toLower() == wanted)
            return style;
    }
    return nullptr;
}

const JXStyleList& JXStylesManager::sortedParagraphStyles()
{
    if (!m_sortedParagraphStyles)
        m_sortedParagraphStyles = stylesSortedByName(m_styles, false);
    // The next stylesDidChange destroys the list behind this reference, so callers must not keep
    // it across a save or setStyles.
    return *m_sortedParagraphStyles;
}

const JXStyleList& JXStylesManager::sortedCharacterStyles()
{
    if (!m_sortedCharacterStyles)
        m_sortedCharacterStyles = stylesSortedByName(m_styles, true);
    return *m_sortedCharacterStyles;
}

QString JXStylesManager::noStyleName() const
{
    return m_noStyleName.isEmpty() ? platform::localized("No Style") : m_noStyleName;
}

void JXStylesManager::setNoStyleName(const QString& name)
{
    m_noStyleName = name;
    platform::NotificationCenter::defaultCenter().post(JXStylesManagerDidChangeNoStyleNameNotification, this);
}
