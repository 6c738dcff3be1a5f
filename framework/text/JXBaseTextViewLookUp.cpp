// Looking up, speaking and sharing the text of the base text view.

#include "JXBaseTextView.h"

#include "framework/foundation/JXCommandIds.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/desktop/JXWebSearchHelper.h"
#include "framework/text/JXDictionaryLookUp.h"
#include "framework/text/JXSelectedTextLookUps.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/SharingService.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/text/TextBoundaries.h"

#include <QLocale>

using platform::Range;

namespace jxbasetextviewlookup {

// The languages the encyclopaedia has a site of its own for.
const QStringList EncyclopaediaLanguages {QStringLiteral("ar"), QStringLiteral("bg"), QStringLiteral("ca"),
    QStringLiteral("cs"), QStringLiteral("da"), QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("es"),
    QStringLiteral("eo"), QStringLiteral("eu"), QStringLiteral("fa"), QStringLiteral("fr"), QStringLiteral("gl"),
    QStringLiteral("ko"), QStringLiteral("hi"), QStringLiteral("hr"), QStringLiteral("id"), QStringLiteral("it"),
    QStringLiteral("he"), QStringLiteral("lt"), QStringLiteral("hu"), QStringLiteral("ms"), QStringLiteral("nl"),
    QStringLiteral("ja"), QStringLiteral("nb"), QStringLiteral("pl"), QStringLiteral("pt"), QStringLiteral("kk"),
    QStringLiteral("ro"), QStringLiteral("ru"), QStringLiteral("sk"), QStringLiteral("sl"), QStringLiteral("sr"),
    QStringLiteral("fi"), QStringLiteral("sv"), QStringLiteral("tr"), QStringLiteral("uk"), QStringLiteral("vi"),
    QStringLiteral("vo"), QStringLiteral("war"), QStringLiteral("zh")};

// Kept as bytes because the address is assembled from bytes that are already percent-encoded.
const QByteArray EncyclopaediaDomain = QByteArrayLiteral("wikipedia.org");

// An empty range counts as blank. The range must lie inside the text, since the characters are
// read by index without a check here.
bool holdsOnlyBlanks(const QString& text, Range range)
{
    for (qsizetype i = range.location; i < range.max(); ++i) {
        if (!platform::isWhitespaceOrNewline(text.at(i).unicode()))
            return false;
    }
    return true;
}

// The title is translated here, so callers pass the untranslated text. The item is returned so
// that a caller can go on to set its tag.
platform::MenuItem* addTargetedItem(
    platform::Menu& menu, const QString& title, const platform::CommandId& action, JXBaseTextView* target)
{
    platform::MenuItem* item = menu.addItem(platform::localized(title), action);
    item->setTarget(target);
    return item;
}

} // namespace jxbasetextviewlookup

using namespace jxbasetextviewlookup;

// Returns the selected text, or with a bare caret the word at the caret or else the one before it.
// The result is empty when there is no such word.
QString JXBaseTextView::lookUpString() const
{
    const QString text = string();
    if (text.isEmpty())
        return {};
    // Clamping keeps a selection that reaches past the end of the text from being used as it
    // stands.
    const Range selection = platform::clampRange(selectedRange(), text.size());
    // A selection is taken as it is, even if it holds only blanks; the blank test applies just to
    // words found from a caret.
    if (selection.length > 0)
        return JXStringAdditions::drawingString(text.mid(selection.location, selection.length));
    Range word(selection.location, 0);
    // A caret at the very end has no character to its right, so the word stays empty and the
    // search backward takes over.
    if (selection.location < text.size())
        word = platform::doubleClickRange(text, selection.location);
    // In "red fox" a caret at 3 stands on the space, so the search goes back to 0 and gives "red".
    // A caret at 7 is at the end and goes back to 4, which gives "fox".
    if (word.length == 0 || holdsOnlyBlanks(text, word)) {
        const qsizetype previous = platform::nextWordFromIndex(text, selection.location, false);
        // An index outside the text must not reach doubleClickRange, so the search ends here with
        // an empty string.
        if (previous < 0 || previous >= text.size())
            return {};
        word = platform::doubleClickRange(text, previous);
        if (word.length == 0 || holdsOnlyBlanks(text, word))
            return {};
    }
    return JXStringAdditions::drawingString(text.mid(word.location, word.length));
}

void JXBaseTextView::addLookUpItemsToMenu(platform::Menu& menu)
{
    addTargetedItem(
        menu, QStringLiteral("Look Up in Dictionary and Thesaurus"), jxcommand::lookUpSelectedRangeInDictionary, this);
    menu.addSeparatorItem();
    addTargetedItem(menu, QStringLiteral("Search with Spotlight"), jxcommand::lookUpSelectedRangeInSpotlight, this);
    addTargetedItem(menu, JXWebSearchHelper::sharedInstance().menuName(), jxcommand::lookUpSelectedRangeInGoogle, this);
    addTargetedItem(menu, QStringLiteral("Search in Wikipedia"), jxcommand::lookUpSelectedRangeInWikipedia, this);
}

void JXBaseTextView::addSpeechSubmenuToMenu(platform::Menu& menu)
{
    auto* speech = new platform::Menu(platform::localized("Speech"));
    addTargetedItem(*speech, QStringLiteral("Start Speaking"), platform::command::startSpeaking, this);
    addTargetedItem(*speech, QStringLiteral("Stop Speaking"), platform::command::stopSpeaking, this);
    menu.addSubmenuItem(speech)->setTitle(platform::localized("Speech"));
}

void JXBaseTextView::addSharingServicesToMenu_superMenu(platform::Menu& menu, platform::Menu* systemMenu)
{
    Q_UNUSED(systemMenu);
    // Without text to share or a way to compose mail, neither the separator nor the submenu is
    // added.
    if (stringForSharingServices().isEmpty() || !platform::SharingService::canComposeEmail())
        return;
    menu.addSeparatorItem();
    auto* share = new platform::Menu(platform::localized("Share"));
    // Tag 0 lies outside the range 1 to 3 that shareSelectedText answers with a beep.
    addTargetedItem(*share, QStringLiteral("Email"), jxcommand::shareSelectedText, this)->setTag(0);
    menu.addSubmenuItem(share)->setTitle(platform::localized("Share"));
}

// Joins the selected ranges with line breaks and leaves out blank ones: "one", a lone space and
// "two" give "one", a line break and "two".
QString JXBaseTextView::stringForSharingServices() const
{
    const QString text = string();
    QStringList parts;
    bool anySelected = false;
    for (const Range& selected : selectedRanges()) {
        const Range range = platform::clampRange(selected, text.size());
        if (range.length == 0)
            continue;
        // Set before the blank test, so a selection of nothing but blanks gives an empty string
        // and not the whole text. The whole text is used only when no range has a length.
        anySelected = true;
        if (!holdsOnlyBlanks(text, range))
            parts.append(text.mid(range.location, range.length));
    }
    return anySelected ? parts.join(QLatin1Char('\n')) : text;
}

QUrl JXBaseTextView::encyclopaediaSearchURLForString_languages(const QString& text, const QStringList& languages)
{
    // Only the first preferred language counts, cut at the first "_" or "-": "pt_BR" gives "pt"
    // and "zh-Hans" gives "zh". An empty list gives an empty code, which falls back to "en" just
    // as an unlisted code such as "nn" does.
    QString language = languages.value(0).section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower();
    if (!EncyclopaediaLanguages.contains(language))
        language = QStringLiteral("en");
    // The whole text is one query value: "&", "#", "+" and "%" are escaped too.
    const QByteArray address = "https://" + language.toLatin1() + '.' + EncyclopaediaDomain
        + "/wiki/Special:Search?search=" + QUrl::toPercentEncoding(text);
    // The bytes are read as already encoded, so "R&D" arrives as "R%26D" and its ampersand does
    // not start a second query item.
    return QUrl::fromEncoded(address, QUrl::StrictMode);
}

void JXBaseTextView::lookUpSelectedRangeInGoogle()
{
    // The string may be empty when no word is found; it is passed on without a check, as in the
    // encyclopaedia and dictionary commands.
    JXSelectedTextLookUps::lookUpInWebSearch(lookUpString());
}

void JXBaseTextView::lookUpSelectedRangeInWikipedia()
{
    JXSelectedTextLookUps::lookUpInEncyclopaedia(lookUpString());
}

void JXBaseTextView::lookUpSelectedRangeInSpotlight()
{
    // The desktop has no search service every user can count on.
    platform::beep();
}

void JXBaseTextView::lookUpSelectedRangeInDictionary()
{
    JXSelectedTextLookUps::lookUpInDictionary(lookUpString());
}

void JXBaseTextView::lookUpSelectedRangeInPopover()
{
    const Range selection = platform::clampRange(selectedRange(), string().size());
    // Unlike the other look-ups, this one needs a real selection and does not fall back to the
    // word at the caret. The range and the string passed below therefore cover the same text.
    if (selection.length == 0) {
        platform::beep();
        return;
    }
    JXDictionaryLookUp::showDefinitionPopoverForTextView_range(*this, selection, lookUpString());
}

void JXBaseTextView::shareSelectedText(qint64 serviceTag)
{
    const QString text = stringForSharingServices();
    // Tags 1 to 3 name services the desktop does not have.
    if (text.isEmpty() || (serviceTag >= 1 && serviceTag <= 3) || !platform::SharingService::composeEmailWithBody(text))
        platform::beep();
}
