#pragma once

#include "framework/AppKitExport.h"
#include "framework/styles/JXStyle.h"
#include "platform/appkit/CommandId.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class JXBaseTextView;
class JXStylesManager;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QSplitter;
class QWidget;

// The one floating styles panel: the frontmost project's paragraph styles above and character styles below,
// each row the style's name in its own formatting with its shortcut at the right. It follows the focused
// text view, selects the rows of the styles at its insertion point and applies a style when a row is
// chosen. Every change is the styles manager's; the panel presents and dispatches.
class JX_EXPORT JXStylesPanelController : public QObject {
    Q_OBJECT
public:
    // The frontmost project document (compared by address only) and its styles manager (none: the panel
    // stays empty). The program installs the source; without one there is no document.
    struct FrontmostDocument {
        const void* document = nullptr;
        JXStylesManager* stylesManager = nullptr;
        QString filePath; // the project's own file, never imported from
    };
    using DocumentSource = std::function<FrontmostDocument()>;
    static void setDocumentSource(DocumentSource source);
    // Called when the user closes the panel's window (not when hideStylesPanel hides it).
    static void setPanelWillCloseHandler(std::function<void()> handler);

    static JXStylesPanelController& sharedInstance();
    JXStylesPanelController();
    ~JXStylesPanelController() override;

    void showStylesPanel();
    void hideStylesPanel();
    // Answers whether the panel is visible afterwards.
    bool toggleStylesPanel();
    QWidget* stylesPanel();
    bool isStylesPanelVisible() const;
    const void* currentDocument() const { return m_document.document; }
    JXStylesManager* stylesManager() const { return m_document.stylesManager; }
    JXBaseTextView* currentTextView() const;

    // The tables' rows: the manager's sorted lists.
    JXStyleList paragraphRows() const;
    JXStyleList characterRows() const;
    QListWidget* paragraphTable() const { return m_paragraphTable; }
    QListWidget* characterTable() const { return m_characterTable; }
    QSplitter* splitView() const { return m_splitView; }

    // A row's title: the name, or "Unnamed Style"; its shortcut text (Ctrl+Alt+digit, empty for none); its
    // height: 17 points, or the style font's line height plus 2 when larger.
    static QString titleForStyle(const JXStyle& style);
    static QString shortcutTextForStyle(const JXStyle& style);
    static double rowHeightForStyle(const JXStyle& style);

    // Document and text view again (coalesced into one call on the next pass), and at once.
    void scheduleUpdate();
    void updateDocumentAndTextView();
    void reloadInterface();
    void updateSelectedRows();
    void updateControls();

    // Actions of buttons and menus; rows are the table's (-1 none) and out-of-range rows beep.
    void addStyle();
    void removeStylesFromText();
    void redefineStyleAtRow(bool character, int row);
    void deleteStyleAtRow(bool character, int row);
    void changeShortcutAtRow(bool character, int row, qint64 shortcut);
    void importStyles();
    // The table's contextual menu for a row (-1: below the rows): select all, redefine, delete, shortcut.
    std::unique_ptr<QMenu> contextualMenuForRow(bool character, int row);
    // The menu-validation table.
    bool validateAction(const platform::CommandId& action, bool characterTableHasSelection) const;

    // The split's upper height for a split of the given height: kept, but at least 30 and at most the
    // height less 30 and the divider.
    static int upperHeightForSplit(int upperHeight, int splitHeight, int dividerThickness);

private:
    void loadPanelIfNecessary();
    void reloadTable(QListWidget* table, const JXStyleList& rows);
    void rowSelectionChanged(bool character);
    JXStyleRef styleAtRow(bool character, int row) const;

    FrontmostDocument m_document;
    QPointer<JXBaseTextView> m_textView;
    std::unique_ptr<QWidget> m_panel;
    QSplitter* m_splitView = nullptr;
    QListWidget* m_paragraphTable = nullptr;
    QListWidget* m_characterTable = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_noStyleButton = nullptr;
    QPushButton* m_previousButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QPushButton* m_importButton = nullptr;
    QString m_selectedParagraphStyleID;
    QString m_selectedCharacterStyleID;
    bool m_updatingSelection = false;
    std::vector<QMetaObject::Connection> m_connections;
};
