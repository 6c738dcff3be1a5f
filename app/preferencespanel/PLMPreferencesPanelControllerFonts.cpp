// The font properties the preferences window's controls bind to: the stored fonts with the window's own
// fallbacks; a change of the binder's or the outliner's title font brings the bold and italic buttons along.
#include "app/preferencespanel/PLMPreferencesPanelController.h"

#include "app/preferences/PLMFontPreferenceKeys.h"
#include "app/preferences/PLMPreferenceValues.h"
#include "app/preferencespanel/PLMPreferencesWindow.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/text/FontManager.h"

namespace plmwindowfontpreferences {

using platform::FontManager::systemFont;
using platform::FontManager::userFixedPitchFont;
using platform::FontManager::userFont;

// The window's font getter: the stored font; the fallback when nothing is stored; no font when the stored
// value does not read.
std::optional<QFont> windowFont(const QString& key, const QFont& fallback)
{
    // Read as a raw value so that an absent entry, which gives an invalid QVariant, can be told
    // from one that is present but unreadable.
    const QVariant stored = platform::UserDefaults::standard().objectForKey(key);
    if (!stored.isValid())
        return fallback;
    // The result can therefore be empty although a fallback was passed: for the binder, no entry
    // gives the system font at 11, while an unreadable entry gives no font at all.
    return PLMPreferenceValues::fontFromValue(stored);
}

// An empty font leaves the stored value as it was; it does not clear it, so the getter goes on
// returning the earlier font.
void setWindowFont(const QString& key, const std::optional<QFont>& font)
{
    if (font)
        platform::UserDefaultsController::shared().setValue(key, PLMPreferenceValues::fontValue(*font));
}

} // namespace plmwindowfontpreferences

using namespace plmfontpreferences;
using namespace plmwindowfontpreferences;

// Each getter below pairs a key with the fallback for this window, and its setter must use the
// same key. The header bar, the binder and the outliner's fonts fall back to the system font at
// 11.
std::optional<QFont> PLMPreferencesPanelController::headerBarFont() const
{
    return windowFont(HeaderBarFont, systemFont(11));
}

void PLMPreferencesPanelController::setHeaderBarFont(const std::optional<QFont>& font)
{
    setWindowFont(HeaderBarFont, font);
}

std::optional<QFont> PLMPreferencesPanelController::binderFont() const
{
    return windowFont(BinderFont, systemFont(11));
}

void PLMPreferencesPanelController::setBinderFont(const std::optional<QFont>& font)
{
    // Returning here, instead of leaving the test to setWindowFont, also skips the refresh of the
    // buttons, as nothing has changed.
    if (!font)
        return;
    // Stored before the window is told, so that a refresh which reads the stored font finds the
    // new one.
    setWindowFont(BinderFont, font);
    // The member is tested directly because preferencesWindow() would build the whole window just
    // to refresh two buttons. A window made later starts from the stored font.
    if (m_window)
        m_window->updateBinderBoldAndItalicFontButtons();
}

std::optional<QFont> PLMPreferencesPanelController::outlinerFont() const
{
    return windowFont(OutlinerFont, systemFont(11));
}

void PLMPreferencesPanelController::setOutlinerFont(const std::optional<QFont>& font)
{
    setWindowFont(OutlinerFont, font);
}

std::optional<QFont> PLMPreferencesPanelController::outlinerTitleFont() const
{
    return windowFont(OutlinerTitleFont, systemFont(11));
}

// In contrast to the binder's setter, an empty font does not return early: nothing is written, but
// the buttons are still refreshed when the window exists.
void PLMPreferencesPanelController::setOutlinerTitleFont(const std::optional<QFont>& font)
{
    setWindowFont(OutlinerTitleFont, font);
    if (m_window)
        m_window->updateOutlinerBoldAndItalicFontButtons();
}

std::optional<QFont> PLMPreferencesPanelController::outlinerSynopsisFont() const
{
    return windowFont(OutlinerSynopsisFont, systemFont(11));
}

void PLMPreferencesPanelController::setOutlinerSynopsisFont(const std::optional<QFont>& font)
{
    setWindowFont(OutlinerSynopsisFont, font);
}

// The titles of index cards and photographs fall back to a larger size, 14.
std::optional<QFont> PLMPreferencesPanelController::indexCardsTitleFont() const
{
    return windowFont(IndexCardsTitleFont, systemFont(14));
}

void PLMPreferencesPanelController::setIndexCardsTitleFont(const std::optional<QFont>& font)
{
    setWindowFont(IndexCardsTitleFont, font);
}

std::optional<QFont> PLMPreferencesPanelController::photographsTitleFont() const
{
    return windowFont(PhotographsTitleFont, systemFont(14));
}

void PLMPreferencesPanelController::setPhotographsTitleFont(const std::optional<QFont>& font)
{
    setWindowFont(PhotographsTitleFont, font);
}

// The text on the cards and the status stamp fall back to 12, between the lists' 11 and the
// titles' 14.
std::optional<QFont> PLMPreferencesPanelController::indexCardsTextFont() const
{
    return windowFont(IndexCardsTextFont, systemFont(12));
}

void PLMPreferencesPanelController::setIndexCardsTextFont(const std::optional<QFont>& font)
{
    setWindowFont(IndexCardsTextFont, font);
}

std::optional<QFont> PLMPreferencesPanelController::statusStampFont() const
{
    return windowFont(StatusStampFont, systemFont(12));
}

void PLMPreferencesPanelController::setStatusStampFont(const std::optional<QFont>& font)
{
    setWindowFont(StatusStampFont, font);
}

// The user's text font, not the system font, is the fallback for notes. No size is passed, so the
// font manager's default applies.
std::optional<QFont> PLMPreferencesPanelController::notesFont() const
{
    return windowFont(NotesFont, userFont());
}

void PLMPreferencesPanelController::setNotesFont(const std::optional<QFont>& font)
{
    setWindowFont(NotesFont, font);
}

// Comments and footnotes use the user's font as notes do, but with the size set to 10.
std::optional<QFont> PLMPreferencesPanelController::commentsFont() const
{
    return windowFont(CommentsFont, userFont(10));
}

void PLMPreferencesPanelController::setCommentsFont(const std::optional<QFont>& font)
{
    setWindowFont(CommentsFont, font);
}

std::optional<QFont> PLMPreferencesPanelController::footnotesFont() const
{
    return windowFont(FootnotesFont, userFont(10));
}

void PLMPreferencesPanelController::setFootnotesFont(const std::optional<QFont>& font)
{
    setWindowFont(FootnotesFont, font);
}

std::optional<QFont> PLMPreferencesPanelController::editPlumeningsTitleFont() const
{
    return windowFont(EditPlumeningsTitleFont, userFont());
}

void PLMPreferencesPanelController::setEditPlumeningsTitleFont(const std::optional<QFont>& font)
{
    setWindowFont(EditPlumeningsTitleFont, font);
}

// The one fallback here with a fixed pitch, so that columns aligned with spaces in plain text stay
// aligned.
std::optional<QFont> PLMPreferencesPanelController::plainTextImportFont() const
{
    return windowFont(PlainTextImportFont, userFixedPitchFont());
}

void PLMPreferencesPanelController::setPlainTextImportFont(const std::optional<QFont>& font)
{
    setWindowFont(PlainTextImportFont, font);
}
