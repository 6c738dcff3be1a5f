#pragma once

#include "app/PlumenerExport.h"
#include "app/compilesheet/PLMCompileHelpPopovers.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>

class PLMCompileDraftSheetHost;
class QCheckBox;
class QWidget;

// The compile window's contents (ToC) tab: for e-books the HTML table of contents and the navigation, for the
// Pandoc outputs Pandoc's table of contents and its depth. The values live in the window's project options.
class PLM_EXPORT PLMCompileEBookContentsPane {
public:
    explicit PLMCompileEBookContentsPane(PLMCompileDraftSheetHost& sheet);
    ~PLMCompileEBookContentsPane();
    PLMCompileEBookContentsPane(const PLMCompileEBookContentsPane&) = delete;
    PLMCompileEBookContentsPane& operator=(const PLMCompileEBookContentsPane&) = delete;

    // Builds both holders (once); the tab page shows one of them.
    void buildViews(QWidget& page);
    // Shows the Pandoc holder ("pandocEbookToCHolder") or the e-book one ("eBookToCHolder").
    void showHolder(bool pandoc);
    QString shownHolderName() const;
    // The window read its settings again: follows the new options.
    void synchronize();
    // Top-level entries can be bold only in a generated HTML table of contents of a nested navigation.
    void updateEbookToCOptions();
    bool canBoldTopLevelToCItems() const { return m_canBoldTopLevelToCItems; }
    void showEBookToCHelpPopover(QWidget* sender) { m_help.showRelativeToSender(sender); }
    PLMCompileHelpPopover& eBookToCHelpPopover() { return m_help; }
    QWidget* holder(bool pandoc) const { return pandoc ? m_pandocHolder : m_eBookHolder; }
    QCheckBox* boldTopLevelButton() const;

private:
    PLMCompileDraftSheetHost& m_sheet;
    PLMCompileHelpPopover m_help;
    bool m_canBoldTopLevelToCItems = false;
    QMetaObject::Connection m_optionsConnection;
    QPointer<QWidget> m_page;
    QPointer<QWidget> m_eBookHolder;
    QPointer<QWidget> m_pandocHolder;
    QPointer<QWidget> m_shownHolder;
    QPointer<QCheckBox> m_boldTopLevelButton;
    QPointer<QWidget> m_boldTopLevelHolder;
    QPointer<QWidget> m_htmlToCOptions;
};
