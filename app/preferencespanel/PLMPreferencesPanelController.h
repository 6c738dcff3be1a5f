#pragma once

#include "app/PlumenerExport.h"
#include "app/preferences/PLMPreferences.h"

#include <QFont>
#include <memory>
#include <optional>

class PLMPreferencesWindow;

// The preferences window's controller: the application's preferences (PLMPreferences, whose class
// operations stay reachable by this name too) with the window, made on first use, and the font properties
// its controls bind to. What is not the window's lives in PLMPreferences; the window's part of this class is
// implemented beside the window, in this folder.
class PLM_EXPORT PLMPreferencesPanelController : public PLMPreferences {
public:
    PLMPreferencesPanelController();
    ~PLMPreferencesPanelController();

    // --- The preferences window (made on first use)

    PLMPreferencesWindow& preferencesWindow();
    bool isWindowLoaded() const { return bool(m_window); }
    void showWindow();
    // Shows the window at the pane (-1: the pane shown last).
    void showWindowAndSelectPaneWithTag(qint64 tag);
    bool loadPreferenceViewWithTag(qint64 tag);

    // The window's font properties (their fallbacks differ from the class operations'); a missing font is
    // not stored.
    std::optional<QFont> headerBarFont() const;
    void setHeaderBarFont(const std::optional<QFont>& font);
    std::optional<QFont> binderFont() const;
    void setBinderFont(const std::optional<QFont>& font);
    std::optional<QFont> outlinerFont() const;
    void setOutlinerFont(const std::optional<QFont>& font);
    std::optional<QFont> outlinerTitleFont() const;
    void setOutlinerTitleFont(const std::optional<QFont>& font);
    std::optional<QFont> outlinerSynopsisFont() const;
    void setOutlinerSynopsisFont(const std::optional<QFont>& font);
    std::optional<QFont> indexCardsTitleFont() const;
    void setIndexCardsTitleFont(const std::optional<QFont>& font);
    std::optional<QFont> photographsTitleFont() const;
    void setPhotographsTitleFont(const std::optional<QFont>& font);
    std::optional<QFont> indexCardsTextFont() const;
    void setIndexCardsTextFont(const std::optional<QFont>& font);
    std::optional<QFont> statusStampFont() const;
    void setStatusStampFont(const std::optional<QFont>& font);
    std::optional<QFont> notesFont() const;
    void setNotesFont(const std::optional<QFont>& font);
    std::optional<QFont> commentsFont() const;
    void setCommentsFont(const std::optional<QFont>& font);
    std::optional<QFont> footnotesFont() const;
    void setFootnotesFont(const std::optional<QFont>& font);
    std::optional<QFont> editPlumeningsTitleFont() const;
    void setEditPlumeningsTitleFont(const std::optional<QFont>& font);
    std::optional<QFont> plainTextImportFont() const;
    void setPlainTextImportFont(const std::optional<QFont>& font);
    int userInterfaceLanguage() const { return userInterfaceLanguageSetting(); }
    void setUserInterfaceLanguage(int language) { setUserInterfaceLanguageSetting(language); }

private:
    std::unique_ptr<PLMPreferencesWindow> m_window;
};
