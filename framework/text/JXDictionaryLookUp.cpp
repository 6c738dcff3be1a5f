/*
 * Builds an HTML page of definitions and synonyms for a word and shows it in a popover or in a
 * reusable panel. Both ways go through definitionHTMLForString_language with the spell checker's
 * current language, so they show the same content for the same word. The popover is made anew for
 * each request and disposed of by a shared delegate, while the panel is built on first use and
 * then refilled from its search field.
 */
#include "JXDictionaryLookUp.h"

#include "platform/appkit/Popover.h"
#include "platform/foundation/Localized.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/SpellChecker.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextView.h"
#include "platform/text/Thesaurus.h"
#include "platform/text/WordNet.h"

#include <QLineEdit>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace jxdictionarylookup {

// A value outside the four cases gives an empty string, so the heading would be blank.
QString partOfSpeechName(platform::WordNet::PartOfSpeech partOfSpeech)
{
    switch (partOfSpeech) {
    case platform::WordNet::Noun:
        return platform::localized("noun");
    case platform::WordNet::Verb:
        return platform::localized("verb");
    case platform::WordNet::Adjective:
        return platform::localized("adjective");
    case platform::WordNet::Adverb:
        return platform::localized("adverb");
    }
    return {};
}

// Expects plain text and escapes it; markup passed in would show up as literal characters.
QString paragraph(const QString& text)
{
    return QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

// A definition popover is made for one showing and goes when it closes.
class ClosingPopoverDelegate : public platform::PopoverDelegate {
public:
    // The popover is still running its own closing code when it calls this, so deletion is put off
    // until control is back in the event loop.
    void popoverDidClose(platform::Popover& popover) override { popover.deleteLater(); }
};

} // namespace jxdictionarylookup

using namespace jxdictionarylookup;

QString JXDictionaryLookUp::currentLanguage()
{
    return platform::SpellChecker::shared().language();
}

QString JXDictionaryLookUp::definitionHTMLForString_language(const QString& word, const QString& language)
{
    const QString trimmed = word.trimmed();
    // An empty language counts as English, matching the en_US thesaurus chosen below; the prefix
    // test also takes in regional forms such as en_GB.
    const bool english = language.isEmpty() || language.startsWith(QLatin1String("en"));
    platform::WordNet& wordNet = platform::WordNet::shared();
    const std::shared_ptr<platform::Thesaurus> thesaurus
        = platform::Thesaurus::forLanguage(language.isEmpty() ? QStringLiteral("en_US") : language);
    // Gives up only when neither source can answer: English without WordNet still goes on if a
    // thesaurus was found, and another language needs its thesaurus.
    if ((!english || !wordNet.isAvailable()) && !thesaurus)
        return paragraph(platform::localized("No dictionary or thesaurus is installed for this language (%1).")
                             .arg(language.isEmpty() ? platform::localized("none") : language));

    QString html = QStringLiteral("<h3>") + trimmed.toHtmlEscaped() + QStringLiteral("</h3>");
    bool found = false;
    if (english && wordNet.isAvailable()) {
        // No list is open while this is -1. Each change of part of speech closes the open list and
        // starts a new one, so noun, noun, verb gives two headings with two and one entries.
        // Senses are not sorted here: noun, verb, noun would give three headings.
        int shownPart = -1;
        for (const platform::WordNet::Sense& sense : wordNet.senses(trimmed)) {
            if (sense.partOfSpeech != shownPart) {
                if (shownPart >= 0)
                    html += QStringLiteral("</ol>");
                html
                    += QStringLiteral("<p><i>") + partOfSpeechName(sense.partOfSpeech) + QStringLiteral("</i></p><ol>");
                shownPart = sense.partOfSpeech;
            }
            html += QStringLiteral("<li>") + sense.gloss.toHtmlEscaped() + QStringLiteral("</li>");
            found = true;
        }
        // The loop closes a list only when the next one starts, so the last is closed here.
        if (shownPart >= 0)
            html += QStringLiteral("</ol>");
    }
    if (thesaurus) {
        const QList<platform::Thesaurus::Meaning> meanings = thesaurus->meanings(trimmed);
        if (!meanings.isEmpty()) {
            html += QStringLiteral("<h4>") + platform::localized("Thesaurus").toHtmlEscaped() + QStringLiteral("</h4>");
            for (const platform::Thesaurus::Meaning& meaning : meanings) {
                html += QStringLiteral("<p><i>") + meaning.definition.toHtmlEscaped() + QStringLiteral("</i>: ")
                    + meaning.synonyms.join(QStringLiteral(", ")).toHtmlEscaped() + QStringLiteral("</p>");
            }
            found = true;
        }
    }
    // One flag covers both sources, so this appears only when neither had an entry.
    if (!found)
        html += paragraph(platform::localized("No entries found for “%1”.").arg(trimmed));
    return html;
}

platform::Popover* JXDictionaryLookUp::showDefinitionPopoverForTextView_range(
    platform::TextView& textView, platform::Range range, const QString& word)
{
    auto* browser = new QTextBrowser;
    // The text comes from the word alone; the range serves just to place the popover.
    browser->setHtml(definitionHTMLForString_language(word, currentLanguage()));
    browser->setMinimumSize(320, 220);
    browser->setObjectName(QStringLiteral("DefinitionPopoverBrowser"));
    auto* popover = new platform::Popover(&textView);
    popover->setBehavior(platform::Popover::Behavior::Transient);
    popover->setContentView(browser);
    // The delegate holds no state, so one static object can serve all popovers and outlives each
    // of them.
    static ClosingPopoverDelegate closing;
    popover->setDelegate(&closing);
    QRectF anchor;
    platform::LayoutManager* layout = textView.layoutManager();
    if (layout && textView.textContainer()) {
        // Characters are turned into glyphs, glyphs into a rectangle in the text container, and
        // that into view coordinates.
        const platform::Range glyphs = layout->glyphRangeForCharacterRange(range);
        anchor
            = textView.viewRectFromContainerRect(layout->boundingRectForGlyphRange(glyphs, *textView.textContainer()));
    }
    // Without a layout manager or container, or with an empty rectangle at zero width and height,
    // the popover is attached to the view's top left corner. A rectangle with only its width at
    // zero is not null and keeps its place.
    if (anchor.isNull())
        anchor = QRectF(0, 0, 1, 1);
    popover->showRelativeToRect_ofView_preferredEdge(anchor, &textView, platform::RectEdge::MaxY);
    // The pointer is valid only until the popover has closed and deleted itself, so a caller that
    // keeps it needs a guarded pointer.
    return popover;
}

JXDictionaryPanelController& JXDictionaryPanelController::sharedInstance()
{
    static JXDictionaryPanelController controller;
    return controller;
}

void JXDictionaryPanelController::showWithString(const QString& word)
{
    if (!m_window) {
        m_window = new QWidget(nullptr, Qt::Tool);
        // Closing only hides the panel, so the next call finds the same window and widgets.
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        m_window->setWindowTitle(platform::localized("Look Up in Dictionary and Thesaurus"));
        m_window->setObjectName(QStringLiteral("DictionaryPanel"));
        auto* layout = new QVBoxLayout(m_window);
        m_field = new QLineEdit(m_window);
        m_field->setPlaceholderText(platform::localized("Word"));
        m_browser = new QTextBrowser(m_window);
        layout->addWidget(m_field);
        layout->addWidget(m_browser);
        // The window is the connection's context, so the connection ends with it.
        QObject::connect(m_field, &QLineEdit::returnPressed, m_window, [this] { lookUp(); });
        m_window->resize(420, 480);
    }
    // The field must be filled first because lookUp reads the word from it; setting the text does
    // not emit returnPressed, hence the direct call.
    m_field->setText(word);
    lookUp();
    m_window->show();
    m_window->raise();
}

void JXDictionaryPanelController::lookUp()
{
    m_browser->setHtml(
        JXDictionaryLookUp::definitionHTMLForString_language(m_field->text(), JXDictionaryLookUp::currentLanguage()));
}

QString JXDictionaryPanelController::shownHTML() const
{
    // Empty before the panel is first shown. Afterwards this is Qt's own rendering of the page as
    // HTML, not the exact string that was set.
    return m_browser ? m_browser->toHtml() : QString();
}
