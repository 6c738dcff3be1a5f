#pragma once

#include "platform/PlatformExport.h"
#include "platform/text/AttributedString.h"

#include <QFlags>
#include <array>

namespace platform {

// What an edit changed, as reported to edited().
enum class EditAction : unsigned {
    EditedAttributes = 1,
    EditedCharacters = 2,
};
Q_DECLARE_FLAGS(EditActions, EditAction)
Q_DECLARE_OPERATORS_FOR_FLAGS(EditActions)

// An attributed string that can be changed in place.
//
// Characters that replace others take the attributes of the first replaced character; inserted
// characters (nothing replaced) take those of the character before them, or of the character after
// them at index 0, or none in an empty string. Characters from an attributed string keep their own.
//
// The changing operations are virtual so that a text storage can take them over; every change ends in
// edited(), which by default does nothing.
class PLM_PLATFORM_EXPORT MutableAttributedString : public AttributedString {
public:
    MutableAttributedString();
    explicit MutableAttributedString(const QString& string, const Attributes& attributes = {});
    MutableAttributedString(const AttributedString& other); // NOLINT: a mutable copy of any text
    MutableAttributedString(const MutableAttributedString& other);
    MutableAttributedString& operator=(const MutableAttributedString& other);
    MutableAttributedString& operator=(const AttributedString& other);
    virtual ~MutableAttributedString();

    // The primitive edits.
    virtual void replaceCharacters(Range range, const QString& string);
    virtual void replaceCharacters(Range range, const AttributedString& attributedString);
    virtual void setAttributes(const Attributes& attributes, Range range);
    // Changes of some attributes over a range; the others stay as they are in every run.
    virtual void addAttribute(const QString& name, const QVariant& value, Range range);
    virtual void addAttributes(const Attributes& attributes, Range range);
    virtual void removeAttribute(const QString& name, Range range);

    // Built on the primitives.
    void insert(const AttributedString& attributedString, qsizetype index);
    void append(const AttributedString& attributedString);
    void deleteCharacters(Range range);
    void setAttributedString(const AttributedString& attributedString);
    // The same for a plain text rebuilt whole (around many edits at once): it shares the given text's
    // characters and runs as they are, where setAttributedString copies every run into its own, which for a
    // long book reaches tens of thousands of dictionaries far out of the caches. Unlike there, a reference to
    // this text's string() from before does not stay valid. A subclass takes the text as setAttributedString does.
    void adoptAttributedString(const AttributedString& attributedString);

    // Batches edits: a text storage processes them once when the outermost batch ends. Nesting counts.
    virtual void beginEditing();
    virtual void endEditing();
    int editingDepth() const { return m_editingDepth; }

protected:
    // Reports each change: what changed, the changed range in the new text, and the change in length.
    virtual void edited(EditActions actions, Range newRange, qsizetype changeInLength);

private:
    using RunTransform = std::function<Attributes(const Attributes&)>;

    qsizetype splitRunAt(qsizetype position);
    void coalesceRuns(qsizetype firstRun, qsizetype lastRun);
    void replaceRuns(Range range, const QString& string, std::vector<AttributeRun> newRuns);
    // The runs replaced as above; write puts the characters in.
    void replaceRuns(Range range, qsizetype insertedLength, std::vector<AttributeRun> newRuns,
        const std::function<void(Data&)>& write);
    void transformRuns(Range range, const RunTransform& transform);
    // An equal dictionary already in use by a recent run, so equal runs share one dictionary.
    Attributes shared(const Attributes& attributes);

    int m_editingDepth = 0;
    std::array<Attributes, 8> m_recentAttributes;
    size_t m_nextRecent = 0;
};

} // namespace platform
