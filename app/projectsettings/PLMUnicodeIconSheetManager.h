#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/metadata/PLMUnicodeIconEntryKeys.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class PLMProjectPort;
class QDialog;
class QLineEdit;
class QPushButton;

// The sheet in which characters or an emoji become the selected items' icon ("{★}"), and the project's list
// of character icons in use or used lately that the icon menus offer. The field takes typed and pasted text;
// a "Characters..." button starts the desktop's character picker when one is installed. One per project;
// main thread only.
class PLM_EXPORT PLMUnicodeIconSheetManager {
public:
    PLMUnicodeIconSheetManager();
    ~PLMUnicodeIconSheetManager();
    PLMUnicodeIconSheetManager(const PLMUnicodeIconSheetManager&) = delete;
    PLMUnicodeIconSheetManager& operator=(const PLMUnicodeIconSheetManager&) = delete;

    PLMProjectPort* mainDocument() const { return m_mainDocument; }
    // A different project rebuilds the list: its items' character icons in binder order, then the recent
    // ones (PLMRecentIcons) not listed yet, sorted.
    void setMainDocument(PLMProjectPort* document);
    // Entries with the three keys above, sorted by sort name ignoring case; no two equal.
    const QList<QVariantMap>& allProjectUnicodeIconNames() const { return m_entries; }
    // The entry of a character icon name; empty for any other name.
    static QVariantMap entryForIconName(const QString& name);
    // A character icon name set on items somewhere (menus, the sheet): listed when new.
    void didUseIconName(const QString& name);
    void sortIconNames();

    // Clears the field and shows the sheet on the window; OK gives the items the typed text as their icon.
    void orderFrontForWindow_binderDocuments(QWidget* window, const PLMBinderDocumentList& items);
    // Ends the sheet with the tag as its response (1 for OK).
    void closeSheet(int tag);
    void addIconFromUnicodeString_toBinderDocuments(const QString& text, const PLMBinderDocumentList& items);

    QDialog* sheet() const;
    QLineEdit* textField() const;
    QPushButton* okButton() const;
    QPushButton* charactersButton() const;
    // The character picker found on this system (gnome-characters, then kcharselect); empty when none.
    static QString characterPickerProgram();

private:
    void loadSheet(QWidget* window);
    void addEntry(const QVariantMap& entry);

    PLMProjectPort* m_mainDocument = nullptr;
    QList<QVariantMap> m_entries;
    QPointer<QDialog> m_sheet;
    QPointer<QLineEdit> m_textField;
    QPointer<QPushButton> m_okButton;
    QPointer<QPushButton> m_charactersButton;
    PLMBinderDocumentList m_targets;
};
