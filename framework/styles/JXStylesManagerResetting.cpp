// Bringing text back to its styles' current definitions, deleting a style, and taking a style's ID out of
// a text.

#include "JXStylesManager.h"

#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"

using platform::Range;

namespace stylesresetting {

// The longest runs of the attribute with that value.
QList<Range> runsWithValue(const platform::AttributedString& text, const QString& name, const QString& value)
{
    QList<Range> runs;
    text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& found, Range run, bool&) {
        if (found.isValid() && found.toString() == value)
            runs.append(run);
    });
    return runs;
}

} // namespace stylesresetting

using namespace stylesresetting;

void JXStylesManager::resetTextToUseDefaultStyles(platform::MutableAttributedString& text)
{
    resetTextToUseDefaultStyles_ignoredAttributeNames_onlyResetStylesWithIDs_retainTextColors(
        text, {}, std::nullopt, false);
}

void JXStylesManager::resetTextToUseDefaultStyles_ignoredAttributeNames_onlyResetStylesWithIDs_retainTextColors(
    platform::MutableAttributedString& text, const QStringList& ignoredNames,
    const std::optional<QStringList>& onlyStyleIDs, bool retainTextColors)
{
    // All groups are applied in the formatting text view, the text put there and taken back once.
    withTextInFormattingTextView(text, [&](platform::MutableAttributedString& viewText) {
        viewText.beginEditing();
        for (const bool characterPass : {false, true}) {
            const QString& name = characterPass ? JXCharacterStyleIDAttributeName : JXParagraphStyleIDAttributeName;
            // The groups in the order first seen; IDs that name no style of the pass's kind go.
            QStringList groups;
            QList<Range> invalid;
            viewText.enumerateAttribute(
                name, Range(0, viewText.length()), {}, [&](const QVariant& value, Range run, bool&) {
                    if (!value.isValid())
                        return;
                    const JXStyleRef style = styleWithID(value.toString());
                    if (style && style->isCharacterStyle() == characterPass) {
                        if (!groups.contains(style->uuid()))
                            groups.append(style->uuid());
                    } else {
                        invalid.append(run);
                    }
                });
            for (const Range& run : invalid)
                viewText.removeAttribute(name, run);
            for (const QString& uuid : groups) {
                if (onlyStyleIDs && !onlyStyleIDs->contains(uuid))
                    continue;
                // Gathered afresh for each group: a style with lists renews list markers, so the text's
                // length and the places of later groups' runs change as groups are applied.
                const QList<Range> ranges = runsWithValue(viewText, name, uuid);
                if (!ranges.isEmpty())
                    applyStyleInFormattingTextView(styleWithID(uuid), ranges, {}, ignoredNames, retainTextColors);
            }
        }
        viewText.endEditing();
    });
}

bool JXStylesManager::deleteStyle(const QString& uuid)
{
    const JXStyleRef style = styleWithID(uuid);
    return style ? deleteSavedStyle_showWarning(style, true) : true;
}

bool JXStylesManager::deleteSavedStyle_showWarning(const JXStyleRef& style, bool showWarning)
{
    if (!style)
        return true;
    const QString name = style->name();
    if (showWarning) {
        std::optional<bool> confirmed;
        if (m_delegate)
            confirmed = m_delegate->stylesManager_shouldDeleteStyleWithName(*this, name);
        if (!confirmed) {
            const QString informative
                = platform::localized(QStringLiteral("If you continue, the style named \"%@\" will be deleted "
                                                     "completely. This action cannot be undone."))
                      .replace(QStringLiteral("%@"), name);
            confirmed = JXRunAlertPanel(platform::localized(QStringLiteral("Are you sure you want to delete the "
                                                                           "selected style?")),
                            informative, platform::localized(QStringLiteral("Delete")),
                            platform::localized(QStringLiteral("Cancel")), QString(), QString())
                == platform::AlertFirstButtonReturn;
        }
        if (!*confirmed)
            return true;
    }

    const QString uuid = style->uuid();
    const qint64 type = style->type();
    const qsizetype index = m_styles.indexOf(style);
    if (index < 0)
        return true;
    JXStyleList followers;
    for (const JXStyleRef& other : m_styles) {
        if (other != style && other->nextStyleUUID() == uuid)
            followers.append(other);
    }
    m_styles.removeAt(index);
    removeNextStyleIDFromAllStyles_saveStyles(uuid, false);
    if (!saveStylesToDisk(m_styles)) {
        // The file still holds the style: so does memory, in its place, with the styles that followed it.
        // The delegate has been told of the failed save.
        m_styles.insert(index, style);
        for (const JXStyleRef& follower : followers)
            follower->setNextStyleUUID(uuid);
        stylesDidChange();
        platform::NotificationCenter::defaultCenter().post(JXStylesManagerDidUpdateAvailableStylesNotification, this);
        return false;
    }
    if (m_delegate && m_delegate->stylesManager_didDeleteStyleWithID_name_type(*this, uuid, name, type))
        return true;
    if (JXBaseTextView* view = firstTextView()) {
        if (platform::TextStorage* storage = view->textStorage()) {
            removeStyleWithID_type_inText(uuid, type, *storage);
            // The change cannot be undone, so nothing recorded on this text can be either; other texts
            // sharing the window's undo manager keep their steps.
            view->undoManager()->removeAllActions(storage);
        }
    }
    return true;
}

void JXStylesManager::removeStyleWithID_type_inText(
    const QString& uuid, qint64 type, platform::MutableAttributedString& text)
{
    const QString& name
        = type == JXStyleType::Character ? JXCharacterStyleIDAttributeName : JXParagraphStyleIDAttributeName;
    text.beginEditing();
    for (const Range& run : runsWithValue(text, name, uuid))
        text.removeAttribute(name, run);
    text.endEditing();
}

bool JXStylesManager::removeNextStyleIDFromAllStyles_saveStyles(const QString& uuid, bool save)
{
    for (const JXStyleRef& style : m_styles) {
        if (style->nextStyleUUID() == uuid)
            style->remove(JXStyleNextStyleUUIDKey);
    }
    return save ? saveStylesToDisk(m_styles) : true;
}
