/*
 * Wires a styles manager and a text view together through two delegates, so that tests can style
 * real text without files or a project. The view asks its delegate for the manager, and the
 * manager asks its own delegate for default attributes, which are the same plain formatting that
 * the sample text uses. Tests set a text, select a range, apply a style and read the IDs and fonts
 * back from the storage, or turn a whole text into lines with dump().
 */
#pragma once

// A styles manager filled in memory with five styles and a base text view that takes part in them, for the
// tests of applying, resetting and deleting styles.

#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextList.h"
#include "platform/text/TextStorage.h"
#include "tests/framework/styles/StyleTestSupport.h"

#include <QColor>
#include <QCoreApplication>
#include <memory>

namespace styletests {

using platform::Attributes;
using platform::ParagraphStyle;
using platform::Range;

inline Attributes plain(bool bold = false, bool italic = false)
{
    return {{Font, font("DejaVu Sans", 12, bold, italic)},
        {Paragraph, QVariant::fromValue(aligned(platform::TextAlignment::Left))}};
}

// The runs of a text as lines "text|font|alignment|paragraph ID|character ID|colour|lists".
inline QString dump(const platform::AttributedString& text)
{
    // A run never breaks its line, because newlines in the text become slashes. Missing IDs give
    // empty fields, but a missing colour reads "#000000", just like black.
    QStringList lines;
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        const Range range = text.runRange(run);
        const Attributes& attributes = text.runAttributes(run);
        const ParagraphStyle style = attributes.value<ParagraphStyle>(Paragraph);
        QStringList lists;
        for (const auto& list : style.textLists())
            lists.append(list->markerFormat());
        lines.append(QStringList {text.string().mid(range.location, range.length).replace(u'\n', u'/'),
            describeFontIn(attributes), QString::number(int(style.alignment())),
            attributes.value(JXParagraphStyleIDAttributeName).toString(),
            attributes.value(JXCharacterStyleIDAttributeName).toString(),
            attributes.value(Color).value<QColor>().name(), lists.join(u',')}
                         .join(u'|'));
    }
    return lines.join(u'\n');
}

class ViewDelegate : public JXBaseTextViewDelegate {
public:
    // Not owned, and null until the fixture sets it.
    JXStylesManager* styles = nullptr;
    JXStylesManager* stylesManagerForTextView(JXBaseTextView&) override { return styles; }
};

class DefaultsDelegate : public JXStylesManagerDelegate {
public:
    std::optional<Attributes> defaultAttributesForStylesManager_textView(JXStylesManager&, JXBaseTextView*) override
    {
        // Gives the same defaults for any view, so a reset leads back to the formatting of the
        // sample text.
        return plain();
    }
};

// A manager filled in memory with five styles, and a shown base text view that takes part in them.
struct EngineFixture {
    // The order of the members matters: they are destroyed from the bottom up, so the view goes
    // before its delegate and the manager, and the manager before its defaults.
    DefaultsDelegate defaults;
    JXStylesManager manager;
    ViewDelegate viewDelegate;
    std::unique_ptr<JXBaseTextView> view = std::make_unique<JXBaseTextView>();
    JXStyleRef body = style("Body", JXStyleType::ParagraphAndCharacter, true, true,
        Attributes {{Font, font("DejaVu Serif", 12)},
            {Paragraph, QVariant::fromValue(aligned(platform::TextAlignment::Justified))}});
    JXStyleRef heading = style("Heading", JXStyleType::ParagraphAndCharacter, true, true,
        Attributes {{Font, font("DejaVu Sans", 18, true)},
            {Paragraph, QVariant::fromValue(aligned(platform::TextAlignment::Center))}});
    JXStyleRef quote = style("Quote", JXStyleType::Paragraph, true, false,
        Attributes {{Font, font("Liberation Serif", 14)},
            {Paragraph, QVariant::fromValue(aligned(platform::TextAlignment::Right))}});
    // Carries no paragraph attribute, while "Numbered" below carries no font, so tests can see
    // that a style leaves alone what it does not define.
    JXStyleRef emphasis = style("Emph", JXStyleType::Character, false, false,
        Attributes {{Font, font("DejaVu Serif", 12, false, true)}, {Color, QColor(Qt::red)}});
    JXStyleRef numbered = style("Numbered", JXStyleType::Paragraph, false, false,
        Attributes {{Paragraph, QVariant::fromValue(aligned(platform::TextAlignment::Left))}});

    EngineFixture()
    {
        numbered->setTextLists({std::make_shared<platform::TextList>(QStringLiteral("{decimal}."))});
        // Comes before the styles are set, so that the manager holds these five and none read from
        // disk.
        manager.setReadsStylesFromDisk(false);
        manager.setStyles({body, heading, quote, emphasis, numbered});
        manager.setDelegate(&defaults);
        viewDelegate.styles = &manager;
        view->resize(400, 300);
        // Without background layout, results do not depend on when a layout pass happens to run.
        view->layoutManager()->setBackgroundLayoutEnabled(false);
        view->setDelegate(&viewDelegate);
    }
    // Cuts the view off from its delegate before any member is destroyed.
    ~EngineFixture() { view->setDelegate(nullptr); }
    platform::TextStorage& storage() { return *view->textStorage(); }
    void setText(const platform::AttributedString& text)
    {
        view->setAttributedString(text);
        // Setting the text must not count as a step to undo, so a test's first undo takes back its
        // own change.
        view->undoManager()->removeAllActions();
    }
    void select(qsizetype location, qsizetype length) { view->setSelectedRange(Range(location, length)); }
    qsizetype apply(const JXStyleArgument& argument)
    {
        // Uses the plain attributes as defaults and ignores no attribute names.
        return manager.applyStyle_inTextView_defaultAttributes_ignoredAttributeNames(argument, view.get(), plain(), {});
    }
    QString idAt(const QString& name, qsizetype index) { return storage().attribute(name, index).toString(); }
    QString fontAt(qsizetype index) { return describeFontIn(storage().attributesAtIndex(index)); }
    // The user's next event: the undo manager closes the event's group.
    void endEvent() { QCoreApplication::processEvents(); }
};

// "Alpha beta gamma" / "Delta epsilon" / "Zeta" with "beta" carrying the emphasis style.
inline platform::AttributedString threeParagraphs(EngineFixture& f)
{
    // Offsets that tests rely on: "beta" covers 6 to 9, the second paragraph starts at 17 and
    // "Zeta" at 31. The last paragraph has no newline, so the length is 35.
    platform::MutableAttributedString text;
    textbuilders::append(text, "Alpha ", plain());
    // The manager itself works out these attributes, so "beta" looks just as if the style had been
    // applied. Changes made to the emphasis style before this call show up in the text.
    Attributes emphasised
        = f.manager
              .attributesByApplyingStyle_toAttributes_ignoredAttributeNames_characterFormattingOption_directFormattingOptions(
                  *f.emphasis, plain(), {}, 0, {});
    textbuilders::append(text, "beta", emphasised);
    textbuilders::append(text, " gamma\nDelta epsilon\nZeta", plain());
    return text;
}

} // namespace styletests
