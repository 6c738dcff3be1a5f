/*
 * Carries out a project's commands: inserting placeholders, dates, time stamps and endnote
 * markers, copying text without notes, keeping the completion list, switching revision mode and
 * saving as a template. The project is reached through ports taken from the document given at
 * construction, which must outlive the object. Windows and sheets belonging to other parts are
 * called through callbacks in m_makers, which the constructor sets only if their makers are
 * already installed, so installation has to come first. Changes to the completion list and the
 * revision mode are written to the project's state and then announced by notification, so
 * observers read the new values.
 */
#include "app/document/PLMProjectCommands.h"

#include "app/document/PLMCompositionMode.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMProjectWindowCommandsPort.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/ports/PLMStatisticsWindowsPort.h"
#include "framework/controls/JXNotificationPanel.h"
#include "framework/conversion/JXAttributedStringNoteStripping.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/conversion/JXFormattedTextPasteboard.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/PLMUserInformation.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/ports/PLMDocumentTextDisplayOptions.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/script/PLMTypingCompletion.h"
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPainter>
#include <QTimeZone>
#include <algorithm>

namespace plmprojectcommands {

// The keys of one completion entry's map. The scope is optional, and an entry without it is
// treated differently from one with a scope, so code must test for the key and not just read its
// value. Entries already in a list would no longer be found under changed keys.
const QString wordKey = QStringLiteral("word");
const QString scopeKey = QStringLiteral("scope");
// The title tags the two count items of the main menu carry (their titles follow the counts).
constexpr qint64 wordCountTitleTag = 3022;
// Both title tags are treated as no tag when a placeholder is built; otherwise the main menu's
// word count item would insert <$wc3022>.
constexpr qint64 characterCountTitleTag = 3023;
// The five revision colours' preference keys, first level first (the text views read the same keys).
const QStringList revisionColorKeys {QStringLiteral("PLMFirstRevisionColor"), QStringLiteral("PLMSecondRevisionColor"),
    QStringLiteral("PLMThirdRevisionColor"), QStringLiteral("PLMFourthRevisionColor"),
    QStringLiteral("PLMFifthRevisionColor")};

} // namespace plmprojectcommands

namespace plmprojectcommands {

// A function-local static is built on first use, so the shower can be installed without regard to
// the order in which other globals are initialised. It is returned by reference so that the setter
// assigns to the stored object.
PLMSaveAsTemplateSheetShower& installedSaveAsTemplateSheetShower()
{
    static PLMSaveAsTemplateSheetShower shower;
    return shower;
}

} // namespace plmprojectcommands

// A later call replaces the shower for all projects. A PLMProjectCommands made before the first
// installation has no callback for the sheet, because its constructor tests for the shower once.
void setSaveAsTemplateSheetShower(PLMSaveAsTemplateSheetShower shower)
{
    plmprojectcommands::installedSaveAsTemplateSheetShower() = std::move(shower);
}

// The result may be an empty function, so callers test it before calling.
const PLMSaveAsTemplateSheetShower& saveAsTemplateSheetShower()
{
    return plmprojectcommands::installedSaveAsTemplateSheetShower();
}

PLMProjectCommands::PLMProjectCommands(PLMProjectPort& document)
    : m_document(document)
{
    // Composition mode's commands work once the program has installed its maker.
    if (compositionModeMaker()) {
        // Asks for a composition mode only if one has been made; none counts as not showing.
        m_makers.compositionModeShowing = [](PLMProjectPort& project) {
            const PLMCompositionMode* mode = PLMProjectObjectsPort::of(project).compositionModeIfMade();
            return mode && mode->isShowing();
        };
        m_makers.enterCompositionMode = [](PLMProjectPort& project, const PLMCompositionModeEntry& entry) {
            if (PLMCompositionMode* mode = PLMProjectObjectsPort::of(project).compositionMode())
                mode->enterCompositionMode(entry);
        };
        m_makers.leaveCompositionMode = [](PLMProjectPort& project) {
            // Without a composition mode there is nothing to leave, and the call does nothing.
            if (PLMCompositionMode* mode = PLMProjectObjectsPort::of(project).compositionModeIfMade())
                mode->closeFullScreenGracefully();
        };
    }
    // The templates' sheet, once the program has installed it.
    if (saveAsTemplateSheetShower())
        m_makers.saveAsTemplateSheet = [](PLMProjectPort& project) {
            // The shower is read again at each call and not captured, so a replacement installed
            // later is used and one emptied meanwhile is skipped.
            if (const PLMSaveAsTemplateSheetShower& show = saveAsTemplateSheetShower())
                show(project);
        };
    takeStatisticsWindowMakers();
}

PLMProjectCommands::~PLMProjectCommands() = default;

// Sets both callbacks or neither. Without an installed maker it returns and leaves them as they
// are, so a call made after the installation can still set them.
void PLMProjectCommands::takeStatisticsWindowMakers()
{
    if (!statisticsWindowsMaker())
        return;
    // The port is fetched from the project passed in at each call, so the callback holds no
    // pointer that could go stale; a null port means no sheet.
    m_makers.projectStatisticsSheet = [](PLMProjectPort& project) {
        if (PLMStatisticsWindowsPort* windows = PLMProjectObjectsPort::of(project).statisticsWindows())
            windows->orderFrontProjectStatisticsSheet();
    };
    m_makers.writingHistorySheet = [](PLMProjectPort& project) {
        if (PLMStatisticsWindowsPort* windows = PLMProjectObjectsPort::of(project).statisticsWindows())
            windows->orderFrontWritingHistorySheet();
    };
}

// Null when nothing has the focus or the focused widget is no text view, so the result has to be
// tested before use.
platform::TextView* PLMProjectCommands::keyTextView() const
{
    return dynamic_cast<platform::TextView*>(platform::ResponderChain::firstResponderWidget());
}

// --- Insertions ------------------------------------------------------------------------------------------------

QString PLMProjectCommands::autoNumberPlaceholderForTag(qint64 tag)
{
    // The order is the menu's tag order: tag 1 stands at index 0, so tag 4 gives <$l>. A new
    // placeholder needs both a place here and a wider range in the test below.
    static const char* const placeholders[]
        = {"<$sn>", "<$r>", "<$R>", "<$l>", "<$L>", "<$w>", "<$t>", "<$W>", "<$hn>"};
    if (tag >= 1 && tag <= 9)
        return QString::fromLatin1(placeholders[tag - 1]);
    // Tag 0 and tags beyond the table fall back to the plain number.
    return QStringLiteral("<$n>");
}

// Builds the placeholder from a base for words or characters and the tag. For words, tag 0 gives
// <$wc> and tag 100 gives <$wc100>.
QString PLMProjectCommands::draftCountPlaceholder(bool words, qint64 tag)
{
    const QString base = words ? QStringLiteral("<$wc") : QStringLiteral("<$cc");
    if (tag == 0 || tag == plmprojectcommands::wordCountTitleTag || tag == plmprojectcommands::characterCountTitleTag)
        return base + u'>';
    return base + QString::number(tag) + u'>';
}

// Makes the insertion as a user action, so that it can be undone under the given name. Returns
// false when there is no range to change, otherwise what the replacement reports.
bool PLMProjectCommands::insertString_intoTextView_actionName(
    const QString& string, platform::TextView& textView, const QString& actionName)
{
    const QList<platform::Range> ranges = textView.rangesForUserTextChange();
    if (ranges.isEmpty())
        return false;
    // While an undo is running, the name is passed empty. A view without an undo manager counts as
    // not undoing.
    const bool undoing = textView.undoManager() && textView.undoManager()->isUndoing();
    // Only the first range is replaced; further selected ranges stay untouched. The typing
    // attributes make the inserted text look like text typed at that place.
    return textView.replaceCharactersWithUserAction(ranges.first(),
        platform::AttributedString(string, textView.typingAttributes()), undoing ? QString() : actionName);
}

// Puts the marker at the start of a line, adding a line break before it only where one is needed.
bool PLMProjectCommands::insertEndnoteMarkerIntoTextView(platform::TextView& textView)
{
    // Checked here as well as in the insertion method, because the first range is read before that
    // method is called.
    const QList<platform::Range> ranges = textView.rangesForUserTextChange();
    if (ranges.isEmpty())
        return false;
    const qsizetype location = ranges.first().location;
    const QString text = textView.string();
    QString marker = PLMEndnotesPlacementMarker;
    // At location 3 in "abc" the character before is c, so a break is added; at location 4 after
    // "abc" and a line break none is needed, nor at the start of the text. The bounds keep the
    // index location - 1 inside the string.
    if (location > 0 && location <= text.size() && text.at(location - 1) != u'\n')
        marker.prepend(u'\n');
    return insertString_intoTextView_actionName(marker, textView, QStringLiteral("Insert Endnote Marker"));
}

// Turns a player position into text. The format comes from the argument, then from the user's
// preference, then from a fixed pattern, each tried only when the one before is empty.
QString PLMProjectCommands::mediaTimeStampForSeconds(double seconds, const QString& pattern)
{
    QString format = pattern;
    if (format.isEmpty())
        format = platform::UserDefaults::standard().stringForKey(PLMMediaTimeStampFormat);
    if (format.isEmpty())
        format = QStringLiteral("HH:mm:ss");
    // The position as a time of day in UTC, so that no daylight-saving change moves it; days wrap.
    const QDateTime zero(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    // Negative positions count as zero, and parts of a millisecond are cut off. With HH:mm:ss,
    // 3725.5 seconds become 3725500 ms and give 01:02:05, while 90000 seconds (25 hours) give
    // 01:00:00.
    return zero.addMSecs(qint64(std::max(0.0, seconds) * 1000)).toString(format);
}

QString PLMProjectCommands::currentDateString()
{
    // The clock is read once, so date and time belong to the same moment even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    // The default locale decides the order and the words; the long date is followed by a space and
    // the short time.
    const QLocale locale;
    return locale.toString(now.date(), QLocale::LongFormat) + u' ' + locale.toString(now.time(), QLocale::ShortFormat);
}

// --- Copying without notes ------------------------------------------------------------------------------------

std::unique_ptr<QMimeData> PLMProjectCommands::mimeDataWithoutNotes(
    const platform::AttributedString& text, const QList<platform::Range>& ranges)
{
    // The ranges are first joined into one text and then stripped as a whole, so all the formats
    // offered below come from the same result. The caller owns the returned data.
    platform::MutableAttributedString joined;
    for (const platform::Range& range : ranges) {
        // Tests the text gathered so far and not the range's position, so an empty first range
        // brings no leading break. The ranges "ab" and "cd" become two lines.
        if (joined.length() > 0)
            joined.append(platform::AttributedString(QStringLiteral("\n")));
        joined.append(text.attributedSubstring(range));
    }
    // Taken off the whole joined text before the notes are stripped, so the attribute reaches none
    // of the formats.
    joined.removeAttribute(JXAggregatedSeparatorAttributeName, platform::Range(0, joined.length()));
    const platform::MutableAttributedString stripped
        = JXAttributedStringAdditions::attributedStringByStrippingAnnotations_andFootnotes_includingLinkedNotes(
            joined, true, true, true);
    auto data = std::make_unique<QMimeData>();
    data->setData(JXPasteboardTypeFormattedText, JXFormattedTextPasteboard::dataWithAttributedString(stripped));
    // The RTF is optional: if the writer returns nothing, this format is left out and the other
    // two are still offered.
    if (const std::optional<QByteArray> rtf = JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes(
            stripped, platform::Range(0, stripped.length()), {}))
        data->setData(QStringLiteral("text/rtf"), *rtf);
    // The plain text is taken from the stripped copy too, so a plain paste contains no note text
    // either.
    data->setText(stripped.string());
    return data;
}

// --- Completions -----------------------------------------------------------------------------------------------

const QVariantList& PLMProjectCommands::autoCompleteList() const
{
    // This is the project's own list and not a copy. Adding a word changes it, so iterators into
    // it must not be kept across such a call.
    return PLMProjectModelsPort::of(m_document).projectContents().autoCompleteList;
}

// Replaces the whole list and then notifies, in that order, so that observers who read the list at
// once find the new one.
void PLMProjectCommands::setAutoCompleteList(const QVariantList& list)
{
    PLMProjectModelsPort::of(m_document).projectContents().autoCompleteList = list;
    platform::NotificationCenter::defaultCenter().post(
        PLMProjectAutoCompleteListDidChangeNotification, PLMProjectNotificationObject(m_document));
}

// Adds the word unless the same pair of word and scope is already there. A duplicate returns
// before the project is marked as changed and before the notification.
void PLMProjectCommands::addWordToAutoCompleteList_scope(const QString& word, qint64 scope)
{
    using namespace plmprojectcommands;
    QVariantList& list = PLMProjectModelsPort::of(m_document).projectContents().autoCompleteList;
    for (const QVariant& entry : std::as_const(list)) {
        const QVariantMap map = entry.toMap();
        // The comparison is exact, so "Anna" and "anna" are two entries, and so is one word with
        // two scopes. An entry without a scope is no match, since its missing value would read as
        // 0.
        if (map.value(wordKey).toString() == word && map.contains(scopeKey)
            && map.value(scopeKey).toLongLong() == scope)
            return;
    }
    list.append(QVariantMap {{wordKey, word}, {scopeKey, scope}});
    PLMProjectChangesPort::of(m_document).setHasChanges(true);
    platform::NotificationCenter::defaultCenter().post(
        PLMProjectAutoCompleteListDidChangeNotification, PLMProjectNotificationObject(m_document));
}

// Treats each selected range as one entry, so a multiple selection can add several words or
// phrases.
void PLMProjectCommands::addSelectedTextToAutoCompleteList(platform::TextView& textView)
{
    const QString text = textView.string();
    for (const platform::Range& range : textView.selectedRanges()) {
        // An insertion point would otherwise add an empty word.
        if (range.length == 0)
            continue;
        const QString selected = text.mid(range.location, range.length);
        // The range from line feed to carriage return also takes in vertical tab and form feed;
        // the three single values are the Unicode next line, line separator and paragraph
        // separator.
        const bool hasNewline = std::any_of(selected.cbegin(), selected.cend(), [](QChar c) {
            return (c >= u'\n' && c <= u'\r') || c == QChar(0x85) || c == QChar(0x2028) || c == QChar(0x2029);
        });
        // Scope -1 is matched by completions when the element tag is -1. Each word is added, and
        // announced, on its own.
        if (!hasNewline)
            addWordToAutoCompleteList_scope(selected, -1);
    }
}

QStringList PLMProjectCommands::completions(const QVariantList& entries, const QString& partialWord,
    const QStringList& defaultCompletions, qint64 elementTag, bool onlyProjectWords,
    const QStringList& placeholderCompletions)
{
    using namespace plmprojectcommands;
    // Placeholder completions replace everything else: neither the project's words nor the
    // defaults are mixed in.
    if (!placeholderCompletions.isEmpty())
        return placeholderCompletions;
    // Starts from the defaults, or from nothing when only project words are wanted; the project's
    // words are then put in front.
    QStringList result = onlyProjectWords ? QStringList() : defaultCompletions;
    QStringList words;
    for (const QVariant& entry : entries) {
        const QVariantMap map = entry.toMap();
        const QString word = map.value(wordKey).toString();
        if (word.isEmpty())
            continue;
        // An entry without a scope counts only for tag -1, one with scope 3 only for tag 3, and
        // one with scope -2 for every tag.
        const bool counts = (elementTag == -1 && !map.contains(scopeKey))
            || (map.contains(scopeKey)
                && (map.value(scopeKey).toLongLong() == elementTag || map.value(scopeKey).toLongLong() == -2));
        // The same word can be listed under several scopes that count here, and it should be
        // offered once.
        if (counts && !words.contains(word))
            words.append(word);
    }
    std::sort(words.begin(), words.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    const QString partial = partialWord.toLower();
    // Walks backwards because each match is put at the front, which restores the sorted order.
    // With "Anna" and "Anton", the typed "an" and the default "and", the result is Anna, Anton,
    // and.
    for (auto it = words.crbegin(); it != words.crend(); ++it) {
        const QString lower = it->toLower();
        // Case is ignored. The word must be longer than what is typed, so a completed word is not
        // offered again; an empty partial word matches every word in the list.
        if (lower.startsWith(partial) && lower.size() > partial.size()) {
            // A default with the same spelling is removed first, so the word is not offered twice.
            // One that differs in case stays.
            result.removeAll(*it);
            result.prepend(*it);
        }
    }
    return result;
}

// Both must hold: completions the user asks for still include the defaults, even with the
// preference set.
bool PLMProjectCommands::offersOnlyProjectWords()
{
    return PLMTypingCompletion::wasSuggestedWhileTyping()
        && platform::UserDefaults::standard().boolForKey(PLMSuggestCompletionsFromProjectListOnly);
}

// --- Revision mode ---------------------------------------------------------------------------------------------

quint64 PLMProjectCommands::revisionMode() const
{
    return PLMProjectDisplayPort::of(m_document).textDisplayOptions().revisionMode;
}

QColor PLMProjectCommands::currentRevisionColor() const
{
    // Mode 0 gives an invalid colour, which is how a caller can tell that no revision colour
    // applies.
    return revisionColorForMode(qint64(revisionMode()));
}

// Levels start at 1 and the key list at 0, so level 1 reads the first key. A level outside the
// list returns an invalid colour and the preferences are not read.
QColor PLMProjectCommands::revisionColorForMode(qint64 level)
{
    if (level < 1 || level > plmprojectcommands::revisionColorKeys.size())
        return {};
    return platform::UserDefaults::standard().colorForKey(plmprojectcommands::revisionColorKeys.at(level - 1));
}

platform::Image PLMProjectCommands::revisionModeIconForTag(qint64 level)
{
    const QColor color = revisionColorForMode(level);
    // A level without a colour of its own gets an empty image and not a swatch.
    if (level < 1 || level > 5)
        return {};
    const bool dark = JXApplicationAdditions::usesDarkMode();
    // Colour and appearance are captured by value, so the drawing does not depend on this method's
    // locals still existing when it runs.
    return platform::Image::drawn(QSizeF(16, 16), [color, dark](QPainter& painter) {
        // Red is drawn when the preference holds no valid colour, so the item still has a visible
        // swatch.
        painter.fillRect(QRectF(2, 2, 12, 12), color.isValid() ? color : QColor(Qt::red));
        if (!dark) {
            painter.setPen(QPen(QColor(0, 0, 0, 51), 1));
            // The outline is skipped in dark mode. The half-unit offset makes the one-unit line
            // cover whole units: centred on 2.5, it fills 2 to 3, the edge of the square.
            painter.drawRect(QRectF(2.5, 2.5, 11, 11));
        }
    });
}

void PLMProjectCommands::setRevisionMode(qint64 level)
{
    // Negative levels count as 0, no revision mode. They must be caught before the cast, which
    // would turn -1 into a huge unsigned number.
    const quint64 mode = level < 0 ? 0 : quint64(level);
    // An unchanged mode returns here, so observers are not told of a change that did not happen.
    if (mode == revisionMode())
        return;
    // The mode is kept in two places, and revisionMode() reads this one. Both must be written
    // together and before the notification, or the two would disagree.
    PLMProjectDisplayPort::of(m_document).textDisplayOptions().revisionMode = mode;
    PLMProjectDisplayPort::of(m_document).crossPlatformUIStates().revisionMode = mode;
    platform::NotificationCenter::defaultCenter().post(PLMDocumentTextDisplayOptionsDidChangeNotification,
        PLMProjectNotificationObject(m_document), {{PLMDocumentTextDisplayOptionKey, QStringLiteral("revisionMode")}});
}

// Handles a choice from the menu, with its question and its notice; setRevisionMode does the
// actual change without either.
void PLMProjectCommands::changeRevisionMode(qint64 tag)
{
    const qint64 requested = tag < 0 ? 0 : tag;
    // Choosing the current level again leaves revision mode: in mode 2, tag 2 gives 0. Tag 0 in
    // mode 0 also lands here and changes nothing.
    if (requested == qint64(revisionMode())) {
        setRevisionMode(0);
        return;
    }
    // The question comes only on entering from mode 0. Going from level 2 to level 3 switches at
    // once.
    if (requested > 0 && revisionMode() == 0) {
        const qint64 answer = JXRunAlertPanel(platform::localized("Enter revision mode?"),
            platform::localized("You have selected to enter revision mode. While you are in revision mode, any text "
                                "you type in the editor will use the selected revision color. The text insertion "
                                "point cursor will also reflect the current revision color. To leave revision "
                                "mode, select \"None\" from the Format > Revision Mode menu."),
            platform::localized("OK"), platform::localized("Cancel"), QString(),
            QStringLiteral("PLMSuppressRevisionModeWarning"));
        // Any answer but the first button leaves the mode as it was.
        if (answer != platform::AlertFirstButtonReturn)
            return;
        // The notice needs a visible main window to be placed on. Without one it is skipped, and
        // the mode still changes.
        if (QWidget* window = PLMProjectMainWindowPort::of(m_document).mainWindowController()
                ? PLMProjectMainWindowPort::of(m_document).mainWindowController()->window()
                : nullptr;
            window && window->isVisible()) {
            QFont font = QApplication::font();
            font.setPointSize(26);
            font.setWeight(QFont::Light);
            // A longer translation widens the panel: a text 300 wide gives 320, a text 100 wide
            // gives the minimum of 250.
            const int width
                = std::max(250, QFontMetrics(font).horizontalAdvance(platform::localized("Revision Mode")) + 20);
            auto* panel = new JXNotificationPanel(QRect(0, 0, width, 80));
            // The panel deletes itself when it closes, so no pointer to it is kept.
            panel->setAttribute(Qt::WA_DeleteOnClose);
            auto* label = new QLabel(platform::localized("Revision Mode"), panel->contentView());
            label->setFont(font);
            label->setAlignment(Qt::AlignCenter);
            // 80 - 25 - 30 puts the top at 25, so the label of height 30 has 25 above and below it
            // in the panel of 80.
            label->setGeometry(0, 80 - 25 - 30, width, 30);
            panel->showCenteredRelativeToWindow_verticalAlignment_fadeAfterInterval(
                window, JXNotificationPanel::UpperThird, 1.0);
        }
    }
    setRevisionMode(requested);
}

// --- Templates -------------------------------------------------------------------------------------------------

bool PLMProjectCommands::packageIsTooLargeForTemplate(const QString& packagePath)
{
    // Only a package above the limit is too large; one of exactly that size passes.
    return JXFileManagerExtensions::sizeOfFileAtPath(packagePath) > PLMTemplateSizeLimit;
}

// Looks for the user's own details, as stored for the application, in the strings the project
// supplies for its search index.
bool PLMProjectCommands::projectContainsPersonalInformation() const
{
    const PLMUserInformation& user = PLMUserInformation::sharedUserInformation();
    QStringList values {user.fullName(), user.addressStreet(), user.addressZIP(), user.phoneNumber(), user.email()};
    values.removeAll(QString());
    // Blank values must go, because every string contains the empty string: a user without a phone
    // number would get the warning for every project.
    values.erase(std::remove_if(values.begin(), values.end(), [](const QString& v) { return v.trimmed().isEmpty(); }),
        values.end());
    // Returns before the index strings are asked for, since without values nothing can match.
    if (values.isEmpty())
        return false;
    // Every item's own strings, as they are (a printed form of the table would escape non-ASCII text).
    for (const PLMSearchIndexStrings& strings : PLMProjectSearchStringsPort::of(m_document).searchIndexStrings()) {
        // A widened copy of one item's text at a time.
        const QString text = strings.text.toString();
        // Plain, case-sensitive substring search in each of the five fields, so a short name can
        // also be found inside a longer word. The first hit ends the whole search.
        for (const QString* field : {&strings.title, &text, &strings.synopsis, &strings.notes, &strings.comments}) {
            for (const QString& value : std::as_const(values)) {
                if (field->contains(value))
                    return true;
            }
        }
    }
    return false;
}

// Runs its steps in a fixed order: size, personal details, saving, sheet. A refusal at one of the
// first two ends it before anything is saved.
void PLMProjectCommands::orderFrontSaveAsTemplateSheet()
{
    // The size is tested first because it cannot be overridden, so the user is not asked about
    // personal details in vain.
    if (packageIsTooLargeForTemplate(PLMProjectPathPort::of(m_document).projectPath())) {
        JXRunAlertPanel(platform::localized("This project is too large to save as a template."),
            platform::localized(
                "Templates should be created from skeletal projects that contain only the files, folders and settings "
                "that are meant to appear in new projects based on the template.\n\nTo create a template from this "
                "project, first use File > Save As to create a copy of the project and then strip out any files that "
                "you do not want to appear in the template. (Template projects are limited to a maximum size of "
                "50MB.)"),
            platform::localized("OK"), QString(), QString(), QString());
        return;
    }
    if (projectContainsPersonalInformation()) {
        const qint64 answer = JXRunAlertPanel(
            platform::localized("This project seems to contain personal information - are you sure you want to save it "
                                "as a template?"),
            platform::localized(
                "Personal information such as your name, address, telephone number or email address was detected in "
                "the project If you intend to share this template with others, it is recommended that you remove this "
                "information.\n\nYou can replace elements such as name and address with tags which get replaced with "
                "information from the user's Address Book when a new project is created from the template - see the "
                "tags list in the Help menu for more information.\n\nIf this template is for personal use only, you "
                "can safely ignore this warning"),
            platform::localized("Continue"), platform::localized("Cancel"), QString(),
            QStringLiteral("PLMIgnorePersonalInfoInTemplates"));
        // Only the first button, Continue, goes on; any other answer ends the command.
        if (answer != platform::AlertFirstButtonReturn)
            return;
    }
    // Saved before the sheet opens, so that what is on disk matches the open project by then.
    PLMProjectSavingPort::of(m_document)
        .saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(false, true, false);
    // The callback is unset if no shower was installed at construction; the command then ends
    // after the save.
    if (m_makers.saveAsTemplateSheet)
        m_makers.saveAsTemplateSheet(m_document);
}
