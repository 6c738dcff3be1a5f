#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

// The applications offered for opening a compiled file, the one chosen per output type, and the opening
// itself. Applications are desktop entries; their identifiers are the desktop file names.
class PLM_EXPORT PLMCompiledDocumentOpener {
public:
    struct Application {
        QString appName;
        QString appUTI; // the desktop identifier
        QUrl appURL; // the desktop entry
        QString version;
        QStringList mimeTypes; // the types its desktop entry declares
    };
    // The installed applications for an extension, and the desktop's default one (tests replace both).
    struct Desktop {
        std::function<QList<Application>(const QString& extension)> applicationsForExtension;
        std::function<std::optional<Application>(const QString& identifier)> applicationWithIdentifier;
        std::function<std::optional<Application>(const QString& extension)> defaultApplicationForExtension;
        // Opens the file with the application (none: the desktop's default); false when it could not.
        std::function<bool(const QString& path, const std::optional<Application>& application)> open;
    };
    static void setDesktop(std::optional<Desktop> desktop);
    static const Desktop& desktop();

    // Standing in for the e-book previewer, which this desktop lacks: the calibre viewer.
    static inline const QString KindlePreviewerIdentifier = QStringLiteral("com.amazon.Kindle-Previewer.desktop");
    static inline const QString CalibreIdentifier = QStringLiteral("calibre-gui.desktop");

    static QString editorDefaultsKey(quint64 type) { return QStringLiteral("CompiledFormat%1EditorUTI").arg(type); }

    // The chosen application of the type, else the previewer (Kindle types), else the default for the first
    // extension.
    static QString defaultApplicationIdentifier(quint64 type, const std::optional<QStringList>& extensions);
    // Whether the application is offered for the output type: an e-book application (one that declares an
    // e-book type) only for e-books, although it may declare word-processing files too, which it turns into
    // books.
    static bool isOfferedForCompileFileType(const Application& application, quint64 type);
    // The entries for the first extension that are offered for the type, repeated names carrying their version,
    // and the index of the default.
    static QList<Application> applications(
        quint64 type, const std::optional<QStringList>& extensions, qsizetype* selectedIndex);
    // Opens the compiled file when the author asked for it ("OpenCompiledDocumentInExternalEditor") and some
    // application can open it: the post-processed file beside it when there is one, the item named like a
    // folder inside it, with the chosen application, else the desktop's default.
    static bool openCompiledDocumentIfNecessary(QString path, quint64 type,
        const std::optional<QStringList>& extensions, const QString& postProcessedExtension, bool canOpen);
};
