#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/Image.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class PLMIconListWidget;
class PLMProjectPort;
class QDialog;

// Pasteboard types of icons dragged out of the two lists (the file names, one a line).
inline const QString PLMPasteboardTypeProjectIcon = QStringLiteral("com.quorvane.plumener.pasteboard.project-icon");
inline const QString PLMPasteboardTypeAppIcon = QStringLiteral("com.quorvane.plumener.pasteboard.app-icon");

// A project's icon manager sheet: the project's icons (its "Icons" folder) above the application's (the
// "Icons" folder of the program's support folder). Image files are added by the open panel or dropped from
// a file manager, icons are removed, renamed in place and dragged from one list to the other. Every change
// tells the projects to redraw their icons (PLMBinderIconSettingsDidChangeNotification). One per project, and
// one open at a time in the program; main thread only.
class PLM_EXPORT PLMIconManagerSheet {
public:
    enum class List { Project, Application };
    struct Entry {
        platform::Image icon;
        QString fileName;
    };

    explicit PLMIconManagerSheet(PLMProjectPort& document);
    ~PLMIconManagerSheet();
    PLMIconManagerSheet(const PLMIconManagerSheet&) = delete;
    PLMIconManagerSheet& operator=(const PLMIconManagerSheet&) = delete;

    PLMProjectPort& mainDocument() const { return m_document; }
    // Builds the sheet when needed, closes the other projects' sheets and fills both lists from disk.
    void loadIconsFromDisk();
    // Shows the sheet on the project's window (after loadIconsFromDisk).
    void orderFront(QWidget* window);
    void closeIconManager();
    void closeOtherIconSheetsIfNecessary();
    bool isOpen() const;

    QString folder(List list) const;
    const QList<Entry>& entries(List list) const { return list == List::Project ? m_projectIcons : m_appIcons; }
    QStringList fileNames(List list) const;

    // Imports the files into the list's folder; alerts on failure (then no notification), asks before
    // replacing an icon of the same name.
    void addIconFiles_toList(const QStringList& paths, List list);
    // The open panel for image files.
    void addIcons(List list);
    // Removes the entries at the rows (beeps for none) with their files.
    void removeIconsAtRows(const QList<int>& rows, List list);
    // Renames the entry's file; false (after an alert where one is due) when the name is refused.
    bool renameIcon(int row, const QString& typedName, List list);
    // Copies the named icons of one list into the other, asking before replacing any.
    bool copyIcons(const QStringList& names, List from, List to);

    QDialog* sheet() const;
    PLMIconListWidget* listWidget(List list) const;

private:
    void loadSheet();
    void reloadList(List list);
    void postIconSettingsDidChange(List list) const;
    QList<Entry>& mutableEntries(List list) { return list == List::Project ? m_projectIcons : m_appIcons; }
    QString locationName(List list) const;

    PLMProjectPort& m_document;
    QList<Entry> m_projectIcons;
    QList<Entry> m_appIcons;
    QPointer<QDialog> m_sheet;
    QPointer<PLMIconListWidget> m_projectList;
    QPointer<PLMIconListWidget> m_appList;
};
