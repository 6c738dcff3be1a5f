#pragma once

#include "app/PlumenerExport.h"
#include "framework/tables/JXTableView.h"

#include <optional>

class JXFormatCopyingTableView;

// What a format-copying table's delegate may do. Each action answers whether the delegate does it (false:
// it does not, and the table beeps); each validation answers nothing when the delegate has no opinion.
class PLM_EXPORT JXFormatCopyingTableViewDelegate {
public:
    virtual ~JXFormatCopyingTableViewDelegate();
    virtual bool copyFormattingAtSelectionFromTableView(JXFormatCopyingTableView&) { return false; }
    virtual bool acceptFormattingPasteInTableView(JXFormatCopyingTableView&) { return false; }
    virtual bool copyFontAtSelectionFromTableView(JXFormatCopyingTableView&) { return false; }
    virtual bool acceptFontPasteInTableView(JXFormatCopyingTableView&) { return false; }
    virtual bool copyParagraphStyleAtSelectionFromTableView(JXFormatCopyingTableView&) { return false; }
    virtual bool acceptParagraphStylePasteInTableView(JXFormatCopyingTableView&) { return false; }
    virtual std::optional<bool> tableViewCanCopyFormattingAtSelection(JXFormatCopyingTableView&) { return {}; }
    virtual std::optional<bool> tableViewCanAcceptFormattingPaste(JXFormatCopyingTableView&) { return {}; }
    virtual std::optional<bool> tableViewCanCopyFontAtSelection(JXFormatCopyingTableView&) { return {}; }
    virtual std::optional<bool> tableViewCanAcceptFontPaste(JXFormatCopyingTableView&) { return {}; }
    virtual std::optional<bool> tableViewCanCopyParagraphStyleAtSelection(JXFormatCopyingTableView&) { return {}; }
    virtual std::optional<bool> tableViewCanAcceptParagraphStylePaste(JXFormatCopyingTableView&) { return {}; }
};

// A table whose Copy and Paste Formatting, Font and Ruler (paragraph style) commands go to its delegate,
// which adopts JXFormatCopyingTableViewDelegate besides the table's own delegate protocol. Copy, Paste and
// Delete are the framework table's. A copy needs a
// selected row; without one, or when the delegate does not do it, the table beeps.
class PLM_EXPORT JXFormatCopyingTableView : public JXTableView {
    Q_OBJECT
public:
    explicit JXFormatCopyingTableView(QWidget* parent = nullptr);

    void copyFormatting();
    void pasteFormatting();
    void copyFont();
    void pasteFont();
    void copyRuler();
    void pasteRuler();

private:
    JXFormatCopyingTableViewDelegate* formatCopyingDelegate() const;
    void run(bool isCopy, bool (JXFormatCopyingTableViewDelegate::*perform)(JXFormatCopyingTableView&));
};
