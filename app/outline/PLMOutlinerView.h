#pragma once

#include "app/PlumenerExport.h"
#include "framework/tables/JXRoundedSelectionOutlineView.h"
#include "framework/tables/JXRowResizableTableColumn.h"
#include "platform/appkit/CommandId.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"

#include <QFont>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class PLMOutlinerView;

// What the outliner view asks the outliner's controller. The optional messages answer std::nullopt when the
// controller has nothing to say; the pure ones it must answer.
class PLM_EXPORT PLMOutlinerViewDelegate : public JXRoundedSelectionOutlineViewDelegate,
                                           public JXRowResizingDataSource {
public:
    // An edit of the column gets the view's own undo stack (not answered: no).
    virtual std::optional<bool> outlineView_shouldUseCustomUndoStackForColumn(PLMOutlinerView& view, int column);
    // Whether the view may empty its own undo stack now (not answered: yes).
    virtual std::optional<bool> outlineViewShouldClearUndoStack(PLMOutlinerView& view);
    // The font and colour of the item's title text (not answered, or invalid: the preferences' title font and
    // the text colour).
    virtual std::optional<QFont> outlineView_titleFontForItem(PLMOutlinerView& view, const platform::OutlineItem& item);
    virtual std::optional<QColor> outlineView_titleColorForItem(
        PLMOutlinerView& view, const platform::OutlineItem& item);
    // Asked while titles without synopsis lose their bold (a preference): false keeps this one's font.
    virtual std::optional<bool> outlineView_shouldUnboldTitleWithoutSynopsisForItem(
        PLMOutlinerView& view, const platform::OutlineItem& item);

    // The text being edited in a cell changed (its row may grow).
    virtual void outlineViewEditedTextDidChange(PLMOutlinerView& view);

    // The title column shows titles alone, without synopses.
    virtual bool titlesOnly() const = 0;
    // The columns whose rows grow with their text (Return may insert a line break there).
    virtual QStringList identifiersForColumnsThatAllowRowResizing() const = 0;
};

// The outline of an editor in outliner mode. Its title column shows each item's title and synopsis as one
// text (the title, a line break carrying PLMTitleDivider, the synopsis) and edits them together: Return at
// the end of a title opens the synopsis, the divider cannot be damaged, typed text takes the look of the
// part it lands in, the arrow keys, Tab and Backtab carry the edit across rows and cells, and an edit can
// keep an undo stack of its own that is emptied when it ends.
class PLM_EXPORT PLMOutlinerView : public JXRoundedSelectionOutlineView {
    Q_OBJECT
public:
    static inline const QString titleColumnIdentifier = QStringLiteral("title");

    explicit PLMOutlinerView(QWidget* parent = nullptr);
    ~PLMOutlinerView() override;

    PLMOutlinerViewDelegate* delegate() const { return m_outlinerDelegate; }
    void setDelegate(PLMOutlinerViewDelegate* delegate);

    // Return ends an edit (except where it opens a synopsis); off, it breaks lines in synopses and in columns
    // whose rows grow with their text.
    bool returnEndsEditing() const { return m_returnEndsEditing; }
    void setReturnEndsEditing(bool ends) { m_returnEndsEditing = ends; }
    bool usesCustomUndoStack() const { return m_usesCustomUndoStack; }
    platform::UndoManager& customUndoManager() { return *m_customUndoManager; }
    // Empties the view's own undo stack unless the delegate says no.
    void resetUndoStackIfNecessary();

    static platform::Range rangeOfTitleDividerInAttributedTitleAndSynopsis(const platform::AttributedString& text);
    // 0 to the divider, or the whole text without one.
    static platform::Range rangeOfTitleInAttributedTitleAndSynopsis(const platform::AttributedString& text);

    void editColumn_row_withEvent_select(int column, int row, const platform::Event* event, bool select) override;
    // The arrow commands that leave the edited text for the row above or below; true when handled.
    bool handleCursorMovementForTextView_selector(platform::TextView& editor, const platform::CommandId& command);
    // Scrolls the outline so that the editor's selection shows.
    void scrollRangeToVisibleInTableView_textView(platform::TextView& editor);

    // The looks of the two parts of a combined text (for the item of the row).
    platform::Attributes titleAttributesForRow(int row, bool unbold);
    platform::Attributes synopsisAttributes() const;

protected:
    void textDidEndEditing(int movement) override;
    std::optional<bool> fieldEditorDoCommand(platform::TextView& editor, const platform::CommandId& command) override;
    std::optional<bool> fieldEditorShouldChangeText(platform::TextView& editor, const QList<platform::Range>& ranges,
        const std::optional<QStringList>& replacements) override;
    void fieldEditorTextDidChange(platform::TextView& editor) override;
    void fieldEditorDidChangeSelection(platform::TextView& editor) override;
    platform::UndoManager* fieldEditorUndoManager(platform::TextView& editor) override;

private:
    struct EditedTextRange {
        platform::Range oldRange;
        platform::Range newRange;
    };
    bool isEditingTitleColumn() const;
    bool titlesOnly() const;
    bool unboldsTitleWithoutSynopsis(int row);
    QFont titleFontForRow(int row);
    bool handleReturn(platform::TextView& editor, const platform::CommandId& command);
    // Selects the row alone and edits the column there; the new editor, or nullptr.
    platform::TextView* editNeighbour(int column, int row);
    void performCommand(platform::TextView& editor, const platform::CommandId& command);
    void closeUndoStack();

    PLMOutlinerViewDelegate* m_outlinerDelegate = nullptr;
    bool m_returnEndsEditing = true;
    std::vector<EditedTextRange> m_editedTextRanges;
    bool m_isAddingTitleDivider = false;
    bool m_usesCustomUndoStack = false;
    bool m_performingCommand = false;
    std::unique_ptr<platform::UndoManager> m_customUndoManager;
};
