#pragma once

#include "app/PlumenerExport.h"
#include "framework/text/JXNotesTextView.h"
#include "framework/text/JXTextImageResizer.h"
#include "platform/foundation/UserDefaults.h"

#include <QPointer>
#include <memory>
#include <optional>

class PLMBinderController;
class PLMBinderDocument;
class PLMProjectPort;
class QDropEvent;

// The text view of an item's notes (the inspector, composition mode's notes and the quick-reference
// panels): the notepad view with what the editor's text view has of the project in a smaller form. Binder
// items dropped become document links, image items insert their picture, rich text moves between the
// project's views, document links open in the link sheet, linked images show their item, item titles
// complete, and links take the colour and underline of the preferences.
class PLM_EXPORT PLMNotesTextView : public JXNotesTextView, public JXImageEditorCustomInfo {
    Q_OBJECT
public:
    explicit PLMNotesTextView(QWidget* parent = nullptr);
    explicit PLMNotesTextView(std::shared_ptr<platform::TextContainer> textContainer, QWidget* parent = nullptr);
    ~PLMNotesTextView() override;

    // The binder of the project whose notes are shown (not owned; the owning pane clears it first).
    PLMBinderController* binderController() const { return m_binderController; }
    void setBinderController(PLMBinderController* controller) { m_binderController = controller; }
    PLMProjectPort* mainDocument() const;
    // The item whose notes these are; none when the notes belong to no item of the project.
    std::shared_ptr<PLMBinderDocument> currentBinderDocument() const;

    bool completeUsesTitles() const { return m_completeUsesTitles; }
    void setCompleteUsesTitles(bool uses) { m_completeUsesTitles = uses; }

    // --- Link colours: PLMTextLinkColor (the framework's link colour without one) and PLMUnderlineLinks

    static QStringList preferencesToObserve();
    void updateLinksColor();

    // --- Pasteboard and drops

    QStringList readablePasteboardTypes() const;
    QStringList acceptableDragTypes() const;
    QStringList writablePasteboardTypes() const;
    QString preferredPasteboardTypeFromArray_restrictedToTypesFromArray(
        const QStringList& offeredTypes, const std::optional<QStringList>& allowedTypes) const;
    bool readSelectionFromPasteboard(const QMimeData& data, bool plainTextOnly) override;
    using JXNotesTextView::readSelectionFromPasteboard;
    bool readSelectionFromPasteboard_type(const QMimeData& data, const QString& type);
    bool readBinderUUIDPasteboardTypeSelectionFromPasteboard_type(const QMimeData& data, const QString& type);
    void deletePastedTextFromDragSourceIfPossibleForType_pasteboard(const QString& type, const QMimeData& data);
    void writeSelectionToPasteboard(QMimeData& data) override;
    bool writeSelectionToPasteboard_type(QMimeData& data, const QString& type);
    // The granularity of the selection the last rich-text notes view wrote (any notes view of the
    // process); character granularity when none or after a rich-text read.
    static platform::SelectionGranularity lastWriteGranularity();
    static void setLastWriteGranularity(platform::SelectionGranularity granularity);

    bool isDragExternal() const { return m_dragExternal; }
    void setDragExternal(bool external) { m_dragExternal = external; }
    QObject* dragSource() const { return m_dragSource; }
    void setDragSource(QObject* source) { m_dragSource = source; }
    bool isReadingDragPasteboard() const { return m_readingDragPasteboard; }
    bool performDragOperation(QDropEvent* event, QObject* source);
    virtual bool optionKeyHeld() const;

    // --- Commands

    void completeDocumentTitle();
    QStringList completionsForPartialWordRange(
        platform::Range partialWordRange, qsizetype* indexOfSelectedItem) override;
    void orderFrontLinkPanel();
    bool canEditLinkFromContextualMenu(const QVariant& link) const override;
    bool canRemoveLinkFromContextualMenu(const QVariant& link) const override;
    void insertImageLinkedToFileFromMenu(QObject* sender);
    void addBackLinkIfNecessaryToImageDocumentWithUUID(const QString& uniqueID);
    std::optional<bool> imageEditorShowsCustomInfoForSymbolicImageFileWrapper_stringValue_customButtonTitle(
        const platform::FileWrapper& fileWrapper, QString* stringValue, QString* customButtonTitle) override;
    bool respondsToImageEditorCustomAction() const override { return true; }
    void performImageEditorCustomActionForSymbolicImageFileWrapper(
        const std::shared_ptr<platform::FileWrapper>& fileWrapper) override;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The notes' own commands, in the view's registry.
    void registerCommands();
    void setUpNotesTextView();
    bool readFormattedTextFromPasteboard(const QMimeData& data);

    PLMBinderController* m_binderController = nullptr;
    bool m_completeUsesTitles = false;
    bool m_dragExternal = false;
    bool m_readingDragPasteboard = false;
    QPointer<QObject> m_dragSource;
};
