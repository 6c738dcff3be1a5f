/*
 * Shows one file inside a widget by building a child preview that suits the file's type. Changes
 * of path, title or parent drop the old preview and build a new one, and destroyPreviewIfNecessary
 * must come first because makePreviewIfNecessary does nothing while m_preview is set. The making
 * step picks a kind, asks makePreviewWidget for the matching widget and falls back to the icon
 * when it gets null. m_item, m_kind and m_preview are set together and cleared together, so they
 * describe the same preview.
 */
#include "framework/media/JXLinkedFileView.h"

#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/media/JXPDFView.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/Localized.h"
#include "platform/text/TextStorage.h"
#include "platform/text/io/RtfReader.h"

#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace jxlinkedfileview {

// A file that cannot be opened gives an empty string. Reading stops at 4 * 1024 * 1024 = 4,194,304
// bytes, and the rest of a longer file is not shown.
QString textOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(JXLinkedFileView::MaximumTextBytes);
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Storing the result in a QString is what runs the decoder, so hasError has a meaning only
    // after this line. A character cut in two by the size limit stays pending in the decoder and
    // is no error. The bytes 63 61 66 E9 20 are an error in UTF-8 and come out as "café " in
    // Latin-1.
    const QString text = decoder.decode(bytes);
    // Not UTF-8: the bytes as Latin-1, which every byte is.
    return decoder.hasError() ? QString::fromLatin1(bytes) : text;
}

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace jxlinkedfileview

using namespace jxlinkedfileview;

// The layout must stay a QVBoxLayout, because makePreviewIfNecessary casts it to that type without
// a check.
JXLinkedFileView::JXLinkedFileView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("linkedFileView"));
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
}

JXLinkedFileView::~JXLinkedFileView() = default;

// Both values are stored before the preview is made, so the file is read once; setFilePath
// followed by setTitle would build the preview twice. An empty path only removes the preview.
void JXLinkedFileView::setFilePath_title(const QString& path, const QString& title)
{
    m_filePath = path;
    m_title = title;
    destroyPreviewIfNecessary();
    makePreviewIfNecessary();
}

void JXLinkedFileView::setFilePath(const QString& path)
{
    m_filePath = path;
    destroyPreviewIfNecessary();
    makePreviewIfNecessary();
}

void JXLinkedFileView::setTitle(const QString& title)
{
    m_title = title;
    if (m_filePath.isEmpty()) {
        update();
        return;
    }
    // The title was copied into the label and the item when the preview was made, so a new title
    // needs a new preview, and the file is read again.
    destroyPreviewIfNecessary();
    makePreviewIfNecessary();
}

void JXLinkedFileView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

// Without a preview there is nothing to refresh: the file is read when a preview is next made.
void JXLinkedFileView::reload()
{
    if (!m_preview)
        return;
    destroyPreviewIfNecessary();
    makePreviewIfNecessary();
}

// A view with a parent counts even while hidden, so its preview can be ready before it is shown. A
// hidden view without a parent does not count.
bool JXLinkedFileView::isInWindow() const
{
    return parentWidget() || isVisible();
}

// The base class handles the event first. A change of parent drops the preview before the move and
// makes one afterwards if the view is still in a window by the rule of isInWindow. Being shown
// again keeps a preview that already exists.
bool JXLinkedFileView::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // Moving between windows replaces the preview; leaving every window ends it.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        if (event->type() == QEvent::ParentChange)
            destroyPreviewIfNecessary();
        if (!m_preview)
            makePreviewIfNecessary();
    } else if (event->type() == QEvent::ParentAboutToChange) {
        destroyPreviewIfNecessary();
    }
    return handled;
}

void JXLinkedFileView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The palette colour is looked up at each paint, so without a colour of its own the view
    // follows a changed palette.
    painter.fillRect(event->rect().intersected(rect()),
        m_backgroundColor.isValid() ? m_backgroundColor : palette().color(QPalette::Window));
}

// The order of the tests matters, since a type can inherit from a more general one. RTF is a kind
// of text/plain in the shared MIME database and would show its raw markup if plain text were
// tested first. An image type that Qt has no reader for goes on to the later tests, so SVG, which
// is XML and so text, can still be shown as text.
JXLinkedFileView::PreviewKind JXLinkedFileView::previewKindForPath(const QString& path)
{
    if (path.isEmpty())
        return PreviewKind::None;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    if (type.inherits(QStringLiteral("application/pdf")))
        return PreviewKind::PDF;
    if (type.inherits(QStringLiteral("text/rtf")) || type.inherits(QStringLiteral("application/rtf")))
        return PreviewKind::RichText;
    if (type.name().startsWith(QLatin1String("image/"))
        && QImageReader::supportedMimeTypes().contains(type.name().toLatin1()))
        return PreviewKind::Picture;
    if (type.inherits(QStringLiteral("text/plain")))
        return PreviewKind::Text;
    return PreviewKind::Icon;
}

// An empty path is caught before the workspace is asked; it beeps and returns false just as a
// failed opening does.
bool JXLinkedFileView::openWithDefaultApplication() const
{
    if (m_filePath.isEmpty() || !platform::Workspace::openURL(QUrl::fromLocalFile(m_filePath))) {
        platform::beep();
        return false;
    }
    return true;
}

void JXLinkedFileView::makePreviewIfNecessary()
{
    if (m_filePath.isEmpty() || !isInWindow() || m_preview)
        return;
    // completeBaseName cuts only the last extension: "report.final.pdf" gives the title
    // "report.final".
    const QString title = !m_title.isEmpty() ? m_title : QFileInfo(m_filePath).completeBaseName();
    m_item = PLMQuickLookItem(title, QUrl::fromLocalFile(m_filePath));
    m_kind = previewKindForPath(m_filePath);
    // A file that cannot be shown as its kind is shown by its icon.
    QWidget* shown = QFileInfo(m_filePath).isFile() ? makePreviewWidget(m_kind) : nullptr;
    if (!shown) {
        m_kind = PreviewKind::Icon;
        shown = makePreviewWidget(m_kind);
    }

    auto* preview = new QWidget(this);
    preview->setObjectName(QStringLiteral("previewView"));
    auto* layout = new QVBoxLayout(preview);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(boldLabel(title, preview));
    shown->setParent(preview);
    layout->addWidget(shown, 1);
    auto* open = new QPushButton(platform::localized("Open with Default Application"), preview);
    open->setObjectName(QStringLiteral("openWithDefaultApplicationButton"));
    connect(open, &QPushButton::clicked, this, [this] { openWithDefaultApplication(); });
    layout->addWidget(open, 0, Qt::AlignCenter);
    m_openButton = open;
    m_preview = preview;
    // Adding the preview to the layout also makes it visible when this view is already on screen,
    // so no call to show is needed.
    static_cast<QVBoxLayout*>(this->layout())->addWidget(preview);
}

// Returns a new widget without a parent, which the caller must put under one, or null when the
// file cannot be shown as this kind. The null returns come before a widget is created, so nothing
// is left over.
QWidget* JXLinkedFileView::makePreviewWidget(PreviewKind kind)
{
    switch (kind) {
    case PreviewKind::PDF: {
        std::shared_ptr<platform::PDFDocument> document = platform::PDFDocument::documentWithPath(m_filePath);
        if (!document)
            return nullptr;
        auto* view = new JXPDFView;
        view->setDocument(std::move(document));
        view->setAutoScales(true);
        return view;
    }
    case PreviewKind::Picture: {
        QImageReader reader(m_filePath);
        // Applies the orientation stored in the picture, so a photo taken sideways appears
        // upright.
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (image.isNull())
            return nullptr;
        auto* area = new QScrollArea;
        area->setAlignment(Qt::AlignCenter);
        auto* label = new QLabel;
        label->setObjectName(QStringLiteral("picture"));
        label->setPixmap(QPixmap::fromImage(image));
        // The label must have its pixmap by now: the scroll area sizes the widget from its size
        // hint when it is set, and an empty label would get no useful size.
        area->setWidget(label);
        return area;
    }
    case PreviewKind::Text: {
        auto* view = new QPlainTextEdit;
        view->setObjectName(QStringLiteral("text"));
        view->setReadOnly(true);
        // An unreadable file gives an empty text view here, not the icon, because textOfFile does
        // not report failure.
        view->setPlainText(textOfFile(m_filePath));
        return view;
    }
    case PreviewKind::RichText: {
        QFile file(m_filePath);
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        // Unlike plain text, RTF is read whole, without the size limit.
        const std::optional<platform::AttributedString> text = platform::RtfReader::read(file.readAll());
        if (!text)
            return nullptr;
        auto* view = new JXBaseTextView;
        view->setObjectName(QStringLiteral("richText"));
        view->setEditable(false);
        view->textStorage()->setAttributedString(*text);
        return view;
    }
    case PreviewKind::Icon: {
        const QFileInfo info(m_filePath);
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("fileInformation"));
        auto* layout = new QVBoxLayout(box);
        layout->addStretch(1);
        auto* icon = new QLabel(box);
        icon->setAlignment(Qt::AlignCenter);
        icon->setPixmap(QFileIconProvider().icon(info).pixmap(128, 128));
        layout->addWidget(icon);
        const QLocale locale;
        QStringList lines {JXFileManagerExtensions::fileKindForPath(m_filePath)};
        if (info.isFile()) {
            lines.append(locale.formattedDataSize(info.size()));
            lines.append(locale.toString(info.lastModified(), QLocale::ShortFormat));
        } else {
            lines.append(platform::localized("The file cannot be found."));
        }
        auto* details = new QLabel(lines.join(u'\n'), box);
        details->setObjectName(QStringLiteral("details"));
        details->setAlignment(Qt::AlignCenter);
        layout->addWidget(details);
        layout->addStretch(1);
        return box;
    }
    case PreviewKind::None:
        break;
    }
    return nullptr;
}

void JXLinkedFileView::destroyPreviewIfNecessary()
{
    // Cleared even when there is no preview, so the accessors never describe an old file.
    m_item.reset();
    m_kind = PreviewKind::None;
    if (!m_preview)
        return;
    m_preview->hide();
    // Deletion waits for the event loop, so code still running in one of the preview's widgets can
    // finish. Removing the parent takes the old preview out of the layout at once, and the pointer
    // is cleared by hand because it would stay set until the deletion.
    m_preview->deleteLater();
    m_preview->setParent(nullptr);
    m_preview = nullptr;
}
