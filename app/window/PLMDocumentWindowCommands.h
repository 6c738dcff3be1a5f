// The project's commands that act on its main window: the open panels of the Import commands that warn of
// converters, Page Setup and Print, the commands on a text view's selection (append, title, split), and what the
// project asks of the window's selection, binder and focused editor. The main window controller makes one for
// its project and installs it there as the project's window commands.
#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"

#include <memory>

class PLMIconManagerSheet;
class PLMMainDocument;
class PLMMainWindowController;
class PLMUnicodeIconSheetManager;

namespace platform {
class Document;
class WindowController;
} // namespace platform

class PLM_EXPORT PLMDocumentWindowCommands : public PLMDocumentWindowCommandsPort {
public:
    explicit PLMDocumentWindowCommands(PLMMainDocument& document);
    ~PLMDocumentWindowCommands() override;
    PLMDocumentWindowCommands(const PLMDocumentWindowCommands&) = delete;
    PLMDocumentWindowCommands& operator=(const PLMDocumentWindowCommands&) = delete;

    // The commands of a project document, installed on it when the window controller is its main one; none for
    // another kind of document.
    static std::shared_ptr<PLMDocumentWindowCommands> makeForDocument(
        platform::Document* document, const platform::WindowController& window);

    PLMMainDocument& document() const { return m_document; }

    void connectImportToWindow() override;

    // --- The window's selection and binder

    BinderDocumentList binderOrSearchSelection() const override;
    BinderDocumentList currentSelection() const override;
    void revealBinderDocumentsInBinder(const BinderDocumentList& items) override;
    void addNewItemAtSelection(const BinderDocumentPointer& item) override;
    void selectBinderDocumentsInFirstResponder(const BinderDocumentList& items) override;
    void setMergedDocumentsCollection(const BinderDocumentList& items) override;
    void selectMergedBinderDocument(const BinderDocumentPointer& item) override;
    QWidget* projectWindow() const override;

    // --- The focused editor

    BinderDocumentPointer binderDocumentForSnapshotCommands() const override;
    bool snapshotWillAffectSelection() const override;
    qint64 currentScriptwritingElementTag() const override;
    void showScriptFormatInFocusedEditor(const QString& choice) override;
    void letWindowsGoOfBinderDocuments() override;
    void showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index) override;

    // --- Import

    void importFiles() override;
    void importAndSplitFile() override;

    // --- Page Setup and Print: the focused editor pane says what prints

    // The Page Setup sheet of the project.
    void runPageLayout() override;
    bool canPrint() const;
    // Prints what the focused editor shows; beeps when it shows nothing printable.
    void printCurrentDocument() override;

    // --- Commands on selected text (append, title, split)

    void orderFrontAppendSelectionToNewBinderDocumentSheet() override;
    void appendSelectionToBinderDocument(const QObject* sender) override;
    void setSelectionAsTitle() override;
    // Tag 1 uses the selection as the new item's title.
    void splitTextDocument(const QObject* sender) override;
    bool splitTextDocumentUsingSelectionAsTitle(bool useSelectionAsTitle);
    // The project's link menu on a text view's contextual menu.
    void openPlumenerLinkFromContextualMenu(const QObject* sender) override;

    // --- The custom icon sheets of the project, made on first need

    // The sheet that makes icons from text; what it applies joins the project's character icons.
    PLMUnicodeIconSheetManager& unicodeIconManagerCreatingIfNecessary();
    // Shows the character icon sheet for the window's selection.
    void orderFrontUnicodeIconSheet() override;
    PLMIconManagerSheet& iconManagerSheet();
    PLMIconManagerSheet* iconManagerSheetIfLoaded() const override { return m_iconManagerSheet.get(); }
    // Fills the icon manager from disk and shows it on the project window (closing the other projects').
    void orderFrontIconManagerSheet() override;

private:
    // The project's main window, when it is a project window.
    PLMMainWindowController* window() const;

    PLMMainDocument& m_document;
    std::unique_ptr<PLMUnicodeIconSheetManager> m_unicodeIconManager;
    std::unique_ptr<PLMIconManagerSheet> m_iconManagerSheet;
};
