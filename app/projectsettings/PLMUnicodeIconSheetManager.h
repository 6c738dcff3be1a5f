#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

#include <QPointer>
#include <QString>

class PLMProjectPort;
class PLMProjectUnicodeIcons;
class QDialog;
class QLineEdit;
class QPushButton;

// The sheet in which characters or an emoji become the selected items' icon ("{★}"); what it applies joins the
// project's list of character icons (PLMProjectUnicodeIcons). The field takes typed and pasted text; a
// "Characters..." button starts the desktop's character picker when one is installed. One per project window;
// main thread only.
class PLM_EXPORT PLMUnicodeIconSheetManager {
public:
    PLMUnicodeIconSheetManager(PLMProjectPort& document, PLMProjectUnicodeIcons& icons);
    ~PLMUnicodeIconSheetManager();
    PLMUnicodeIconSheetManager(const PLMUnicodeIconSheetManager&) = delete;
    PLMUnicodeIconSheetManager& operator=(const PLMUnicodeIconSheetManager&) = delete;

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

    PLMProjectPort& m_document;
    PLMProjectUnicodeIcons& m_icons;
    QPointer<QDialog> m_sheet;
    QPointer<QLineEdit> m_textField;
    QPointer<QPushButton> m_okButton;
    QPointer<QPushButton> m_charactersButton;
    PLMBinderDocumentList m_targets;
};
