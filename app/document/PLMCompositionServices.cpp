// The project and its window as composition mode sees them, and the slot of the maker the program installs.
#include "app/document/PLMCompositionServices.h"

#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMMainDocument.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextStorage.h"

#include <QFileInfo>

PLMCompositionModeServices::~PLMCompositionModeServices() = default;
PLMCompositionDocumentServices::~PLMCompositionDocumentServices() = default;

namespace {

PLMCompositionModeMaker& installedCompositionModeMaker()
{
    static PLMCompositionModeMaker maker;
    return maker;
}

class PLMProjectCompositionServices final : public PLMCompositionDocumentServices {
public:
    explicit PLMProjectCompositionServices(PLMMainDocument& document)
        : m_document(document)
    {
    }

    PLMMainDocument* mainDocument() const override { return &m_document; }
    const void* notificationObject() const override { return m_document.notificationObject(); }
    platform::Responder* projectResponder() const override { return &m_document; }
    QString projectName() const override { return QFileInfo(m_document.projectPath()).completeBaseName(); }

    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const override
    {
        return m_document.binderDocumentForUniqueID(uuid);
    }
    PLMBinderDocumentList allTextBinderDocuments() const override { return m_document.allTextBinderDocuments(); }
    std::shared_ptr<platform::TextStorage> mainTextStorageForBinderDocument(
        const PLMBinderDocumentPointer& item) override
    {
        return m_document.mainTextStorageForBinderDocument(item);
    }
    platform::UndoManager* undoManagerForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        return m_document.undoManagerForBinderDocument(item);
    }
    platform::UndoManager* projectUndoManager() override { return m_document.undoManager(); }
    platform::Attributes typingAttributesForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return m_document.typingAttributesForBinderDocument(item);
    }
    platform::Attributes defaultTextAttributes() const override
    {
        return PLMProjectPreferencesController::defaultTextAttributesForMainDocument(&m_document);
    }
    quint64 characterCountForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return m_document.characterCountForBinderDocument(item);
    }
    bool editPlumeningsShowsTitles() const override { return m_document.editPlumeningsShowsTitles(); }
    bool plumeningsShouldShowTitleForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return m_document.plumeningsShouldShowTitleForBinderDocument(item);
    }
    void updateRecentDocumentsWithBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        m_document.updateRecentDocumentsWithBinderDocument(item);
    }

    void setTitleOfBinderDocument(const QString& uuid, const QString& title) override
    {
        m_document.setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, title);
    }

    QVariant UIStateForKey(const QString& key) const override { return m_document.UIStateForKey(key); }
    void setUIElementState_forKey(const QVariant& value, const QString& key) override
    {
        m_document.setUIElementState_forKey(value, key);
    }
    void autosave() override { m_document.saveDocument(nullptr); }
    void setHasChanges() override { m_document.setHasChanges(true); }
    QImage fullScreenBackgroundImage() const override
    {
        const platform::Image image = m_document.fullScreenBackgroundImage();
        if (image.isNull())
            return {};
        return image.rasterised(image.size().toSize());
    }
    PLMTextEditorTextSettings compositionTextSettings() const override
    {
        return PLMEditorPaneTextEditor::textSettingsFromManager(
            m_document.crossPlatformUIStates().fullScreenTextEditorSettingsManager());
    }
    void setCompositionTextSettings(const PLMTextEditorTextSettings& settings) override
    {
        PLMEditorPaneTextEditor::writeTextSettings_toManager(
            settings, m_document.crossPlatformUIStates().fullScreenTextEditorSettingsManager());
    }
    void updateQuickReferencePanelFloatSettings() override
    {
        if (m_document.hasQuickReferencePanelList())
            m_document.quickReferencePanelList().updateQuickReferencePanelFloatSettings();
    }

    QWidget* projectWindow() const override
    {
        PLMMainWindowController* window = mainWindow();
        return window && window->isWindowLoaded() ? window->window() : nullptr;
    }
    PLMCompositionEditorState currentEditorState() const override
    {
        PLMCompositionEditorState state;
        PLMMainWindowController* window = mainWindow();
        PLMDocumentViewController* editor = window ? window->currentEditor() : nullptr;
        if (!editor)
            return state;
        const unsigned mode = editor->editorViewMode();
        const PLMBinderDocumentList shown = editor->binderDocuments();
        // Cards and outlines compose as text, unless the first item is a script.
        state.textMode
            = mode == 2 || mode == 3 ? (!shown.isEmpty() ? shown.first()->textMode() : 0) : editor->textMode();
        state.showsLineNumbers = editor->showsLineNumberingRuler();
        state.lineNumberingInterval = editor->lineNumberingInterval();
        if (JXBaseTextView* text = editor->firstTextView(); text && text->textStorage()) {
            state.selectedRanges = text->selectedRanges();
            state.typingAttributes = text->typingAttributes();
        }
        return state;
    }
    void removeEmptyTitlesInCurrentEditor() override
    {
        PLMMainWindowController* window = mainWindow();
        if (PLMDocumentViewController* editor = window ? window->currentEditor() : nullptr)
            editor->aggregateTextStorage()->removeEmptyTitlesIfNecessary();
    }
    QList<const platform::TextStorage*> textStoragesShownInProjectWindow() const override
    {
        QList<const platform::TextStorage*> shown;
        PLMMainWindowController* window = mainWindow();
        if (!window || !window->isWindowLoaded())
            return shown;
        for (PLMDocumentViewController* editor :
            {window->mainDocumentViewController(), window->supportingDocumentViewController()}) {
            if (editor)
                shown += editor->textStoragesShown();
        }
        return shown;
    }
    void compositionWindowWillClose(
        const PLMBinderDocumentList& shown, bool onSameScreen, JXBaseTextView* firstTextView) override
    {
        if (PLMMainWindowController* window = mainWindow())
            window->fullScreenWillClose({shown, onSameScreen, firstTextView});
    }

private:
    PLMMainWindowController* mainWindow() const
    {
        return dynamic_cast<PLMMainWindowController*>(m_document.mainWindowController().get());
    }

    PLMMainDocument& m_document;
};

} // namespace

void setCompositionModeMaker(PLMCompositionModeMaker maker)
{
    installedCompositionModeMaker() = std::move(maker);
}

const PLMCompositionModeMaker& compositionModeMaker()
{
    return installedCompositionModeMaker();
}

PLMCompositionModeServices* compositionModeOfDocument(const PLMMainDocument& document)
{
    return document.compositionModeIfMade();
}

std::unique_ptr<PLMCompositionDocumentServices> makeCompositionDocumentServices(PLMMainDocument& document)
{
    return std::make_unique<PLMProjectCompositionServices>(document);
}

PLMCompositionModeServices* PLMMainDocument::compositionMode()
{
    if (!m_compositionMode && compositionModeMaker())
        m_compositionMode = compositionModeMaker()(*this);
    return m_compositionMode.get();
}
