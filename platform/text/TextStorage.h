#pragma once

#include "platform/PlatformExport.h"
#include "platform/text/MutableAttributedString.h"

#include <memory>
#include <vector>

namespace platform {

class LayoutManager;
class TextStorage;

// Posted by every text storage around the attribute fixing of processEditing (object: the storage). While
// they are delivered, editedMask(), editedRange() and changeInLength() describe the edit.
inline const QString TextStorageWillProcessEditingNotification
    = QStringLiteral("NSTextStorageWillProcessEditingNotification");
inline const QString TextStorageDidProcessEditingNotification
    = QStringLiteral("NSTextStorageDidProcessEditingNotification");

// The delegate of a text storage. Both hooks run inside processEditing; the storage's edit state describes
// the edit. In willProcessEditing the delegate may still change characters and attributes; in
// didProcessEditing only attributes. Either change joins the edit being processed.
class PLM_PLATFORM_EXPORT TextStorageDelegate {
public:
    virtual ~TextStorageDelegate() = default;
    virtual void textStorageWillProcessEditing(
        TextStorage& textStorage, EditActions editedMask, Range editedRange, qsizetype changeInLength)
    {
    }
    virtual void textStorageDidProcessEditing(
        TextStorage& textStorage, EditActions editedMask, Range editedRange, qsizetype changeInLength)
    {
    }
};

// The text that text views show and edit: an attributed string that collects its changes, processes them
// once per batch (the delegate's hooks, attribute fixing, the notifications) and then tells its layout
// managers.
//
// Every change reaches edited(), which adds it to the pending edit: the union of what changed (mask), the
// changed range in the current text and the total change in length. Outside beginEditing()/endEditing()
// each change is processed at once; inside, the outermost endEditing() processes them together.
//
// Subclasses (a document's storage that counts words, a storage that joins several documents) override the
// primitive edits inherited from MutableAttributedString (replaceCharacters with a string or an attributed
// string, setAttributes, addAttribute, addAttributes, removeAttribute) and call these to change the text;
// insert, append, deleteCharacters and setAttributedString all go through them. The characters and runs
// the reading operations see are always this object's own, so a subclass that forwards edits elsewhere
// still keeps its text here. A subclass that changes its text by other means reports it with edited().
//
// A storage is an object with identity: it cannot be copied.
class PLM_PLATFORM_EXPORT TextStorage : public MutableAttributedString {
public:
    TextStorage();
    explicit TextStorage(const QString& string, const Attributes& attributes = {});
    explicit TextStorage(const AttributedString& attributedString);
    ~TextStorage() override;
    TextStorage(const TextStorage&) = delete;
    TextStorage& operator=(const TextStorage&) = delete;

    void beginEditing() override;
    void endEditing() override;

    // Adds a change to the pending edit: what changed, the range it now covers and the change in length.
    // Processes the edit at once unless a batch is open or the edit is being processed.
    void edited(EditActions actions, Range newRange, qsizetype changeInLength) override;

    // The pending edit; editedRange() is {NotFound, 0} and editedMask() empty when nothing is pending.
    EditActions editedMask() const { return m_editedMask; }
    Range editedRange() const { return m_editedRange; }
    qsizetype changeInLength() const { return m_changeInLength; }

    // Runs the delegate's willProcessEditing, the will notification, fixAttributesInRange over the edited
    // range, the delegate's didProcessEditing and the did notification, then clears the pending edit and
    // tells each layout manager (processEditingForTextStorage) with the edit and the range of whole
    // paragraphs it touched. Overrides call the base.
    virtual void processEditing();
    bool isProcessingEditing() const { return m_processing; }

    // Makes the attributes consistent after an edit: each paragraph has the paragraph style of its first
    // character, and only attachment characters carry an attachment. Subclasses add their own fix-ups and
    // call the base. The changes join the edit being processed.
    virtual void fixAttributesInRange(Range range);
    void fixParagraphStyleAttributeInRange(Range range);
    void fixAttachmentAttributeInRange(Range range);
    // Font fallback happens when text is shaped, so fonts need no fixing in the text; a hook for subclasses.
    virtual void fixFontAttributeInRange(Range range);

    // The delegate is not owned; clear it before it goes away.
    TextStorageDelegate* delegate() const { return m_delegate; }
    void setDelegate(TextStorageDelegate* delegate) { m_delegate = delegate; }

    // The layout managers that lay this text out, in the order they were added. The storage shares their
    // ownership; adding sets the manager's text storage (removing it from its previous storage first), and
    // removing clears it. A text is "shown" while it has a layout manager.
    void addLayoutManager(std::shared_ptr<LayoutManager> layoutManager);
    void removeLayoutManager(LayoutManager* layoutManager);
    const std::vector<std::shared_ptr<LayoutManager>>& layoutManagers() const { return m_layoutManagers; }

private:
    EditActions m_editedMask;
    Range m_editedRange = Range::notFound();
    qsizetype m_changeInLength = 0;
    bool m_processing = false;
    TextStorageDelegate* m_delegate = nullptr;
    std::vector<std::shared_ptr<LayoutManager>> m_layoutManagers;
};

} // namespace platform
