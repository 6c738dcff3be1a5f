#pragma once

#include "app/PlumenerExport.h"
#include "app/compileformateditor/PLMCompileFormatOutputTypes.h"
#include "app/compileformats/PLMOptionsRecord.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

class JXStylesManager;
class PLMCompileDraftHelper;
class PLMCompileDraftSheetPort;
class PLMCompileFormatEditorPane;
class PLMCompileFormatSectionLayoutsPane;
class PLMCompileFormatStylesPane;
class PLMOptionsController;
class QWidget;

namespace platform {
enum class RectEdge;
class UndoManager;
} // namespace platform

// What an option pane of the compile format editor asks of the editor that shows it: the edited options and
// their controller, the shown output type, the undo stacks, the styles, the other panes and the shared popovers.
// The panes hold the editor by this interface, so that they need not know the editor's own header.
class PLM_EXPORT PLMCompileFormatPaneHost {
public:
    // The text views of the section layouts pane that keep an undo history of their own.
    enum TextUndo { TitlePrefixUndo = 0, TitleSuffixUndo, SectionLayoutUndo, LayoutPrefixUndo, LayoutSuffixUndo };

    virtual ~PLMCompileFormatPaneHost() = default;

    virtual PLMCompileDraftSheetPort* compileDraftSheetController() const = 0;
    virtual PLMCompileDraftHelper* compileDraftHelper() const = 0;

    // The edited options; panes bind their controls to them through formatController() by "selection.<key>".
    virtual const QVariantMap& formatCompileOptions() const = 0;
    virtual const PLMOptionsRecordPointer& formatRecord() const = 0;
    virtual PLMOptionsController& formatController() const = 0;
    virtual void setOption(const QString& key, const QVariant& value) = 0;
    virtual const QString& baseFormatIdentifier() const = 0;

    // The shown output type, what it offers, and the panes listed for it.
    virtual quint64 selectedFileType() const = 0;
    virtual PLMCompileFormatOutputTypes::TypeTraits traitsForFileType(quint64 type) const = 0;
    virtual const QVariantMap& uiStateInfo() const = 0;
    virtual const PLMOptionsRecordPointer& uiStateRecord() const = 0;
    virtual void updateViewList() = 0;
    virtual bool selectPane(const QString& identifier) = 0;

    // The editor's own undo stack and those of the section layouts pane's text views.
    virtual platform::UndoManager& undoManager() const = 0;
    virtual platform::UndoManager& textUndoManager(TextUndo which) const = 0;
    virtual bool optionKeyHeld() const = 0;

    // The panes (nothing when no pane has the identifier), and the two that others work with.
    virtual PLMCompileFormatEditorPane* pane(const QString& identifier) const = 0;
    virtual PLMCompileFormatSectionLayoutsPane& sectionLayoutsPane() const = 0;
    virtual PLMCompileFormatStylesPane& stylesPane() const = 0;
    virtual JXStylesManager& stylesManager() const = 0;
    virtual JXStylesManager* projectStylesManager() const = 0;

    // The shared help popovers, and a pane's own popover made with the content on first use.
    virtual void showHelpPopover(const QString& name, const QString& text, QWidget* button, platform::RectEdge edge)
        = 0;
    virtual void showPopoverWithContent(const QString& name, QWidget* content, QWidget* button, platform::RectEdge edge)
        = 0;
};
