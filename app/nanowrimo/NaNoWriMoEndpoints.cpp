/*
 * Signs a user in to the writing service, reads the project of the current event and sends a new
 * word count, reporting the outcome through completion handlers. Both project requests go through
 * sendEventProjectRequest, which adds the stored token; they differ in how the service's refusals
 * are judged. There, send starts the request, whenFinished waits for the reply, and the body is
 * tried first as a project and then as a flat map of strings. A token must have been stored by
 * signing in, or the project calls fail before anything is sent. The reply callbacks hold copies
 * of what they need, not the client itself.
 */
#include "app/nanowrimo/NaNoWriMoEndpoints.h"

#include "framework/foundation/JXSecureWebRequests.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UserDefaults.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringView>

#include <cmath>
#include <memory>

NaNoWriMoService::~NaNoWriMoService() = default;

namespace {

using NaNoError = NaNoWriMoEndpoints::NaNoError;

// An integer of JSON: a number without a fractional part that fits 64 bits.
std::optional<qint64> integerValue(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    // The bound lies just under 2^63, about 9.223e18, so the cast below cannot overflow. 1200 and
    // 1200.0 both pass, while 12.5 gives no value.
    const double number = value.toDouble();
    if (std::trunc(number) != number || std::abs(number) > 9.2e18)
        return std::nullopt;
    return qint64(number);
}

// A missing member reads as an undefined value, which is not a string, so absent, null and numeric
// members all give none. An empty string is still a value.
std::optional<QString> stringValue(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// The transport's error as the network layer gives it.
platform::Error transportError(const QNetworkReply& reply)
{
    return platform::Error(QStringLiteral("QNetworkReply"), qint64(reply.error()),
        {{platform::LocalizedDescriptionKey, reply.errorString()}});
}

// The judgement of a finished reply that has a body, or the failure without one.
struct FinishedReply {
    QByteArray body;
    std::optional<platform::Error> failureWithoutBody;
};

FinishedReply takeReply(QNetworkReply& reply)
{
    FinishedReply finished;
    finished.body = reply.readAll();
    // An HTTP status is an answer, not a failure of the transport.
    const bool answered = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (finished.body.isEmpty()) {
        // With an error and no status, such as an unknown host, the transport's own error is
        // passed on. An empty reply with a status, say 500, or without any error is an invalid
        // response. A body that did arrive is kept even when the reply reports an error, so that
        // refusals the service explains in text can still be read.
        finished.failureWithoutBody = reply.error() != QNetworkReply::NoError && !answered
            ? transportError(reply)
            : NaNoWriMoEndpoints::error(NaNoError::invalidResponse);
    }
    return finished;
}

// For a null reply the handler never runs, so callers test for null first and complete with
// invalidURL themselves.
void whenFinished(QNetworkReply* reply, std::function<void(const FinishedReply&)> handler)
{
    if (!reply)
        return;
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, handler = std::move(handler)] {
        // The body is read out before the handler runs, so the handler needs nothing of the reply.
        // Deletion is deferred because the reply is still emitting its signal at this point.
        const FinishedReply finished = takeReply(*reply);
        reply->deleteLater();
        handler(finished);
    });
}

} // namespace

// Keeps a bare pointer to the store without owning it. The store must outlive the client and also
// any sign-in still running, whose callback writes to it.
NaNoWriMoEndpoints::NaNoWriMoEndpoints(bool testing, platform::SecretStore* store)
    : m_testing(testing)
    , m_store(store ? store : &platform::SecretStore::keyring())
{
}

// With a key for each mode, signing in or out in one mode leaves the other mode's token in place.
QString NaNoWriMoEndpoints::tokenKey() const
{
    return m_testing ? TestTokenKey : ProductionTokenKey;
}

// Read again for each request, so a changed setting takes effect with the next one.
QString NaNoWriMoEndpoints::baseAddress() const
{
    return platform::UserDefaults::standard().stringForKey(
        m_testing ? PLMNaNoWriMoTestServiceAddress : PLMNaNoWriMoServiceAddress);
}

QString NaNoWriMoEndpoints::webSiteName()
{
    const QString name = platform::UserDefaults::standard().stringForKey(PLMNaNoWriMoWebSiteName);
    return name.isEmpty() ? QStringLiteral("NaNoWriMo.org") : name;
}

platform::Error NaNoWriMoEndpoints::error(NaNoError kind, const QString& serviceText)
{
    QString description;
    QString suggestion;
    // There is no default branch: a new kind needs its own case here, or its description and
    // suggestion stay empty. The service's text is used for apiError alone.
    switch (kind) {
    case NaNoError::apiError:
        description = platform::localized("The NaNo servers returned an error.");
        suggestion = platform::localized("Error: ") + serviceText;
        break;
    case NaNoError::invalidURL:
        description = platform::localized("Invalid URL.");
        suggestion
            = platform::localized("The NaNoWriMo servers could not be found because the URL could not be created.");
        break;
    case NaNoError::invalidResponse:
        description = platform::localized("Something went wrong.");
        suggestion
            = platform::localized("The NaNoWriMo servers did not return a valid response. Please try again later.");
        break;
    case NaNoError::invalidLogin:
        description = platform::localized("Login failed.");
        suggestion = platform::localized("The user name or password was incorrect. Please try again.");
        break;
    case NaNoError::invalidAuthToken:
        description = platform::localized("There was a problem acessing the NaNoWriMo servers.");
        suggestion = platform::localized("The user information was invalid. Please try logging in again.");
        break;
    case NaNoError::noProjectForEvent:
        description = platform::localized("No project exists on ") + webSiteName()
            + platform::localized(" for the current event.");
        suggestion = platform::localized("Please head over to the NaNoWriMo website and create your project. Try "
                                         "again once your project exists on ")
            + webSiteName() + QStringLiteral(".");
        break;
    case NaNoError::noAuthToken:
        description = platform::localized("Not logged in.");
        suggestion = platform::localized("You need to log in to your NaNoWriMo account.");
        break;
    case NaNoError::noActiveEvent:
        description = platform::localized("The word count cannot be updated until the event starts.");
        suggestion = platform::localized("Please wait until the event starts before updating your word count.");
        break;
    }
    QVariantMap info {
        {platform::LocalizedDescriptionKey, description}, {platform::LocalizedRecoverySuggestionErrorKey, suggestion}};
    // The raw text goes in beside the suggestion, so a caller can read it without the translated
    // prefix.
    if (kind == NaNoError::apiError)
        info.insert(APIErrorTextKey, serviceText);
    return platform::Error(ErrorDomain, qint64(kind), info);
}

bool NaNoWriMoEndpoints::isError(const std::optional<platform::Error>& error, NaNoError kind)
{
    // The code alone would not do: 1 is invalidURL here, but a refused connection in an error from
    // the transport.
    return error && error->domain == ErrorDomain && error->code == qint64(kind);
}

std::optional<QString> NaNoWriMoEndpoints::percentEncodedFormValue(const QString& text)
{
    QString encoded;
    const QStringView view(text);
    for (qsizetype i = 0; i < view.size(); ++i) {
        const QChar unit = view.at(i);
        char32_t codePoint = unit.unicode();
        qsizetype length = 1;
        // A character outside the basic plane takes two units and must be judged and encoded as
        // one. U+1F600 is D83D DE00 in UTF-16 and becomes %F0%9F%98%80; encoding the halves
        // separately would not give valid UTF-8.
        if (unit.isHighSurrogate()) {
            if (i + 1 >= view.size() || !view.at(i + 1).isLowSurrogate())
                return std::nullopt;
            codePoint = QChar::surrogateToUcs4(unit, view.at(i + 1));
            length = 2;
        } else if (unit.isLowSurrogate()) {
            return std::nullopt;
        }
        const QStringView character = view.mid(i, length);
        if (platform::isAlphanumeric(codePoint)) {
            encoded += character;
        } else {
            // A space gives %20, an ampersand %26 and the euro sign, three bytes in UTF-8,
            // %E2%82%AC. The cast to uchar keeps bytes above 7F from turning negative where char
            // is signed, and the width of 2 pads a line feed to %0A.
            for (const char byte : character.toUtf8())
                encoded += QStringLiteral("%%1").arg(uchar(byte), 2, 16, QLatin1Char('0')).toUpper();
        }
        // The loop itself adds one more, so a pair moves on by two units and its low half is not
        // met again as an unpaired one.
        i += length - 1;
    }
    return encoded;
}

std::optional<NaNoWriMoProject> NaNoWriMoEndpoints::projectFromBody(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject info = document.object();
    const std::optional<QString> user = stringValue(info, "user");
    const QJsonValue projectValue = info.value(QLatin1String("project"));
    const QJsonValue eventValue = info.value(QLatin1String("event"));
    if (!user || !projectValue.isObject() || !eventValue.isObject())
        return std::nullopt;
    const QJsonObject project = projectValue.toObject();
    const QJsonObject event = eventValue.toObject();
    const std::optional<QString> title = stringValue(project, "title");
    const std::optional<qint64> identifier = integerValue(project.value(QLatin1String("id")));
    const std::optional<qint64> wordCount = integerValue(project.value(QLatin1String("wordcount")));
    const QJsonValue previous = project.value(QLatin1String("previous_wordcount"));
    // An absent or null previous count means 0. One that is present but not an integer, such as a
    // string, empties the optional, and the check below then rejects the whole body.
    std::optional<qint64> previousWordCount = 0;
    if (!previous.isUndefined() && !previous.isNull())
        previousWordCount = integerValue(previous);
    const std::optional<QString> eventTitle = stringValue(event, "title");
    const std::optional<QString> eventStatus = stringValue(event, "status");
    // The id must be a whole number for the body to count as a project, although the result does
    // not carry it. Counts of 0 pass, since the test asks whether a value is present, not how
    // large it is.
    if (!title || !identifier || !wordCount || !previousWordCount || !eventTitle || !eventStatus)
        return std::nullopt;
    NaNoWriMoProject result;
    result.title = *title;
    result.user = *user;
    result.wordCount = *wordCount;
    result.previousWordCount = *previousWordCount;
    result.event = *eventTitle;
    result.eventStatus = NaNoWriMoProject::statusFromEventStatus(*eventStatus);
    return result;
}

std::optional<QHash<QString, QString>> NaNoWriMoEndpoints::replyMapFromBody(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;
    QHash<QString, QString> map;
    const QJsonObject object = document.object();
    for (auto member = object.begin(); member != object.end(); ++member) {
        // One member that is not text rejects the whole map: an error text beside a numeric code
        // gives none. An empty object gives an empty map, and the callers treat both as an invalid
        // response.
        if (!member.value().isString())
            return std::nullopt;
        map.insert(member.key(), member.value().toString());
    }
    return map;
}

QNetworkReply* NaNoWriMoEndpoints::send(const QByteArray& method, const QString& path,
    const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body)
{
    // When address and path give no valid URL, nothing is sent and the result is null. Otherwise
    // the reply is still running, and the caller passes it to whenFinished, which also disposes of
    // it.
    const QUrl url = JXSecureWebRequests::secureURL(baseAddress(), path);
    if (!url.isValid())
        return nullptr;
    QNetworkRequest request = JXSecureWebRequests::request(url, 60000);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    return JXSecureWebRequests::sharedAccessManager().sendCustomRequest(request, method, body);
}

std::optional<QString> NaNoWriMoEndpoints::authToken()
{
    return m_store->secretForKey(tokenKey());
}

void NaNoWriMoEndpoints::destroyAuthToken()
{
    // Removes the stored token for this mode only; no request goes to the service.
    m_store->removeSecretForKey(tokenKey());
}

void NaNoWriMoEndpoints::getAuthTokenWithUserName_password_completionHandler(
    const QString& userName, const QString& password, SignInCompletion completion)
{
    const std::optional<QString> name = percentEncodedFormValue(userName);
    const std::optional<QString> secret = percentEncodedFormValue(password);
    // Text that is not valid Unicode would reach the service as replacement characters: a different login.
    if (!name || !secret) {
        completion(error(NaNoError::invalidLogin));
        return;
    }
    // Only the two values are encoded, so an ampersand or equals sign inside a password cannot
    // split the form: "a&b" is sent as a%26b. Letters such as é were left as they are and become
    // UTF-8 bytes here, in line with the charset of the header.
    const QByteArray body = (QStringLiteral("identifier=") + *name + QStringLiteral("&password=") + *secret).toUtf8();
    QNetworkReply* reply = send("POST", QStringLiteral("/users/sign_in"),
        {{"content-type", "application/x-www-form-urlencoded;charset=UTF-8"}}, body);
    if (!reply) {
        completion(error(NaNoError::invalidURL));
        return;
    }
    // Copied so that the callback does not refer to the client, which may be gone when the reply
    // arrives.
    platform::SecretStore* store = m_store;
    const QString key = tokenKey();
    whenFinished(reply, [store, key, completion](const FinishedReply& finished) {
        if (finished.failureWithoutBody) {
            completion(finished.failureWithoutBody);
            return;
        }
        const std::optional<QHash<QString, QString>> map = replyMapFromBody(finished.body);
        // The fields are tried in order: a token decides for success even if an error text stands
        // beside it.
        if (!map || map->isEmpty()) {
            completion(error(NaNoError::invalidResponse));
        } else if (map->contains(QStringLiteral("auth_token"))) {
            // Stored before the completion runs, so that the completion can go straight on to a
            // project request.
            store->setSecretForKey(key, map->value(QStringLiteral("auth_token")));
            completion(std::nullopt);
        } else if (map->contains(QStringLiteral("error"))
            && map->value(QStringLiteral("error")).toLower() == QLatin1String("invalid username / password")) {
            // The whole text has to match, apart from case. Any other error text ends as an
            // invalid response below, without being shown to the user.
            completion(error(NaNoError::invalidLogin));
        } else {
            completion(error(NaNoError::invalidResponse));
        }
    });
}

void NaNoWriMoEndpoints::sendEventProjectRequest(const QByteArray& method,
    const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body, ProjectCompletion completion,
    std::function<platform::Error(const QHash<QString, QString>& reply)> errorOfReply)
{
    const std::optional<QString> token = authToken();
    if (!token) {
        completion(std::nullopt, error(NaNoError::noAuthToken));
        return;
    }
    // The token's header comes first, and setting a raw header replaces an earlier one of the same
    // name, so the extra headers must not contain Authorization.
    QList<QPair<QByteArray, QByteArray>> allHeaders {{"Authorization", "Bearer " + token->toUtf8()}};
    allHeaders.append(headers);
    QNetworkReply* reply = send(method, QStringLiteral("/event-project"), allHeaders, body);
    if (!reply) {
        completion(std::nullopt, error(NaNoError::invalidURL));
        return;
    }
    whenFinished(reply, [completion, errorOfReply](const FinishedReply& finished) {
        if (finished.failureWithoutBody) {
            completion(std::nullopt, finished.failureWithoutBody);
            return;
        }
        // The project is tried first, so a body with a complete project succeeds even if it also
        // has an alert or error field. errorOfReply is reached only with a map that has at least
        // one entry.
        if (const std::optional<NaNoWriMoProject> project = projectFromBody(finished.body)) {
            completion(project, std::nullopt);
            return;
        }
        const std::optional<QHash<QString, QString>> map = replyMapFromBody(finished.body);
        if (!map || map->isEmpty())
            completion(std::nullopt, error(NaNoError::invalidResponse));
        else
            completion(std::nullopt, errorOfReply(*map));
    });
}

void NaNoWriMoEndpoints::getProjectWithCompletionHandler(ProjectCompletion completion)
{
    // Alert texts are compared with their case, error texts without. A text that is not recognised
    // is dropped here and gives an invalid response, whereas the word-count update passes it on in
    // an apiError.
    sendEventProjectRequest("GET", {}, {}, std::move(completion), [](const QHash<QString, QString>& map) {
        if (map.contains(QStringLiteral("alert"))
            && map.value(QStringLiteral("alert")).startsWith(QLatin1String("user does not have a project")))
            return error(NaNoError::noProjectForEvent);
        if (map.contains(QStringLiteral("error"))
            && map.value(QStringLiteral("error")).toLower().startsWith(QLatin1String("not authorized")))
            return error(NaNoError::invalidAuthToken);
        return error(NaNoError::invalidResponse);
    });
}

void NaNoWriMoEndpoints::updateWordCount_completionHandler(qint64 wordCount, ProjectCompletion completion)
{
    // For a count of 1200 the body is {"wordcount":1200}, the number unquoted.
    const QByteArray body
        = QJsonDocument(QJsonObject {{QStringLiteral("wordcount"), wordCount}}).toJson(QJsonDocument::Compact);
    sendEventProjectRequest("PUT", {{"content-type", "application/json"}}, body, std::move(completion),
        [](const QHash<QString, QString>& map) {
            // An alert is judged before an error and each branch returns, so with both present the
            // error text is not looked at.
            if (map.contains(QStringLiteral("alert"))) {
                const QString alert = map.value(QStringLiteral("alert"));
                if (alert.startsWith(QLatin1String("user does not have a project")))
                    return error(NaNoError::noProjectForEvent);
                // Searched anywhere in the text, unlike the project test above, which looks at the
                // start only.
                if (alert.contains(QLatin1String("is not active")))
                    return error(NaNoError::noActiveEvent);
                return error(NaNoError::apiError, alert);
            }
            if (map.contains(QStringLiteral("error"))) {
                const QString text = map.value(QStringLiteral("error"));
                if (text.toLower().startsWith(QLatin1String("not authorized")))
                    return error(NaNoError::invalidAuthToken);
                // An unrecognised refusal keeps the service's own words. The invalid response
                // below is left for maps that have neither field.
                return error(NaNoError::apiError, text);
            }
            return error(NaNoError::invalidResponse);
        });
}
