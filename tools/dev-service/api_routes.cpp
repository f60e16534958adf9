/*
 * Implements the HTTP API over the in-memory ServiceState: sign-in by code, profile, categories
 * and words, comments, suggestions, inbox and uploaded media. addApiRoutes ties each path to a
 * handler, which reads the request from Call, checks it, changes or reads the state and writes one
 * response. Handlers refuse and return at the first failed check, and store their changes only
 * after the checks have passed. Sign-in takes two calls: sendVerifyCode stores a code for a phone
 * number, then getToken trades it for a session. The JSON forms come from Answers, except for the
 * word list, which builds its own.
 */
#include <openssl/rand.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <cstdio>

#include "answers.h"
#include "routes.h"

namespace {

// Used for the page count, the slice and the page check in listSuggestions, so changing it here
// keeps the three in step.
constexpr int kSuggestionsPerPage = 10;
// 2097152 bytes; a picture of exactly this size is still accepted. The refusal text in updateUser
// spells the limit out as 2 MB, so change both together.
constexpr size_t kMaxPhotoBytes = 2 * 1024 * 1024;
// Counted in QString units after trimming. addComment repeats the number in its refusal text.
constexpr int kMaxCommentLength = 1000;

// An empty body is a parse error too, so it gives nullopt. Success says nothing about the
// top-level type: callers must still check isObject() or isArray() before using the document.
std::optional<QJsonDocument> jsonBody(const httplib::Request& request) {
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(request.body), &error);
    if (error.error != QJsonParseError::NoError) {
        return std::nullopt;
    }
    return document;
}

// Reads capture group `index` of the matched route; group 1 is the id in the patterns of
// addApiRoutes. The patterns accept any text without a slash, so "abc", "12x" or a number too
// large for 64 bits gets this far and gives nullopt, which the handlers answer with 404.
std::optional<qint64> pathId(const Call& call, int index = 1) {
    bool ok = false;
    const qint64 id = QString::fromStdString(call.match[index].str()).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

QString fieldError(const QString& field, const QString& message) {
    return QStringLiteral("%1: %2").arg(field, message);
}

// The remainder lies in 0..89999, so the code lies in 10000..99999 and has five digits without
// padding. A value of 90005 gives 10005.
QString randomCode() {
    unsigned char bytes[4];
    RAND_bytes(bytes, sizeof bytes);
    // Each byte is widened to quint32 before the shift; as a plain int, a high first byte shifted
    // by 24 would not fit.
    const quint32 value = (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) |
                          (quint32(bytes[2]) << 8) | quint32(bytes[3]);
    return QString::number(10000 + value % 90000);
}

// Makes an uploaded name usable as the last segment of a media path. A slash becomes an
// underscore, so the name can't add segments, and "my photo.png" becomes "my_photo.png". A
// character outside the basic plane is two QChars and gives two underscores.
QString safeFileName(const std::string& name) {
    QString safe;
    for (const QChar c : QString::fromStdString(name)) {
        safe.append(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-')
                        ? c
                        : QLatin1Char('_'));
    }
    // Cuts from the front, because contentTypeOf needs the extension at the end of the name.
    return safe.isEmpty() ? QStringLiteral("photo") : safe.right(80);
}

// Goes by the extension alone, in either case; the bytes are not examined. updateUser stores the
// result beside the picture and getMedia sends it back as the content type.
std::string contentTypeOf(const QString& fileName) {
    const QString lower = fileName.toLower();
    if (lower.endsWith(".png"))
        return "image/png";
    if (lower.endsWith(".jpg") || lower.endsWith(".jpeg"))
        return "image/jpeg";
    if (lower.endsWith(".gif"))
        return "image/gif";
    if (lower.endsWith(".webp"))
        return "image/webp";
    if (lower.endsWith(".svg"))
        return "image/svg+xml";
    return "application/octet-stream";
}

// ---- sign-in ----

void sendVerifyCode(ServiceState& state, const ServiceOptions& options, Call& call,
                    httplib::Response& response) {
    const auto body = jsonBody(call.request);
    // A body that isn't an object, a missing key and a value that isn't a string all end as an
    // empty text, which the pattern below refuses.
    const QString phone =
        body && body->isObject() ? body->object().value("phone").toString().trimmed() : QString();
    // Five to fifteen digits with an optional plus. The plus stays part of the number, so "+12345"
    // and "12345" are different keys in state.codes and different users.
    static const QRegularExpression digits(QStringLiteral("^\\+?[0-9]{5,15}$"));
    if (!digits.match(phone).hasMatch()) {
        refuse(response, 400, fieldError("phone", "a mobile number of digits is required"));
        return;
    }
    const QString code = options.fixedCode.value_or(randomCode());
    // Assignment replaces a code still pending for this number, so only the newest one works.
    state.codes[phone] = ServiceState::PendingCode{
        code, QDateTime::currentDateTimeUtc().addSecs(options.codeLifetimeSeconds)};
    // The console is where the code is delivered: the answer carries null under `verifyCode`.
    std::printf("verification code for %s: %s\n", phone.toUtf8().constData(),
                code.toUtf8().constData());
    // Standard output may be buffered when it goes to a pipe or a file. Without the flush the code
    // could appear long after it was asked for.
    std::fflush(stdout);

    // Stays null for a number without a user. No record is created at this point; getToken does
    // that once the code has been confirmed.
    QJsonValue user = QJsonValue::Null;
    for (const auto& [id, record] : state.users) {
        if (record.phoneNumber == phone) {
            user = Answers::user(state, record, call.origin);
        }
    }
    answer(response, 200, QJsonObject{{"user", user}, {"verifyCode", QJsonValue::Null}});
}

// The phone number arrives as `username` and the code as `password`. A correct code signs in an
// existing user or creates one, so there is no separate registration.
void getToken(ServiceState& state, const ServiceOptions& options, Call& call,
              httplib::Response& response) {
    const auto body = jsonBody(call.request);
    if (!body || !body->isObject() || !body->object().value("username").isString() ||
        !body->object().value("password").isString()) {
        refuse(response, 400, QStringLiteral("username and password are required"));
        return;
    }
    const QString phone = body->object().value("username").toString().trimmed();
    const QString code = body->object().value("password").toString().trimmed();
    auto pending = state.codes.find(phone);
    // An unknown number, a wrong code and an expired code get the same answer. A code counts as
    // expired at the very moment of expiresAt. A refused attempt leaves the pending code in place,
    // so the user can try again.
    if (pending == state.codes.end() || pending->second.code != code ||
        pending->second.expiresAt <= QDateTime::currentDateTimeUtc()) {
        refuse(response, 401, QStringLiteral("No active account found with the given credentials"));
        return;
    }
    // Makes the code good for one sign-in. The iterator is invalid from here on.
    state.codes.erase(pending);

    // 0 stands for "no user found", which relies on no user having the id 0.
    qint64 userId = 0;
    for (const auto& [id, record] : state.users) {
        if (record.phoneNumber == phone) {
            userId = id;
        }
    }
    if (userId == 0) {
        // A new user has just a number, an id and times; updateUser fills in the names and picture
        // later.
        UserRecord user;
        user.id = userId = state.newId();
        user.createdAt = user.updatedAt = ServiceState::now();
        user.phoneNumber = phone;
        state.users[user.id] = user;
    }
    // 20 random bytes, written as 40 hex digits. The text itself is the key of the session, so
    // several sessions of one user can exist side by side.
    const QString access = randomHex(20);
    state.sessions[access] = ServiceState::Session{
        userId, QDateTime::currentDateTimeUtc().addSecs(options.tokenLifetimeSeconds)};
    answer(response, 200, QJsonObject{{"access", access}, {"refresh", randomHex(20)}});
}

// ---- profile ----

void getUser(ServiceState& state, Call& call, httplib::Response& response) {
    // at() throws for an unknown id, so call.userId must already name an existing user when this
    // handler runs.
    answer(response, 200, Answers::user(state, state.users.at(call.userId), call.origin));
}

// Changes the fields present in the form and leaves the others as they were. Text fields and the
// picture come in the same multipart request.
void updateUser(ServiceState& state, Call& call, httplib::Response& response) {
    if (!call.request.is_multipart_form_data()) {
        refuse(response, 400, QStringLiteral("a multipart form is expected"));
        return;
    }
    // A copy, written back only at the end. If first_name is fine but the photo is refused, the
    // stored user keeps the old name as well.
    UserRecord user = state.users.at(call.userId);
    for (const char* key : {"first_name", "last_name", "gender", "notification_token"}) {
        if (!call.request.has_file(key)) {
            continue;
        }
        const httplib::MultipartFormData part = call.request.get_file_value(key);
        // httplib keeps text parts and file parts together, so has_file() is true for both. A part
        // with a file name is an upload and is ignored for these text keys.
        if (!part.filename.empty()) {
            continue;
        }
        const QString value = QString::fromStdString(part.content).trimmed();
        // Just the two names are checked for blank and length. An empty gender or
        // notification_token is stored as an empty text, which Answers writes as "" and not null.
        const bool name = std::string(key) == "first_name" || std::string(key) == "last_name";
        if (name && value.isEmpty()) {
            refuse(response, 400, fieldError(key, "This field may not be blank."));
            return;
        }
        if (name && value.size() > 50) {
            refuse(response, 400, fieldError(key, "at most 50 characters"));
            return;
        }
        // All four choices are lvalues of the same type, so the expression binds to the member
        // itself and the assignment below changes the copied user. A key added to the loop needs
        // its own branch here, or it would land in notificationToken.
        std::optional<QString>& field = std::string(key) == "first_name"  ? user.firstName
                                        : std::string(key) == "last_name" ? user.lastName
                                        : std::string(key) == "gender"    ? user.gender
                                                                          : user.notificationToken;
        field = value;
    }
    // The reverse of the rule for text keys: here a part without a file name is refused instead of
    // skipped.
    if (call.request.has_file("photo")) {
        const httplib::MultipartFormData photo = call.request.get_file_value("photo");
        if (photo.filename.empty()) {
            refuse(response, 400, fieldError("photo", "The submitted data was not a file."));
            return;
        }
        if (photo.content.empty() || photo.content.size() > kMaxPhotoBytes) {
            refuse(response, 400, fieldError("photo", "a picture of at most 2 MB is expected"));
            return;
        }
        const QString fileName = safeFileName(photo.filename);
        // A fresh id goes into each path, so a second upload of the same name gets its own
        // address. User 7 with id 31 and me.png gives "/media/users/7/31-me.png". This is the
        // exact key getMedia looks up.
        const QString path =
            QStringLiteral("/media/users/%1/%2-%3").arg(user.id).arg(state.newId()).arg(fileName);
        state.media[path.toStdString()] = MediaFile{contentTypeOf(fileName), photo.content};
        user.photo = path;
    }
    user.updatedAt = ServiceState::now();
    state.users[user.id] = user;
    answer(response, 200, Answers::user(state, user, call.origin));
}

// ---- content ----

void getCategories(ServiceState& state, Call& call, httplib::Response& response) {
    // Pointers into the state avoid copying records for the sort. They hold because nothing is
    // added or removed before the answer is built.
    std::vector<const CategoryRecord*> visible;
    for (const auto& [id, category] : state.categories) {
        if (category.visible) {
            visible.push_back(&category);
        }
    }
    // Lower priority numbers come first. The stable sort keeps categories of equal priority in the
    // order the state lists them, so the answer doesn't shuffle between calls.
    std::stable_sort(visible.begin(), visible.end(),
                     [](auto* a, auto* b) { return a->priority < b->priority; });
    QJsonArray list;
    for (const CategoryRecord* category : visible) {
        list.append(Answers::category(state, *category, call.origin));
    }
    answer(response, 200, QJsonDocument(list));
}

// Writes the same keys as Answers::word, but inline so the nested objects can be reused. A key
// added to one must be added to the other. Hidden words are left out, while a hidden category can
// still be asked for by id.
void getWordsOfCategory(ServiceState& state, Call& call, httplib::Response& response) {
    const CategoryRecord* category = state.category(pathId(call));
    if (!category) {
        refuse(response, 404, QStringLiteral("Not found."));
        return;
    }
    // The category and its authors are written once and shared by every word.
    const QJsonObject nested = Answers::category(state, *category, call.origin);
    // Keyed by author id and living for this request only. For 300 words by two authors, two user
    // objects are built. An id without a user is remembered as null, so it isn't looked up again.
    std::map<qint64, QJsonValue> authors;
    QJsonArray list;
    for (const auto& [id, word] : state.words) {
        if (word.categoryId != category->id || !word.visible) {
            continue;
        }
        QJsonValue author = QJsonValue::Null;
        if (word.authorId) {
            auto it = authors.find(*word.authorId);
            if (it == authors.end()) {
                const UserRecord* user = state.user(word.authorId);
                it = authors
                         .emplace(*word.authorId,
                                  user ? QJsonValue(Answers::user(state, *user, call.origin))
                                       : QJsonValue(QJsonValue::Null))
                         .first;
            }
            author = it->second;
        }
        list.append(QJsonObject{{"id", word.id},
                                {"created_at", word.createdAt},
                                {"updated_at", word.updatedAt},
                                {"user", author},
                                {"category", nested},
                                {"name", word.name},
                                {"description", word.description},
                                {"is_visible", word.visible}});
    }
    answer(response, 200, QJsonDocument(list));
}

// ---- comments ----

void getComments(ServiceState& state, Call& call, httplib::Response& response) {
    const WordRecord* word = state.word(pathId(call));
    if (!word) {
        refuse(response, 404, QStringLiteral("Not found."));
        return;
    }
    QJsonArray list;
    for (const auto& [id, comment] : state.comments) {
        if (comment.wordId == word->id) {
            list.append(Answers::comment(state, comment, call.origin));
        }
    }
    answer(response, 200, QJsonDocument(list));
}

// Checks in this order: the word exists (404), the comment is a string (400), it isn't blank
// (400), it isn't too long (422). An id is taken only after all four have passed.
void addComment(ServiceState& state, Call& call, httplib::Response& response) {
    const WordRecord* word = state.word(pathId(call));
    if (!word) {
        refuse(response, 404, QStringLiteral("Not found."));
        return;
    }
    const auto body = jsonBody(call.request);
    if (!body || !body->isObject() || !body->object().value("comment").isString()) {
        refuse(response, 400, fieldError("comment", "This field is required."));
        return;
    }
    // Trimmed before the checks, so a comment of spaces counts as blank and outer spaces don't
    // count towards the length.
    const QString text = body->object().value("comment").toString().trimmed();
    if (text.isEmpty()) {
        refuse(response, 400, fieldError("comment", "This field may not be blank."));
        return;
    }
    if (text.size() > kMaxCommentLength) {
        refuse(response, 422, fieldError("comment", "at most 1000 characters"));
        return;
    }
    CommentRecord comment;
    comment.id = state.newId();
    comment.wordId = word->id;
    comment.userId = call.userId;
    comment.createdAt = comment.updatedAt = ServiceState::now();
    comment.text = text;
    state.comments[comment.id] = comment;
    answer(response, 201, Answers::comment(state, comment, call.origin));
}

void deleteComment(ServiceState& state, Call& call, httplib::Response& response) {
    // The id is dereferenced only in the branch where it parsed; a bad id takes the same path as
    // an unknown one.
    auto it = pathId(call) ? state.comments.find(*pathId(call)) : state.comments.end();
    if (it == state.comments.end()) {
        refuse(response, 404, QStringLiteral("Not found."));
        return;
    }
    // Only the author may delete. This comes after the lookup, so a missing comment gives 404 and
    // someone else's gives 403.
    if (it->second.userId != call.userId) {
        refuse(response, 403, QStringLiteral("You do not have permission to perform this action."));
        return;
    }
    state.comments.erase(it);
    answer(response, 200, QJsonObject{{"message", "comment deleted successfully"}});
}

void reportComment(ServiceState& state, Call& call, httplib::Response& response) {
    auto it = pathId(call) ? state.comments.find(*pathId(call)) : state.comments.end();
    if (it == state.comments.end()) {
        refuse(response, 404, QStringLiteral("Not found."));
        return;
    }
    if (it->second.userId == call.userId) {
        refuse(response, 400, QStringLiteral("You cannot report your own comment."));
        return;
    }
    // insert() reports whether the user was new to reportedBy. A repeated report changes nothing
    // and still gets 200, with a different message.
    const bool first = it->second.reportedBy.insert(call.userId).second;
    answer(response, 200,
           QJsonObject{{"message", first ? "comment reported successfully"
                                         : "you have already reported this comment"}});
}

// ---- suggestions ----

void sendSuggestions(ServiceState& state, Call& call, httplib::Response& response) {
    const auto body = jsonBody(call.request);
    if (!body || !body->isArray()) {
        refuse(response, 400, QStringLiteral("a JSON array of suggestions is expected"));
        return;
    }
    std::vector<SuggestionRecord> accepted;
    const QJsonArray items = body->array();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString where = QStringLiteral("[%1]").arg(i);
        if (!items.at(i).isObject()) {
            refuse(response, 400, fieldError(where, "an object is expected"));
            return;
        }
        const QJsonObject item = items.at(i).toObject();
        SuggestionRecord suggestion;
        suggestion.actionType = item.value("action_type").toString();
        suggestion.name = item.value("name").toString().trimmed();
        if (item.value("description").isString()) {
            suggestion.description = item.value("description").toString();
        }
        // A number sent as a string is treated as absent. toInteger() gives 0 for a fraction such
        // as 3.5, and that 0 then goes through the same lookup as other ids.
        if (item.value("category_id").isDouble()) {
            suggestion.categoryId = item.value("category_id").toInteger();
        }
        if (item.value("dictionary_id").isDouble()) {
            suggestion.dictionaryId = item.value("dictionary_id").toInteger();
        }
        // Refers into `suggestion`, so it must not be used after the record is moved into
        // `accepted`.
        const QString& action = suggestion.actionType;
        if (action != Labels::add && action != Labels::edit && action != Labels::remove) {
            refuse(response, 400, fieldError(where + ".action_type", "not a known action"));
            return;
        }
        if (suggestion.name.isEmpty()) {
            refuse(response, 400, fieldError(where + ".name", "This field may not be blank."));
            return;
        }
        // A category that was given must exist for every action, even where it is optional.
        if (suggestion.categoryId && !state.category(suggestion.categoryId)) {
            refuse(response, 422, fieldError(where + ".category_id", "no such category"));
            return;
        }
        if (action == Labels::add && !suggestion.categoryId) {
            refuse(response, 422, fieldError(where + ".category_id", "required for an addition"));
            return;
        }
        if (action != Labels::add) {
            // Editing and removing need an existing word. Its present name and description are
            // copied into the suggestion, so they stay as they were even if the word changes
            // later.
            const WordRecord* word = state.word(suggestion.dictionaryId);
            if (!word) {
                refuse(response, 422, fieldError(where + ".dictionary_id", "no such word"));
                return;
            }
            suggestion.originalName = word->name;
            suggestion.originalDescription = word->description;
            // Without a category of its own, the suggestion takes that of the word.
            if (!suggestion.categoryId) {
                suggestion.categoryId = word->categoryId;
            }
        } else {
            // The name must match exactly, case included, and hidden words count too.
            // Dereferencing categoryId is allowed because an addition without one was refused
            // above.
            for (const auto& [id, word] : state.words) {
                if (word.categoryId == *suggestion.categoryId && word.name == suggestion.name) {
                    refuse(response, 409,
                           fieldError(where + ".name", "the word is already in the category"));
                    return;
                }
            }
        }
        accepted.push_back(std::move(suggestion));
    }
    QJsonArray list;
    for (SuggestionRecord& suggestion : accepted) {
        // Ids follow the order of the request, and fields such as status and userId are set here,
        // so a client can't supply them.
        suggestion.id = state.newId();
        suggestion.userId = call.userId;
        suggestion.status = Labels::wait;
        suggestion.createdAt = suggestion.updatedAt = ServiceState::now();
        state.suggestions[suggestion.id] = suggestion;
        list.append(Answers::suggestion(state, suggestion, call.origin));
    }
    answer(response, 201, QJsonDocument(list));
}

// Lists the caller's own suggestions in pages. The full list is gathered first, because `count`
// and the number of pages cover all of them and not just the page sent.
void listSuggestions(ServiceState& state, Call& call, httplib::Response& response) {
    std::vector<const SuggestionRecord*> mine;
    for (auto it = state.suggestions.rbegin(); it != state.suggestions.rend(); ++it) {
        if (it->second.userId == call.userId) {
            mine.push_back(&it->second);  // newest first
        }
    }
    int page = 1;
    if (call.request.has_param("page")) {
        bool ok = false;
        // Text that isn't a number and numbers below 1 get the same 404 as a page past the end.
        // Without the parameter, page 1 is sent.
        page = QString::fromStdString(call.request.get_param_value("page")).toInt(&ok);
        if (!ok || page < 1) {
            refuse(response, 404, QStringLiteral("Invalid page."));
            return;
        }
    }
    const int count = static_cast<int>(mine.size());
    // Rounds up: 10 suggestions give 19 / 10 = 1 page and 11 give 20 / 10 = 2. The minimum of 1
    // lets a user without suggestions open page 1 and get an empty list.
    const int pages = std::max(1, (count + kSuggestionsPerPage - 1) / kSuggestionsPerPage);
    if (page > pages) {
        refuse(response, 404, QStringLiteral("Invalid page."));
        return;
    }
    QJsonArray results;
    // With 23 suggestions, page 3 runs from index 20 to 22, as min() stops it at the count. The
    // check against `pages` comes first, which also keeps a huge page number out of these
    // multiplications.
    for (int i = (page - 1) * kSuggestionsPerPage; i < std::min(count, page * kSuggestionsPerPage);
         ++i) {
        results.append(Answers::suggestion(state, *mine[i], call.origin));
    }
    // Must stay equal to the route registered for this handler, or the links would lead nowhere.
    const QString base = call.origin + QStringLiteral("/api/dictionaries/suggestions/paginated");
    const QJsonValue next =
        page < pages ? QJsonValue(base + QStringLiteral("?page=%1").arg(page + 1)) : QJsonValue();
    // Page 1 has no previous page, and page 2 links to the bare address, which means page 1. From
    // page 3 on the number is written: page 3 links back to "?page=2".
    const QJsonValue previous = page == 1 ? QJsonValue()
                                : page == 2
                                    ? QJsonValue(base)
                                    : QJsonValue(base + QStringLiteral("?page=%1").arg(page - 1));
    answer(response, 200,
           QJsonObject{
               {"count", count}, {"next", next}, {"previous", previous}, {"results", results}});
}

// ---- inbox, articles, settings ----

void getInbox(ServiceState& state, Call& call, httplib::Response& response) {
    QJsonArray list;
    // Walks the inbox backwards, so the entries with the highest keys come first. The messages are
    // shared by all users; just the read mark differs.
    for (auto it = state.inbox.rbegin(); it != state.inbox.rend(); ++it) {
        list.append(Answers::inboxMessage(it->second, call.userId, call.origin));
    }
    answer(response, 200, QJsonDocument(list));
}

void readInbox(ServiceState& state, Call& call, httplib::Response& response) {
    auto it = pathId(call) ? state.inbox.find(*pathId(call)) : state.inbox.end();
    if (it == state.inbox.end()) {
        refuse(response, 404, QStringLiteral("Not found."));
        return;
    }
    // Marking a message twice does no harm: inboxMessage and unreadCount ask only whether the user
    // is in readBy at all.
    it->second.readBy.insert(call.userId);
    answer(response, 200, QJsonObject{{"message", "message marked as read"}});
}

void unreadCount(ServiceState& state, Call& call, httplib::Response& response) {
    int count = 0;
    for (const auto& [id, message] : state.inbox) {
        count += message.readBy.count(call.userId) ? 0 : 1;
    }
    answer(response, 200, QJsonObject{{"count", count}});
}

void getArticles(ServiceState& state, Call& call, httplib::Response& response) {
    QJsonArray list;
    for (const auto& [id, article] : state.articles) {
        list.append(Answers::article(article, call.origin));
    }
    answer(response, 200, QJsonDocument(list));
}

void getSettings(ServiceState& state, Call& call, httplib::Response& response) {
    QJsonArray list;
    for (const auto& [id, settings] : state.settings) {
        list.append(Answers::settings(settings, call.origin));
    }
    answer(response, 200, QJsonDocument(list));
}

void getMedia(ServiceState& state, Call& call, httplib::Response& response) {
    // The whole request path is the key, so it must equal the path stored at upload character for
    // character. The bytes come from memory and no file is opened.
    auto it = state.media.find(call.request.path);
    if (it == state.media.end()) {
        refuse(response, 404, QStringLiteral("Not found."));
        return;
    }
    response.status = 200;
    response.set_content(it->second.bytes, it->second.contentType);
}

}  // namespace

// Gives two lower-case hex digits per byte, so the text is twice as long as `bytes`. The count
// must not be negative, as it is cast to size_t for the buffer.
QString randomHex(int bytes) {
    std::vector<unsigned char> buffer(static_cast<size_t>(bytes));
    RAND_bytes(buffer.data(), bytes);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(buffer.data()), bytes).toHex());
}

// The registered handlers keep references to `state` and `options`, so both must outlive the
// router.
void addApiRoutes(Router& router, ServiceState& state, const ServiceOptions& options) {
    // Adapts a plain function to the two-argument form the router takes. The function pointer is
    // captured by value because the parameter is gone once bind returns; the state is captured by
    // reference so all handlers share it.
    auto bind = [&state](void (*handler)(ServiceState&, Call&, httplib::Response&)) {
        return [&state, handler](Call& call, httplib::Response& response) {
            handler(state, call, response);
        };
    };
    auto bindOptions = [&state, &options](void (*handler)(ServiceState&, const ServiceOptions&,
                                                          Call&, httplib::Response&)) {
        return [&state, &options, handler](Call& call, httplib::Response& response) {
            handler(state, options, call, response);
        };
    };
    // One path segment in one capture group, which is the group 1 that pathId reads. It isn't
    // limited to digits, so a malformed id reaches the handler and gets its JSON refusal.
    const std::string id = "([^/]+)";
    // The three handlers registered with false don't read call.userId. A handler that does read it
    // belongs with true, as getUser and updateUser throw for an unknown id.
    router.route("POST", "/api/auth/sendVerifyCode/", bindOptions(sendVerifyCode), false);
    router.route("POST", "/api/oauth/token/", bindOptions(getToken), false);
    router.route("GET", "/api/user/info", bind(getUser), true);
    router.route("PATCH", "/api/user/info", bind(updateUser), true);
    router.route("GET", "/api/categories", bind(getCategories), true);
    router.route("GET", "/api/categories/" + id + "/dictionaries", bind(getWordsOfCategory), true);
    router.route("GET", "/api/dictionaries/" + id + "/comment", bind(getComments), true);
    router.route("POST", "/api/dictionaries/" + id + "/comment", bind(addComment), true);
    router.route("DELETE", "/api/dictionaries/comment/" + id, bind(deleteComment), true);
    router.route("POST", "/api/dictionaries/comment/" + id + "/report", bind(reportComment), true);
    router.route("POST", "/api/dictionaries/suggestions/send", bind(sendSuggestions), true);
    router.route("GET", "/api/dictionaries/suggestions/paginated", bind(listSuggestions), true);
    router.route("GET", "/api/inbox", bind(getInbox), true);
    router.route("POST", "/api/inbox/" + id + "/read", bind(readInbox), true);
    router.route("GET", "/api/inbox/unread/count", bind(unreadCount), true);
    router.route("GET", "/api/books", bind(getArticles), true);
    router.route("GET", "/api/settings", bind(getSettings), true);
    // Has no capture group, since getMedia uses the full path. The prefix must match the one
    // updateUser puts in front of uploaded pictures.
    router.route("GET", "/media/.+", bind(getMedia), false);
}
