// Dragging compile formats between project windows and from files into the format list.
#include "PLMCompileDraftSheetController.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compilesheet/PLMCompileReplacementsPane.h"
#include "platform/appkit/DragOperation.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace compilesheetformatdrags {

// Makes the format list both a drag source and a drop target. An event filter on the list's
// viewport turns Qt mouse and drag events into three controller calls: write a row, validate a
// drop, accept a drop. A project format leaves as a file path under its own drag type, while files
// from outside arrive as URLs. Validation and acceptance both look for format files first, so a
// drag carrying both kinds counts as files. Dropped files go through the import that asks for a
// destination; a dragged project format goes straight into this project's folder.
bool isFormatFile(const QUrl& url)
{
    return url.isLocalFile()
        && QFileInfo(url.toLocalFile()).suffix().compare(QLatin1String("plmformat"), Qt::CaseInsensitive) == 0;
}

QList<QUrl> formatFiles(const QMimeData* data)
{
    QList<QUrl> urls;
    if (data && data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (isFormatFile(url))
                urls << url;
        }
    }
    return urls;
}

// The list's viewport starts drags of project formats and takes drops for the window.
class FormatsListDragging : public QObject {
public:
    // The list is the filter's parent and deletes it, so m_list holds for the filter's whole life;
    // the sheet must live at least as long.
    FormatsListDragging(PLMCompileDraftSheetController& sheet, QListWidget& list)
        : QObject(&list)
        , m_sheet(sheet)
        , m_list(list)
    {
        list.setAcceptDrops(true);
        list.viewport()->setAcceptDrops(true);
        list.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            m_pressPoint = mouse->position().toPoint();
            // A press on empty space finds no item and gives row -1, as does any button but the
            // left, so no drag can start from it.
            m_pressRow = mouse->button() == Qt::LeftButton ? m_list.row(m_list.itemAt(m_pressPoint)) : -1;
            break;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The distance is across plus down: with a start distance of 10, a move of 6 and 3 is
            // still a click, and 7 and 3 starts the drag.
            if (m_pressRow < 0 || !(mouse->buttons() & Qt::LeftButton)
                || (mouse->position().toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
                break;
            auto data = std::make_unique<QMimeData>();
            const qsizetype row = m_pressRow;
            // Forgotten before the drag runs, so one press starts at most one drag and a refused
            // row is not tried again on the next move.
            m_pressRow = -1;
            if (!m_sheet.formatsListWriteRow(row, *data))
                break;
            auto* drag = new QDrag(&m_list);
            // The drag takes ownership of the data, hence the release; on the refusal above, the
            // unique pointer frees it instead.
            drag->setMimeData(data.release());
            drag->exec(Qt::CopyAction);
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Enter and move events both derive from QDropEvent, so one cast serves the two cases.
            auto* drop = static_cast<QDropEvent*>(event);
            if (m_sheet.formatsListValidateDrop(infoFor(*drop)) != platform::DragOperation::None) {
                drop->setDropAction(Qt::CopyAction);
                drop->accept();
            } else {
                drop->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const platform::DraggingInfo info = infoFor(*drop);
            // Validated again here because formatsListAcceptDrop does not itself refuse a row
            // dropped back onto its own list.
            if (m_sheet.formatsListValidateDrop(info) != platform::DragOperation::None
                && m_sheet.formatsListAcceptDrop(info)) {
                drop->setDropAction(Qt::CopyAction);
                drop->accept();
            } else {
                drop->ignore();
            }
            return true;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    platform::DraggingInfo infoFor(const QDropEvent& event) const
    {
        platform::DraggingInfo info;
        info.data = event.mimeData();
        // Null when the drag began in another application, which validation then treats as coming
        // from elsewhere.
        info.source = event.source();
        info.sourceOperationMask = platform::DragOperation::fromQt(event.possibleActions());
        info.location = event.position();
        return info;
    }

    PLMCompileDraftSheetController& m_sheet;
    QListWidget& m_list;
    QPoint m_pressPoint;
    qsizetype m_pressRow = -1;
};

} // namespace compilesheetformatdrags

void PLMCompileDraftSheetController::setUpFormatsListDragging()
{
    if (m_formatsTableView)
        new compilesheetformatdrags::FormatsListDragging(*this, *m_formatsTableView);
}

bool PLMCompileDraftSheetController::formatsListWriteRow(qsizetype row, QMimeData& data) const
{
    const QVariantMap entry = m_formatsList.value(row).toMap();
    const QString path = entry.value(PathKey).toString();
    // Location 3 marks the project's own formats. Headings, the Default format and a row out of
    // range fail this test, and so does a format whose file has gone.
    if (entry.value(LocationKey).toLongLong() != 3 || path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    data.setData(PLMCompileProjectFormatDragType, path.toUtf8());
    return true;
}

quint64 PLMCompileDraftSheetController::formatsListValidateDrop(const platform::DraggingInfo& info) const
{
    if (!info.data)
        return platform::DragOperation::None;
    if (!compilesheetformatdrags::formatFiles(info.data).isEmpty())
        return platform::DragOperation::Copy;
    if (info.data->hasFormat(PLMCompileProjectFormatDragType)) {
        // Not back onto the list it came from.
        const QObject* source = info.source.data();
        // The drag started above names the list as its source. Another project window has a
        // different list, so its formats pass and can be copied across.
        const bool fromHere = source && m_formatsTableView
            && (source == m_formatsTableView.data() || source == m_formatsTableView->viewport());
        return fromHere ? platform::DragOperation::None : platform::DragOperation::Copy;
    }
    return platform::DragOperation::None;
}

bool PLMCompileDraftSheetController::formatsListAcceptDrop(const platform::DraggingInfo& info)
{
    if (!info.data)
        return false;
    const QList<QUrl> files = compilesheetformatdrags::formatFiles(info.data);
    if (!files.isEmpty()) {
        // Counts as accepted even if the user then cancels the question about where to import.
        importFormatURLs(files);
        return true;
    }
    const QString path = QString::fromUtf8(info.data->data(PLMCompileProjectFormatDragType));
    PLMCompileDraftHelper* engine = compileDraftHelper();
    if (path.isEmpty() || !engine)
        return false;
    QString identifier;
    if (!importFormatURL_intoFolder_identifer(
            QUrl::fromLocalFile(path), engine->projectCompileFormatsFolder(true), &identifier))
        return false;
    // The import may have given the copy a new identifier, so the one it reported is selected, not
    // the one in the dragged file.
    reloadFormatsAfterImportAtLocation_selectFormatWithIdentifier(3, identifier);
    return true;
}
