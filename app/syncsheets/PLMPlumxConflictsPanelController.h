#pragma once

#include "app/PlumenerExport.h"
#include "app/document/PLMProjectSync.h"

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QListWidget;
class QTableWidget;

// The modal panel that lets the user keep one of several project index files of a package: each readable
// file with its date and item count, and a preview of the selected file's binder.
class PLM_EXPORT PLMPlumxConflictsPanelController {
public:
    struct Row {
        QString path;
        QString filename;
        QDateTime modDate;
        qsizetype binderCount = 0;
        PLMBinderDocumentList binderDocs;
    };
    enum Result { Cancel = 0, UseSelected = 1, Reveal = 2 };

    // Index file paths newest first; files that cannot be read or hold no binder get no row.
    PLMPlumxConflictsPanelController(const QString& projectPath, const QStringList& sortedPlumxPaths);
    ~PLMPlumxConflictsPanelController();

    const QList<Row>& rows() const { return m_rows; }
    QString selectedPath() const;
    void selectRow(qsizetype row);
    QDialog* window();
    // Runs the panel modally; "Use" asks first whether to load the binder from the selected file.
    Result runModal();
    // Ends the modal run as the button of the result would.
    void endPanel(Result result);
    // Tests drive the open panel through this, called once it is shown.
    static void setModalHook(std::function<void(PLMPlumxConflictsPanelController&)> hook);

private:
    void showPreviewOfSelectedRow();

    QString m_projectPath;
    QList<Row> m_rows;
    std::unique_ptr<QDialog> m_window;
    QTableWidget* m_table = nullptr;
    QListWidget* m_preview = nullptr;
    Result m_result = Cancel;
};
