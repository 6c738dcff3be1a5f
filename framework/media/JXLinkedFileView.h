#pragma once

// The preview of a file of any kind under a title the owner chooses: PDF files, pictures, plain text and RTF
// are shown read-only; any other file as its icon with its kind, size and date, and a button that opens it in
// its default program. The preview exists only while the view is in a window (has a parent or is shown).

#include "framework/AppKitExport.h"
#include "framework/media/PLMQuickLookItem.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

class JX_EXPORT JXLinkedFileView : public QWidget {
    Q_OBJECT
public:
    // What the preview shows the file as.
    enum class PreviewKind { None, PDF, Picture, Text, RichText, Icon };
    // Text previews read at most this much of a file.
    static constexpr qint64 MaximumTextBytes = 4 * 1024 * 1024;

    explicit JXLinkedFileView(QWidget* parent = nullptr);
    ~JXLinkedFileView() override;

    void setFilePath_title(const QString& path, const QString& title);
    void setFilePath(const QString& path);
    QString filePath() const { return m_filePath; }
    // With a file the preview is made again; without one only the background redraws.
    void setTitle(const QString& title);
    QString title() const { return m_title; }
    // Invalid: the window's background colour.
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return m_backgroundColor; }
    // Reads the file again into the current preview.
    void reload();

    // The preview's item (its title: the view's title, else the file name without its extension), the kind
    // it is shown as, and the preview widget itself; nothing while there is no preview.
    std::optional<PLMQuickLookItem> previewItem() const { return m_item; }
    PreviewKind previewKind() const { return m_kind; }
    QWidget* previewView() const { return m_preview.data(); }
    QPushButton* openButton() const { return m_openButton.data(); }
    // Opens the file with the desktop's default application; false when nothing was opened.
    bool openWithDefaultApplication() const;
    // The kind of a file as the preview chooses it.
    static PreviewKind previewKindForPath(const QString& path);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void makePreviewIfNecessary();
    void destroyPreviewIfNecessary();
    bool isInWindow() const;
    QWidget* makePreviewWidget(PreviewKind kind);

    QString m_filePath;
    QString m_title;
    QColor m_backgroundColor;
    std::optional<PLMQuickLookItem> m_item;
    PreviewKind m_kind = PreviewKind::None;
    QPointer<QWidget> m_preview;
    QPointer<QPushButton> m_openButton;
};
