#pragma once

#include "platform/PlatformExport.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

namespace platform {

// The platform's answers of modal panels and sheets.
inline constexpr qint64 ModalResponseCancel = 0;
inline constexpr qint64 ModalResponseOK = 1;

// A panel that asks where to save: a non-native QFileDialog (so that an accessory widget can be shown in
// it). runModal and beginSheetModalForWindow hand the panel to the presenter, which by default shows the
// dialog; tests install their own presenter, which chooses by calling setURLs and answers a response.
class PLM_PLATFORM_EXPORT SavePanel {
public:
    // Runs the panel (modally, or as a sheet of sheetWindow when that is not nullptr) and answers
    // ModalResponseOK or ModalResponseCancel, having set the chosen URLs.
    using Presenter = std::function<qint64(SavePanel& panel, QWidget* sheetWindow)>;

    SavePanel();
    virtual ~SavePanel();
    SavePanel(const SavePanel&) = delete;
    SavePanel& operator=(const SavePanel&) = delete;

    QString title;
    QString message;
    // The title of the confirming button ("Save", "Open").
    QString prompt;
    QString nameFieldLabel;
    QString nameFieldStringValue;
    QUrl directoryURL;
    // File extensions without the dot; empty allows every file. The first is added to a name without one.
    QStringList allowedFileTypes;
    bool allowsOtherFileTypes = false;
    bool canCreateDirectories = true;
    bool showsHiddenFiles = false;
    // Shown below the file list; the caller owns it (the panel gives it back when the dialog closes).
    QPointer<QWidget> accessoryView;
    // When set, only the files it enables are listed.
    std::function<bool(const QUrl&)> shouldEnableURL;

    virtual bool isOpenPanel() const { return false; }

    // The chosen location (the first chosen for an open panel); empty when cancelled.
    QUrl URL() const { return m_urls.isEmpty() ? QUrl() : m_urls.first(); }
    QList<QUrl> URLs() const { return m_urls; }
    void setURLs(const QList<QUrl>& urls) { m_urls = urls; }

    qint64 runModal();
    // Shows the panel as a window-modal sheet of the window and calls completion with the response once it
    // ends (at once with an installed presenter). The panel must stay alive until then.
    void beginSheetModalForWindow(QWidget* window, std::function<void(qint64 response)> completion);

    // Replaces the presenter of every panel (nullptr restores the dialog); answers the previous one.
    static Presenter setPresenter(Presenter presenter);

    // The dialog the default presenter shows, configured from the panel (not yet run), and the response
    // for the way it ended, storing the chosen URLs.
    std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent = nullptr);
    qint64 finishWithDialog(QFileDialog& dialog, int dialogResult);

protected:
    // The dialog object itself: one that lists packages as documents and saves over them as over files; the
    // open panel makes one that chooses packages.
    virtual std::unique_ptr<QFileDialog> createDialog(QWidget* parent);
    // Sets the dialog's mode and reacts to its choices; the open panel overrides.
    virtual void configureDialog(QFileDialog& dialog);
    virtual QList<QUrl> chosenURLs(const QFileDialog& dialog) const;

public:
    // Whether the folder at the path is a document to this panel (a package: a folder of an allowed type, or
    // one the desktop shows as a file): the dialog lists it as a file, never walks into it, and saving over
    // it asks to replace it as for a file.
    bool treatsFolderAsDocument(const QString& path) const;

private:
    // The dialog's choice of the path to save at (typed, clicked or opened): for a package there, asks to
    // replace it and answers whether the dialog is done (chosen, or declined and left open); for anything
    // else answers false and leaves the choice to the dialog.
    enum class PackageChoice { NotAPackage, Chosen, Declined };
    PackageChoice choosePackage(const QString& path);

    QList<QUrl> m_urls;
    QString m_chosenPackage;
};

} // namespace platform
