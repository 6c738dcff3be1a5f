#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QVariantMap>
#include <optional>

class PLMBinderProjectPort;
namespace platform {
class XMLElement;
}

// Posted (object: the settings object) after a settings object has read its settings; the text editors
// that use the object apply them to their text views.
inline const QString PLMTextEditorSettingsDidLoadNotification
    = QStringLiteral("PLMTextEditorSettingsDidLoadNotification");

// Preferences the defaults come from.
inline const QString PLMWrapToPageInNewProjects = QStringLiteral("PLMWrapToPageInNewProjects");
inline const QString PLMUseFacingPagesInNewProjects = QStringLiteral("PLMUseFacingPagesInNewProjects");
inline const QString PLMDefaultTextZoom = QStringLiteral("PLMDefaultTextZoom");
inline const QString PLMFullScreenUsesPageLayoutInNewProjects
    = QStringLiteral("PLMFullScreenUsesPageLayoutInNewProjects");
inline const QString PLMFullScreenPageLayoutUsesFacingPagesInNewProjects
    = QStringLiteral("PLMFullScreenPageLayoutUsesFacingPagesInNewProjects");
inline const QString PLMFullScreenUseTypewriterModeInNewProjects
    = QStringLiteral("PLMFullScreenUseTypewriterModeInNewProjects");
inline const QString PLMFullScreenDefaultTextZoom = QStringLiteral("PLMFullScreenDefaultTextZoom");

// How one text view is set up: page layout and facing pages, ruler, line numbers, typewriter scrolling,
// focus mode and zoom. With cross-platform saving on (the editors' and the composition window's objects)
// the settings are an element of the shared "Settings/ui-common.xml" and only the zoom is kept in the
// project's platform-specific UI states ("Settings/ui.plist"); with it off every setting is one dictionary
// there. Either entry is named by the property-list key. Main thread only.
class PLM_EXPORT PLMTextEditorSettingsManager {
public:
    PLMTextEditorSettingsManager();
    explicit PLMTextEditorSettingsManager(bool fullScreen);
    PLMTextEditorSettingsManager(const PLMTextEditorSettingsManager&) = delete;
    PLMTextEditorSettingsManager& operator=(const PLMTextEditorSettingsManager&) = delete;

    // Where the platform-specific UI states live; not owned.
    PLMBinderProjectPort* mainDocument() const { return m_mainDocument; }
    void setMainDocument(PLMBinderProjectPort* document) { m_mainDocument = document; }

    bool isFullScreen() const { return m_fullScreen; }
    bool supportsCrossPlatformSaving() const { return m_supportsCrossPlatformSaving; }
    void setSupportsCrossPlatformSaving(bool supports) { m_supportsCrossPlatformSaving = supports; }

    const QString& propertyListKey() const { return m_propertyListKey; }
    // Stores the key and reads the entry the document holds for it (only the values kept there when
    // cross-platform saving is on).
    void setPropertyListKey(const QString& key);

    void applyDefaultValues();

    bool isRulerVisible() const { return m_rulerVisible; }
    void setRulerVisible(bool visible);
    bool wrapsToPage() const { return m_wrapsToPage; }
    void setWrapsToPage(bool wraps);
    bool usesFacingPages() const { return m_usesFacingPages; }
    void setUsesFacingPages(bool uses);
    bool usesTypewriterScrolling() const { return m_usesTypewriterScrolling; }
    void setUsesTypewriterScrolling(bool uses);
    bool showsLineNumbers() const { return m_showsLineNumbers; }
    void setShowsLineNumbers(bool shows);
    // 1 every line, 5 every fifth; any other value is stored as 1.
    qint64 lineNumberingInterval() const { return m_lineNumberingInterval; }
    void setLineNumberingInterval(qint64 interval);
    // 0 off, 1 line, 2 sentence, 3 paragraph.
    qint64 textFocusMode() const { return m_textFocusMode; }
    void setTextFocusMode(qint64 mode);
    // 1.0 for 100 %; always stored in the platform-specific UI states at once.
    double textScaleFactor() const { return m_textScaleFactor; }
    void setTextScaleFactor(double factor);

    // Puts the dictionary form into the platform-specific UI states under the key (when there is one).
    void updateNonCrossPlatformSettings();
    QVariantMap textSettingsAsDictionary() const;
    void setTextSettingsFromDictionary(const std::optional<QVariantMap>& dictionary);
    void loadTextSettings_isNewProject_readNonCrossPlatformValuesOnly(
        const QVariantMap& dictionary, bool isNewProject, bool readNonCrossPlatformValuesOnly);

    platform::XMLElement XMLRepresentationWithName(const QString& name) const;
    void loadSettingsFromPropertyListAndCrossPlatformXMLRepresentation_isNewProject(
        const platform::XMLElement& element, bool isNewProject);
    void loadPropertyListSettingsForNewProject(bool isNewProject);
    // Puts the older program's dictionary of these settings under the property-list key (not the focus
    // mode, which it did not know).
    void addLegacySettingsToDictionary(QVariantMap& dictionary) const;

    // The texts of `TextFocusMode`.
    static QString stringValueForTextFocusMode(qint64 mode);
    static qint64 textFocusModeFromStringValue(const QString& text);

private:
    void changed();
    void postDidLoad();
    QVariant storedEntry() const;

    PLMBinderProjectPort* m_mainDocument = nullptr;
    bool m_fullScreen = false;
    bool m_supportsCrossPlatformSaving = false;
    QString m_propertyListKey;
    bool m_rulerVisible = false;
    bool m_wrapsToPage = false;
    bool m_usesFacingPages = false;
    bool m_usesTypewriterScrolling = false;
    bool m_showsLineNumbers = false;
    qint64 m_lineNumberingInterval = 1;
    qint64 m_textFocusMode = 0;
    double m_textScaleFactor = 1.0;
};
