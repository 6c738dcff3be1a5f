#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class PLMProjectPort;
class QUrl;

// Keys of the preview settings.
inline const QString PLMQuickLookAlwaysShowNonDraftItemsKey = QStringLiteral("AlwaysShowNonDraftItems");
inline const QString PLMQuickLookHideDraftKey = QStringLiteral("HideDraft");
inline const QString PLMQuickLookAlwaysHideResearchKey = QStringLiteral("AlwaysHideResearch");
inline const QString PLMQuickLookAlwaysHideTrashKey = QStringLiteral("AlwaysHideTrash");
inline const QString PLMQuickLookCustomMetaDataFieldIDKey = QStringLiteral("CustomMetaDataFieldID");
inline const QString PLMQuickLookCustomMetaDataShowsKey = QStringLiteral("CustomMetaDataShows");

// The two files of the package's "QuickLook" folder that show the project outside the program: a title
// page picture ("Thumbnail.jpg": title, author and badge) and an HTML outline of the draft ("Preview.html").
// The document owns one for its lifetime.
class PLM_EXPORT PLMQuickLookWriter {
public:
    explicit PLMQuickLookWriter(PLMProjectPort& document);

    // Creates "QuickLook" when nothing is there and writes both files; a file named so that is no folder is
    // logged and left alone.
    void saveQuickLookThumbnailAndPreviewToProjectURL(const QUrl& projectURL);
    bool saveQuickLookThumbnailToProjectURL(const QUrl& projectURL);
    bool saveQuickLookPreviewToProjectURL(const QUrl& projectURL);

    // The project's title and author as the thumbnail shows them.
    QString projectTitle() const;
    QString abbreviatedProjectTitle() const;
    QString projectAuthor(bool* isUserFullName = nullptr) const;

    // The title on the thumbnail: the text drawn, its font size, measured size and lines, and whether the
    // last visible line is cut.
    struct TitleLayout {
        QString text;
        double fontSize = 64;
        QSizeF size;
        qsizetype lineCount = 0;
        bool truncated = false;
    };
    static TitleLayout thumbnailTitleLayout(const QString& title, const QString& abbreviatedTitle);
    static QFont thumbnailBaseFont();

    // The preview's item list (HTML); lastItemAddedHadText, when given, tells whether the last item listed
    // showed text.
    QString quickLookListHTMLForBinderDocuments_isRoot_customSettingsInfo_lastItemAddedHadText(
        const PLMBinderDocumentList& items, bool isRoot, const std::optional<QVariantMap>& settings,
        bool* lastItemAddedHadText);
    // The settings: the project's own ("QuickLookSettings" in its user data), else "qlSettings.xml", else
    // "qlSettings.txt" of the application-support folder; nothing when none gives any.
    std::optional<QVariantMap> customSettingsInfo() const;
    // The two forms, with the project's custom metadata fields to resolve a checkbox field's title.
    std::optional<QVariantMap> settingsFromXMLElementString(const QString& xml, bool projectElement) const;
    std::optional<QVariantMap> settingsFromText(const QString& text) const;
    PLMBinderDocumentList includedBinderDocumentsFromDocuments_customSettingsInfo(
        const PLMBinderDocumentList& items, const std::optional<QVariantMap>& settings) const;
    bool includesBinderDocument_customSettingsInfo(
        const PLMBinderDocumentPointer& item, const std::optional<QVariantMap>& settings) const;

    // The folder that holds "qlSettings.xml" and "qlSettings.txt" (tests point it elsewhere).
    void setSettingsFolder(const QString& folder) { m_settingsFolder = folder; }
    QString settingsFolder() const;

    static QString htmlCompatibleString(const QString& text);
    // The page template with "{{title}}" and "{{list}}" replaced wherever they stand.
    static QString filledPreviewTemplate(const QString& pageTemplate, const QString& title, const QString& list);

private:
    QString checkboxFieldIdentifierForTitle(const QString& title) const;

    PLMProjectPort& m_document;
    bool m_firstQuickLookSave = true;
    QString m_settingsFolder;
};
