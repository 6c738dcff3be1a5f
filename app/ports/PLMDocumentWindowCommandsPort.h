// What the project document asks of its main window's commands (`PLMDocumentWindowCommands`, which the main
// window controller makes and installs on its project): the window-side work of commands the project answers
// (the custom icon sheets among them), and the window's selection, binder and focused editor for imports and the
// project's own commands.
// A project without a window has none installed and does without.
#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <memory>

class PLMBinderDocument;
class PLMIconManagerSheet;
class QObject;
class QWidget;

class PLM_EXPORT PLMDocumentWindowCommandsPort {
public:
    using BinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
    using BinderDocumentList = QList<BinderDocumentPointer>;

    virtual ~PLMDocumentWindowCommandsPort() = default;

    // --- The work of the project's commands that act on the window

    // The open panels of the Import commands, which warn of missing converters.
    virtual void importFiles() = 0;
    virtual void importAndSplitFile() = 0;
    // Page Setup, and printing what the focused editor shows.
    virtual void runPageLayout() = 0;
    virtual void printCurrentDocument() = 0;
    // The custom icon sheets.
    virtual void orderFrontUnicodeIconSheet() = 0;
    virtual void orderFrontIconManagerSheet() = 0;
    // The commands on a text view's selection; the sender names the item to append to, or (tag 1) that the split
    // takes the selection as the new item's title.
    virtual void orderFrontAppendSelectionToNewBinderDocumentSheet() = 0;
    virtual void appendSelectionToBinderDocument(const QObject* sender) = 0;
    virtual void setSelectionAsTitle() = 0;
    virtual void splitTextDocument(const QObject* sender) = 0;
    virtual void openPlumenerLinkFromContextualMenu(const QObject* sender) = 0;

    // Hands the window the project's reader of outside files, once the window is made.
    virtual void connectImportToWindow() = 0;
    // The project's icon manager sheet; null while never shown.
    virtual PLMIconManagerSheet* iconManagerSheetIfLoaded() const = 0;

    // The window's selection and binder.
    virtual BinderDocumentList binderOrSearchSelection() const = 0;
    virtual BinderDocumentList currentSelection() const = 0;
    virtual void revealBinderDocumentsInBinder(const BinderDocumentList& items) = 0;
    virtual void addNewItemAtSelection(const BinderDocumentPointer& item) = 0;
    virtual void selectBinderDocumentsInFirstResponder(const BinderDocumentList& items) = 0;
    virtual void setMergedDocumentsCollection(const BinderDocumentList& items) = 0;
    virtual void selectMergedBinderDocument(const BinderDocumentPointer& item) = 0;
    virtual QWidget* projectWindow() const = 0;

    // The focused editor.
    virtual BinderDocumentPointer binderDocumentForSnapshotCommands() const = 0;
    virtual bool snapshotWillAffectSelection() const = 0;
    virtual qint64 currentScriptwritingElementTag() const = 0;
    // After the project's script format changed: the focused editor goes into script mode to show it.
    virtual void showScriptFormatInFocusedEditor(const QString& choice) = 0;
    // Close All Documents: the quick reference panels close and the editor panes let go of their texts.
    virtual void letWindowsGoOfBinderDocuments() = 0;

    // The project bookmarks as a quick reference panel of their own.
    virtual void showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index) = 0;
};
