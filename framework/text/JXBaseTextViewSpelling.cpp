// The contextual menu's spelling fixes, link commands and list renumbering.

#include "JXBaseTextView.h"

#include "framework/foundation/JXStringUtilities.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/SpellChecker.h"
#include "platform/text/TextStorage.h"
#include "platform/text/io/RtfWriter.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

using platform::Range;

namespace jxbasetextviewspelling {

// The function object is a static local, so it is built on first use and shared by all callers. It
// is returned by reference because setUnsafeLinkConfirmationForTesting assigns through it. While
// it is empty, openLinkAskingIfUnsafe shows its alert instead.
std::function<bool(const QUrl&)>& unsafeLinkConfirmation()
{
    static std::function<bool(const QUrl&)> confirmation;
    return confirmation;
}

// A menu item's (or action's) title.
QString senderTitle(const QObject* sender)
{
    if (const auto* action = qobject_cast<const QAction*>(sender))
        return action->text();
    // A sender that is not a QAction has to carry a "title" property. Without one,
    // QObject::property gives an invalid variant and the title comes out empty.
    if (sender)
        return sender->property("title").toString();
    return QString();
}

// A link attribute may hold a QUrl or a string; other types give an empty QUrl, so callers need
// only test isEmpty(). A QUrl is passed on as it is, while a string is parsed strictly and dropped
// when invalid.
QUrl urlFromLinkValue(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QUrl>())
        return value.toUrl();
    if (value.metaType() == QMetaType::fromType<QString>()) {
        const QUrl url(value.toString(), QUrl::StrictMode);
        return url.isValid() && !url.isEmpty() ? url : QUrl();
    }
    return QUrl();
}

QString selectedSubstring(const JXBaseTextView& view)
{
    const Range range = view.selectedRange();
    return view.string().mid(range.location, range.length);
}

// The spelling marks of the whole text again, at once.
void recheckSpelling(JXBaseTextView& view)
{
    platform::LayoutManager* manager = view.layoutManager();
    platform::TextStorage* storage = view.textStorage();
    if (!manager || !storage)
        return;
    // The old marks go before the setting is looked at, so none stay behind when continuous
    // checking is off. The whole text is done again because an ignored or learned word can also
    // occur outside the selection.
    manager->removeTemporaryAttribute(platform::SpellingStateAttributeName, Range(0, storage->length()));
    if (!view.isContinuousSpellCheckingEnabled())
        return;
    for (const Range& word : platform::SpellChecker::shared().misspelledWordRanges(
             storage->string(), Range(0, storage->length()), view.spellDocumentTag()))
        manager->addTemporaryAttribute(
            platform::SpellingStateAttributeName, platform::SpellingState::SpellingFlag, word);
}

} // namespace jxbasetextviewspelling

using namespace jxbasetextviewspelling;

// --- Spelling

void JXBaseTextView::changeSelectedSpellingFromContextualMenu(QObject* sender)
{
    const QList<Range> ranges = rangesForUserTextChange();
    if (selectedRange().length == 0 || ranges.isEmpty()) {
        platform::beep();
        return;
    }
    const QString replacement = senderTitle(sender);
    const Range range = ranges.first();
    platform::TextStorage* storage = textStorage();
    // The view is asked before the storage changes and told with didChangeText afterwards. A
    // refusal leaves the text and the selection as they were.
    if (!storage || !shouldChangeTextInRange(range, replacement))
        return;
    storage->replaceCharacters(range, replacement);
    didChangeText();
    // Selects the new word, whose length can differ from the old one: a 5-character word put in
    // place of 3 characters at 10 leaves 10 to 15 selected.
    setSelectedRange(Range(range.location, replacement.size()));
    if (allowsUndo() && !undoManager()->isUndoing())
        undoManager()->setActionName(platform::localized("Spelling Correction"));
}

void JXBaseTextView::ignoreSelectedSpellingFromContextualMenu(QObject*)
{
    const QString word = selectedSubstring(*this);
    if (word.isEmpty()) {
        platform::beep();
        return;
    }
    // Ignoring is tied to this view's document tag, the same tag recheckSpelling passes to the
    // checker. Learning and unlearning take no tag.
    platform::SpellChecker::shared().ignoreWord(word, spellDocumentTag());
    recheckSpelling(*this);
}

void JXBaseTextView::learnSelectedSpellingFromContextualMenu(QObject*)
{
    const QString word = selectedSubstring(*this);
    if (word.isEmpty()) {
        platform::beep();
        return;
    }
    platform::SpellChecker::shared().learnWord(word);
    recheckSpelling(*this);
}

void JXBaseTextView::unlearnSelectedSpellingFromContextualMenu(QObject*)
{
    const QString word = selectedSubstring(*this);
    if (word.isEmpty()) {
        platform::beep();
        return;
    }
    platform::SpellChecker::shared().unlearnWord(word);
    recheckSpelling(*this);
}

// --- Links

bool JXBaseTextView::isSafeLinkToOpen(const QUrl& url)
{
    // A false result does not stop a link by itself, since openLinkAskingIfUnsafe then asks the
    // user. That method has already turned away empty and invalid URLs before it calls this one.
    if (!url.isValid() || url.isEmpty())
        return false;
    if (JXURLAdditions::isCustomTextLink(QVariant(url)))
        return true;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")
        || scheme == QLatin1String("ftp"))
        return true;
    if (url.isLocalFile()) {
        const QFileInfo file(url.toLocalFile());
        return file.exists() && (file.isDir() || !file.isExecutable());
    }
    return false;
}

// The result is false for an empty or invalid URL and for a declined question; otherwise it is
// whatever Workspace::openURL returns. The parent has no influence on the outcome.
bool JXBaseTextView::openLinkAskingIfUnsafe(const QUrl& url, QWidget* parent)
{
    if (!url.isValid() || url.isEmpty())
        return false;
    if (!isSafeLinkToOpen(url)) {
        bool agreed = false;
        if (unsafeLinkConfirmation()) {
            agreed = unsafeLinkConfirmation()(url);
        } else {
            platform::Alert alert;
            alert.messageText = platform::localized("Open this link?");
            alert.informativeText
                = platform::localized("The link \"%1\" may start a program or open something on this computer.")
                      .arg(url.toDisplayString());
            // The order of the buttons matters: Cancel is the first and Open the second, and only
            // the second button's return code counts as consent. Another button added before Open
            // would shift the codes.
            alert.addButtonWithTitle(platform::localized("Cancel"));
            alert.addButtonWithTitle(platform::localized("Open"));
            agreed = alert.runModal() == platform::AlertSecondButtonReturn;
        }
        if (!agreed)
            return false;
    }
    Q_UNUSED(parent);
    return platform::Workspace::openURL(url);
}

void JXBaseTextView::setUnsafeLinkConfirmationForTesting(std::function<bool(const QUrl&)> confirmation)
{
    // Setting an empty function brings the alert back.
    unsafeLinkConfirmation() = std::move(confirmation);
}

void JXBaseTextView::openSelectedLinkFromContextualMenu(QObject*)
{
    const platform::TextStorage* storage = textStorage();
    const Range range = selectedRange();
    // Only the first selected character is asked for its link, so a selection that starts in front
    // of the linked text beeps. The bounds are tested first because the end of the text has no
    // character to ask.
    const QVariant link = storage && range.length > 0 && range.location < storage->length()
        ? storage->attribute(platform::LinkAttributeName, range.location)
        : QVariant();
    if (!link.isValid()) {
        platform::beep();
        return;
    }
    const QUrl url = urlFromLinkValue(link);
    // A link value that yields no URL ends here silently; the beep above is for text without a
    // link attribute.
    if (!url.isEmpty())
        openLinkAskingIfUnsafe(url, this);
}

void JXBaseTextView::openSelectedTextAsLinkFromContextualMenu(QObject*)
{
    // Trimming comes before the strict parse, where a space or line break picked up at the edge of
    // the selection could make the URL invalid.
    const QString text = selectedSubstring(*this).trimmed();
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid() || url.isEmpty()) {
        platform::beep();
        return;
    }
    openLinkAskingIfUnsafe(url, this);
}

void JXBaseTextView::makeSelectedTextLinkFromContextualMenu(QObject*)
{
    const QString text = selectedSubstring(*this);
    const QUrl url(JXStringUtilities::percentEscapedURLString(text), QUrl::StrictMode);
    const QList<Range> ranges = rangesForUserCharacterAttributeChange();
    platform::TextStorage* storage = textStorage();
    if (text.isEmpty() || !url.isValid() || url.isEmpty() || ranges.isEmpty() || !storage) {
        platform::beep();
        return;
    }
    const Range range = ranges.first();
    // Passing no replacement string announces a change of attributes alone. The visible characters
    // stay, and the percent-escaped form goes only into the link value.
    if (!shouldChangeTextInRange(range, std::nullopt))
        return;
    storage->addAttribute(platform::LinkAttributeName, url, range);
    didChangeText();
    if (allowsUndo() && !undoManager()->isUndoing())
        undoManager()->setActionName(platform::localized("Make Link"));
}

void JXBaseTextView::copyLinkFromContextualMenu(QObject*)
{
    const platform::TextStorage* storage = textStorage();
    const Range range = selectedRange();
    if (!storage || range.location >= storage->length()) {
        platform::beep();
        return;
    }
    const QVariant link = storage->attribute(platform::LinkAttributeName, range.location);
    // With a bare insertion point this is empty, and only the URL of the link at that character is
    // copied. The intersection cuts a selection that reaches past the end of the text.
    const platform::AttributedString rich
        = storage->attributedSubstring(platform::intersectionRange(range, Range(0, storage->length())));
    const QString plain = rich.string();
    const QUrl url = link.isValid() ? urlFromLinkValue(link) : QUrl();
    if (!link.isValid() && rich.isEmpty() && plain.isEmpty()) {
        platform::beep();
        return;
    }
    auto data = std::make_unique<QMimeData>();
    if (!url.isEmpty())
        data->setUrls({url});
    if (!rich.isEmpty()) {
        const QByteArray rtf = platform::RtfWriter::write(rich);
        data->setData(QStringLiteral("text/rtf"), rtf);
        data->setData(QStringLiteral("application/rtf"), rtf);
    }
    // Last, so that the plain text is the string and not the URL's text.
    if (!plain.isEmpty())
        data->setText(plain);
    else if (!url.isEmpty())
        data->setText(url.toString());
    // The clipboard takes ownership of the data, so the unique_ptr has to let go of it here.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

// --- Lists

void JXBaseTextView::renumberSelectedList(QObject*)
{
    const platform::TextStorage* storage = textStorage();
    const qsizetype location = selectedRange().location;
    // At the end of the text there is no character whose paragraph style could be read, so the
    // command does nothing, without a beep.
    if (!storage || location >= storage->length())
        return;
    const QVariant value = storage->attribute(platform::ParagraphStyleAttributeName, location);
    if (!value.canConvert<platform::ParagraphStyle>() || value.value<platform::ParagraphStyle>().textLists().isEmpty())
        return;
    renumberTextListAtIndex(location);
}
