/*
 * Builds the service's starting data: loadSeed turns a folder of JSON files into records in
 * ServiceState, and addSyntheticWords appends generated ones. A Loader lives for one load and
 * carries the id counters and lookup maps from step to step. Users come first because words take
 * their authors from them, and comments come after both because they find their word by name and
 * their author by phone. Records go straight into the state, so a load that fails part-way leaves
 * the earlier ones there. Nothing here takes the state's mutex, so both functions belong before
 * the server starts its threads.
 */
#include "seed_loader.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <map>

#include "media.h"

namespace {

// One fixed time for the records made here, so that two runs on the same seed give the same dates.
// It has the form ServiceState describes: UTC, ISO 8601 with milliseconds.
const QString kSeedTime = QStringLiteral("2024-03-01T09:30:00.000Z");

// Prints the reason itself, so callers only pass the failure on. Only syntax is checked: Qt's
// array() and object() are empty for a document of another shape, so a wrong top-level type loads
// as no records, not as an error.
std::optional<QJsonDocument> readJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "seed: cannot read %s\n", qPrintable(path));
        return std::nullopt;
    }
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        std::fprintf(stderr, "seed: %s: %s at %d\n", qPrintable(path),
                     qPrintable(error.errorString()), error.offset);
        return std::nullopt;
    }
    return document;
}

// Stores the generated PNG under `path` and hands the same path back, so that a record's photo and
// its media key cannot differ. Callers multiply the id by a constant to vary the colour: users 1
// and 2 get hues 71 and 142.
QString addPicture(ServiceState& state, const QString& path, int hue) {
    state.media[path.toStdString()] = MediaFile{"image/png", Media::picture(hue)};
    return path;
}

struct Loader {
    Loader(ServiceState& s, QDir f) : state(s), folder(std::move(f)) {}

    ServiceState& state;
    QDir folder;
    // Filled by users() and read by comments(). If a phone number occurs twice, the later user
    // replaces the earlier one here.
    std::map<QString, qint64> userByPhone;
    // Word names may repeat across categories; the word loaded last keeps the entry, and comments
    // on that name go to it.
    std::map<QString, qint64> wordByName;
    // Counters are members, not locals, because categories() calls itself and words() runs once
    // per category file. Seed words count from 1000 and ServiceState::newId() from 100000, so the
    // two ranges stay apart for up to 99000 seed words.
    qint64 nextCategoryId = 1;
    qint64 nextWordId = 1000;
    size_t nextAuthor = 0;
    std::vector<qint64> authors;

    bool users() {
        const auto document = readJson(folder.filePath("users.json"));
        if (!document) {
            return false;
        }
        // Ids follow the order of the file, so moving an entry changes the id and the picture path
        // of those after it.
        qint64 id = 1;
        for (const QJsonValue& value : document->array()) {
            const QJsonObject json = value.toObject();
            UserRecord user;
            user.id = id++;
            user.createdAt = user.updatedAt = kSeedTime;
            user.phoneNumber = json.value("phone").toString();
            user.firstName = json.value("first_name").toString();
            user.lastName = json.value("last_name").toString();
            user.photo = addPicture(state, QStringLiteral("/media/users/%1.png").arg(user.id),
                                    static_cast<int>(user.id * 71));
            state.users[user.id] = user;
            userByPhone[user.phoneNumber] = user.id;
            authors.push_back(user.id);
        }
        return true;
    }

    // Walks the tree depth first: a category gets its id and its words before its children are
    // visited. For A with children B and C, followed by D, the ids are 1, 2, 3, 4 in the order A,
    // B, C, D.
    bool categories(const QJsonArray& list, std::optional<qint64> parent) {
        // Local to the call, so numbering restarts within each list of siblings: with A (children
        // B, C) and D, the priorities are A 1, B 1, C 2, D 2.
        qint64 priority = 1;
        for (const QJsonValue& value : list) {
            const QJsonObject json = value.toObject();
            CategoryRecord category;
            category.id = nextCategoryId++;
            category.createdAt = category.updatedAt = category.contentUpdatedAt = kSeedTime;
            category.title = json.value("title").toString();
            category.description = json.value("description").toString();
            category.priority = priority++;
            category.parentId = parent;
            category.photo =
                addPicture(state, QStringLiteral("/media/categories/%1.png").arg(category.id),
                           static_cast<int>(category.id * 47));
            state.categories[category.id] = category;
            // The key only finds the words file; it is not stored in the record.
            const QString key = json.value("key").toString();
            const QString wordsFile = folder.filePath(QStringLiteral("words/%1.json").arg(key));
            // A category without a words file is allowed, such as one that only groups others. A
            // file that exists but cannot be parsed stops the whole load.
            if (QFile::exists(wordsFile) && !words(wordsFile, category.id)) {
                return false;
            }
            // A missing "children" gives an empty array, so the call returns true at once and the
            // recursion ends at the leaves.
            if (!categories(json.value("children").toArray(), category.id)) {
                return false;
            }
        }
        return true;
    }

    bool words(const QString& path, qint64 categoryId) {
        const auto document = readJson(path);
        if (!document) {
            return false;
        }
        for (const QJsonValue& value : document->array()) {
            const QJsonObject json = value.toObject();
            WordRecord word;
            word.id = nextWordId++;
            word.categoryId = categoryId;
            // Authors are dealt out in turn, and the turn carries on from one category to the
            // next: with three users, words get authors 1, 2, 3, 1. The empty() test keeps the
            // modulo from dividing by zero when there are no users.
            word.authorId = authors.empty()
                                ? std::nullopt
                                : std::optional<qint64>(authors[nextAuthor++ % authors.size()]);
            word.createdAt = word.updatedAt = kSeedTime;
            word.name = json.value("name").toString();
            word.description = json.value("description").toString();
            state.words[word.id] = word;
            wordByName[word.name] = word.id;
        }
        return true;
    }

    bool comments() {
        const auto document = readJson(folder.filePath("comments.json"));
        if (!document) {
            return false;
        }
        qint64 id = 1;
        for (const QJsonValue& value : document->array()) {
            const QJsonObject json = value.toObject();
            auto word = wordByName.find(json.value("word").toString());
            auto author = userByPhone.find(json.value("author_phone").toString());
            // Both texts must match exactly. An unmatched one fails the load, so a renamed word
            // has to be renamed in comments.json too.
            if (word == wordByName.end() || author == userByPhone.end()) {
                std::fprintf(stderr, "seed: comment on unknown word or author: %s\n",
                             qPrintable(json.value("word").toString()));
                return false;
            }
            CommentRecord comment;
            comment.id = id++;
            comment.wordId = word->second;
            comment.userId = author->second;
            comment.createdAt = comment.updatedAt = kSeedTime;
            comment.text = json.value("comment").toString();
            state.comments[comment.id] = comment;
        }
        return true;
    }

    bool articles() {
        const auto document = readJson(folder.filePath("articles.json"));
        if (!document) {
            return false;
        }
        qint64 id = 1;
        for (const QJsonValue& value : document->array()) {
            const QJsonObject json = value.toObject();
            ArticleRecord article;
            article.id = id++;
            article.createdAt = article.updatedAt = kSeedTime;
            article.title = json.value("title").toString();
            article.file = QStringLiteral("/media/articles/%1.pdf").arg(article.id);
            // The PDF is stored under the path the record has just been given. The title on its
            // page is "file_title", separate from the title in the list.
            state.media[article.file.toStdString()] =
                MediaFile{"application/pdf",
                          Media::article(json.value("file_title").toString().toStdString())};
            article.photo =
                addPicture(state, QStringLiteral("/media/articles/%1.png").arg(article.id),
                           static_cast<int>(article.id * 97));
            state.articles[article.id] = article;
        }
        return true;
    }

    bool inbox() {
        const auto document = readJson(folder.filePath("inbox.json"));
        if (!document) {
            return false;
        }
        qint64 id = 1;
        for (const QJsonValue& value : document->array()) {
            const QJsonObject json = value.toObject();
            InboxRecord message;
            message.id = id++;
            message.createdAt = message.updatedAt = kSeedTime;
            message.title = json.value("title").toString();
            message.message = json.value("message").toString();
            // Here "photo" is a yes/no flag, not a path. When it is missing or not a boolean,
            // toBool() gives false and the message gets no picture.
            if (json.value("photo").toBool()) {
                message.photo =
                    addPicture(state, QStringLiteral("/media/inbox/%1.png").arg(message.id),
                               static_cast<int>(message.id * 131));
            }
            state.inbox[message.id] = message;
        }
        return true;
    }

    bool settings() {
        const auto document = readJson(folder.filePath("settings.json"));
        if (!document) {
            return false;
        }
        SettingsRecord settings;
        settings.id = 1;
        settings.createdAt = settings.updatedAt = kSeedTime;
        settings.aboutUs = document->object().value("about_us").toString();
        settings.photo = addPicture(state, QStringLiteral("/media/settings/about.png"), 200);
        state.settings[settings.id] = settings;
        return true;
    }
};

}  // namespace

bool loadSeed(ServiceState& state, const QString& folder) {
    Loader loader{state, QDir(folder)};
    const auto tree = readJson(loader.folder.filePath("categories.json"));
    // The order matters, and && stops at the first step that fails. The category tree is read
    // before the other steps, so an unreadable categories.json leaves the state untouched.
    return tree && loader.users() && loader.categories(tree->array(), std::nullopt) &&
           loader.comments() && loader.articles() && loader.inbox() && loader.settings();
}

// `count` is per category, so 500 words in 3 categories make 1500. A count of zero, the option's
// default, adds nothing.
void addSyntheticWords(ServiceState& state, int count, int categories) {
    if (count <= 0) {
        return;
    }
    static const QString syllables[] = {
        QStringLiteral("کا"), QStringLiteral("رو"), QStringLiteral("سی"), QStringLiteral("تن"),
        QStringLiteral("مه"), QStringLiteral("پا"), QStringLiteral("لو"), QStringLiteral("دی"),
        QStringLiteral("فر"), QStringLiteral("زا"), QStringLiteral("نو"), QStringLiteral("گی"),
    };
    for (int c = 1; c <= categories; ++c) {
        CategoryRecord category;
        // Ids come from the run-time counter, not from the Loader's, which is gone by now.
        category.id = state.newId();
        category.createdAt = category.updatedAt = category.contentUpdatedAt = kSeedTime;
        category.title = categories == 1
                             ? QStringLiteral("واژه‌های آزمایشی")
                             : QStringLiteral("واژه‌های آزمایشی %1").arg(c);
        category.description = QStringLiteral("%1 واژه ساختگی برای سنجش سرعت").arg(count);
        // Starts at 1000, far above the seed's priorities, which count from 1 in each list.
        category.priority = 1000 + c - 1;
        category.photo =
            addPicture(state, QStringLiteral("/media/categories/%1.png").arg(category.id), 0);
        state.categories[category.id] = category;
        for (int i = 0; i < count; ++i) {
            QString name;
            // Spells i + 1 in base 12, lowest digit first, one syllable per digit. For i = 0, n is
            // 1 and gives syllables[1]; for i = 11, n is 12 and gives syllables[0] then
            // syllables[1]. Starting from i + 1 ensures at least one syllable.
            for (int n = i + 1; n > 0; n /= 12) {
                name += syllables[n % 12];
            }
            WordRecord word;
            word.id = state.newId();
            word.categoryId = category.id;
            word.createdAt = word.updatedAt = kSeedTime;
            // The number makes the name easy to trace to its position. Names repeat from one
            // generated category to the next, since they depend only on i.
            word.name = name + QStringLiteral(" ") + QString::number(i + 1);
            word.description = QStringLiteral(
                                   "توضیح ساختگی شماره %1 برای آزمون سرعت فهرست "
                                   "واژه‌ها")
                                   .arg(i + 1);
            state.words[word.id] = word;
        }
    }
}
