/*
 * Registers the routes under /dev/ through which a client steers the running service and looks
 * into it. The handlers read their input with objectBody and pathId, refuse bad input before
 * changing anything, then work on the shared ServiceState, the FaultTable or the router's own
 * request log and answer with JSON. An accepted suggestion goes on through
 * applyAcceptedSuggestion, which carries it into the words and stamps the category. The handlers
 * keep references, so the state, the fault table and the router must outlive the registered
 * routes.
 */
#include <QJsonArray>
#include <QJsonDocument>

#include "answers.h"
#include "routes.h"

namespace {

// Separates "no body" from "bad body": an empty body gives an empty object, so a route whose
// fields are optional can be called without one, while malformed JSON or a top-level array gives
// nullopt, which callers must check before reading fields.
std::optional<QJsonObject> objectBody(const httplib::Request& request) {
    if (request.body.empty()) {
        return QJsonObject();
    }
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(request.body));
    if (!document.isObject()) {
        return std::nullopt;
    }
    return document.object();
}

// Reads capture group 1 of the route's pattern as a decimal number. The whole segment must be a
// number that fits 64 bits: "12" gives 12, "12a" gives nullopt, which the handlers treat like an
// unknown id.
std::optional<qint64> pathId(const Call& call) {
    bool ok = false;
    const qint64 id = QString::fromStdString(call.match[1].str()).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// Finds the reviewer account by its fixed phone number and creates it at the first review. Later
// reviews find the same record, so only one is made. The account is an ordinary entry in
// state.users, so it is also written to the state file and found again after a restart.
qint64 reviewerId(ServiceState& state) {
    for (const auto& [id, user] : state.users) {
        if (user.phoneNumber == QLatin1String("09120000000")) {
            return id;
        }
    }
    UserRecord reviewer;
    reviewer.id = state.newId();
    reviewer.createdAt = reviewer.updatedAt = ServiceState::now();
    reviewer.phoneNumber = QStringLiteral("09120000000");
    reviewer.firstName = QStringLiteral("ویراستار");
    reviewer.lastName = QStringLiteral("کلورا");
    state.users[reviewer.id] = reviewer;
    return reviewer.id;
}

// Written by hand, so a route added below needs its own entry here. QJsonObject sorts its keys, so
// the answer lists the DELETE routes first, whatever the order here.
QJsonObject index() {
    return QJsonObject{
        {"GET /dev/", "this list"},
        {"POST /dev/suggestions/{id}/review", "{\"decision\": \"accept\" | \"reject\"}"},
        {"POST /dev/inbox", "{\"title\": text, \"message\": text}: a new inbox message"},
        {"POST /dev/categories/{id}/touch", "content_updated_at becomes now (or {\"at\": time})"},
        {"POST /dev/faults",
         "{\"path\", \"method\"?, \"count\"?, \"status\"?, \"delay_ms\"?, \"wrong_shape\"?, "
         "\"body\"?, \"drop\"?}"},
        {"GET /dev/faults", "the faults still armed"},
        {"DELETE /dev/faults", "disarm every fault"},
        {"GET /dev/last-request", "method, path, query, headers, body and parts of the last call"},
        {"GET /dev/requests", "how many calls each path received"},
        {"DELETE /dev/requests", "forget the calls received"},
        {"GET /dev/codes", "verification codes not used yet, by phone"},
        {"POST /dev/tokens/expire", "every access token expires now"},
    };
}

}  // namespace

// Carries an accepted suggestion into the data: an add with a category makes a new word, a removal
// erases the word named by dictionaryId, and other action types rewrite that word. It neither
// checks nor sets the suggestion's status, so the caller must have decided on acceptance. A
// dictionaryId that matches no word changes no word.
void applyAcceptedSuggestion(ServiceState& state, const SuggestionRecord& suggestion) {
    const QString now = ServiceState::now();
    if (suggestion.actionType == Labels::add && suggestion.categoryId) {
        WordRecord word;
        word.id = state.newId();
        word.categoryId = *suggestion.categoryId;
        word.authorId = suggestion.userId;
        word.createdAt = word.updatedAt = now;
        word.name = suggestion.name;
        // A word's description is not optional, so a suggestion without one gives the new word an
        // empty text.
        word.description = suggestion.description.value_or(QString());
        state.words[word.id] = word;
    } else if (suggestion.dictionaryId && state.words.count(*suggestion.dictionaryId)) {
        if (suggestion.actionType == Labels::remove) {
            state.words.erase(*suggestion.dictionaryId);
        } else {
            // The count check above has proved that the id exists; without it operator[] would
            // insert an empty word here.
            WordRecord& word = state.words[*suggestion.dictionaryId];
            word.name = suggestion.name;
            // No description in the suggestion means "leave it as it is", whereas an empty string
            // does replace the old text.
            if (suggestion.description) {
                word.description = *suggestion.description;
            }
            word.updatedAt = now;
        }
    }
    // Stamped for additions, edits and removals alike, with the same time as the word. The
    // category comes from the suggestion itself, and the count check keeps operator[] from
    // creating an empty category.
    if (suggestion.categoryId && state.categories.count(*suggestion.categoryId)) {
        state.categories[*suggestion.categoryId].contentUpdatedAt = now;
    }
}

void addDevRoutes(Router& router, ServiceState& state, FaultTable& faults) {
    // One path segment. pathId reads group 1, so a pattern that uses this must not put another
    // capturing group in front of it.
    const std::string id = "([^/]+)";
    router.route(
        "GET", "/dev/?", [](Call&, httplib::Response& response) { answer(response, 200, index()); },
        false);

    router.route(
        "POST", "/dev/suggestions/" + id + "/review",
        [&state](Call& call, httplib::Response& response) {
            // An id that is not a number and an id that is not stored both end up as end(), so one
            // check below answers 404 for both. That check runs before the decision is looked at,
            // so an unknown id gives 404 even with a bad body.
            auto it =
                pathId(call) ? state.suggestions.find(*pathId(call)) : state.suggestions.end();
            const auto body = objectBody(call.request);
            if (it == state.suggestions.end()) {
                refuse(response, 404, QStringLiteral("no such suggestion"));
                return;
            }
            // A malformed body, a missing field and a value that is not a string all become an
            // empty decision, which the next check refuses with 400.
            const QString decision = body ? body->value("decision").toString() : QString();
            if (decision != QLatin1String("accept") && decision != QLatin1String("reject")) {
                refuse(response, 400, QStringLiteral("decision must be accept or reject"));
                return;
            }
            SuggestionRecord& suggestion = it->second;
            // The request says accept or reject in English, but the record keeps the matching text
            // from Labels.
            suggestion.status =
                decision == QLatin1String("accept") ? Labels::accept : Labels::reject;
            // This may insert a user, which leaves the suggestion reference valid because users
            // and suggestions are separate containers.
            suggestion.reviewerId = reviewerId(state);
            suggestion.updatedAt = ServiceState::now();
            if (decision == QLatin1String("accept")) {
                applyAcceptedSuggestion(state, suggestion);
            }
            // Built last, so that the answer shows the new status, reviewer and time.
            answer(response, 200, Answers::suggestion(state, suggestion, call.origin));
        },
        false);

    router.route(
        "POST", "/dev/inbox",
        [&state](Call& call, httplib::Response& response) {
            const auto body = objectBody(call.request);
            // A missing key is not a string either, so this covers absent and wrongly typed
            // fields; empty strings pass.
            if (!body || !body->value("title").isString() || !body->value("message").isString()) {
                refuse(response, 400, QStringLiteral("title and message are required"));
                return;
            }
            InboxRecord message;
            message.id = state.newId();
            message.createdAt = message.updatedAt = ServiceState::now();
            message.title = body->value("title").toString();
            message.message = body->value("message").toString();
            state.inbox[message.id] = message;
            answer(response, 201, Answers::inboxMessage(message, 0, call.origin));
        },
        false);

    router.route(
        "POST", "/dev/categories/" + id + "/touch",
        [&state](Call& call, httplib::Response& response) {
            auto it = pathId(call) ? state.categories.find(*pathId(call)) : state.categories.end();
            const auto body = objectBody(call.request);
            if (it == state.categories.end() || !body) {
                refuse(response, 404, QStringLiteral("no such category"));
                return;
            }
            // A string in "at" is stored exactly as sent, without being parsed as a time. Without
            // it, or with another type, the current time is used, so an empty body is enough.
            it->second.contentUpdatedAt =
                body->value("at").isString() ? body->value("at").toString() : ServiceState::now();
            answer(response, 200, Answers::category(state, it->second, call.origin));
        },
        false);

    router.route(
        "POST", "/dev/faults",
        [&faults](Call& call, httplib::Response& response) {
            const auto body = objectBody(call.request);
            // Stays the answer only when there is no object to parse; otherwise Fault::fromJson
            // replaces it with the precise reason for its refusal.
            QString error = QStringLiteral("a JSON object is expected");
            std::optional<Fault> fault = body ? Fault::fromJson(*body, &error) : std::nullopt;
            if (!fault) {
                refuse(response, 400, error);
                return;
            }
            faults.add(*fault);
            // Echoes the fault as parsed, with defaults filled in: a body holding only a path
            // comes back with count 1 and status 0.
            answer(response, 201, fault->toJson());
        },
        false);
    router.route(
        "GET", "/dev/faults",
        [&faults](Call&, httplib::Response& response) {
            QJsonArray list;
            // list() returns a copy made under the table's lock, so calls that use up faults
            // meanwhile cannot disturb this loop.
            for (const Fault& fault : faults.list()) {
                list.append(fault.toJson());
            }
            answer(response, 200, QJsonDocument(list));
        },
        false);
    router.route(
        "DELETE", "/dev/faults",
        [&faults](Call&, httplib::Response& response) {
            faults.clear();
            answer(response, 200, QJsonObject{{"message", "faults cleared"}});
        },
        false);

    router.route(
        "GET", "/dev/last-request",
        [&router](Call&, httplib::Response& response) {
            answer(response, 200, router.lastRequest());
        },
        false);
    router.route(
        "GET", "/dev/requests",
        [&router](Call&, httplib::Response& response) {
            answer(response, 200, router.requestCounts());
        },
        false);
    router.route(
        "DELETE", "/dev/requests",
        [&router](Call&, httplib::Response& response) {
            router.clearRequestLog();
            answer(response, 200, QJsonObject{{"message", "request log cleared"}});
        },
        false);

    router.route(
        "GET", "/dev/codes",
        [&state](Call&, httplib::Response& response) {
            QJsonObject codes;
            for (const auto& [phone, pending] : state.codes) {
                codes.insert(phone, pending.code);
            }
            answer(response, 200, codes);
        },
        false);
    router.route(
        "POST", "/dev/tokens/expire",
        [&state](Call&, httplib::Response& response) {
            // One second back rather than now, so that the sessions are already past their time
            // when the answer goes out. They stay in state.sessions; KeptState::load drops them if
            // they are saved and read again.
            const QDateTime past = QDateTime::currentDateTimeUtc().addSecs(-1);
            for (auto& [token, session] : state.sessions) {
                session.expiresAt = past;
            }
            answer(response, 200, QJsonObject{{"message", "every token expired"}});
        },
        false);
}
