// The same 100,000 words in SQLite, as a peer for the box store: reading every
// word back into records, and a substring scan of the names with LIKE beside the
// program's own filter over the loaded list. The SQLite copy is the design one
// would choose there: words in one table, authors and categories in their own,
// each read once and shared by the words that carry them.
//   build-bench/bench/sqlite_peer_bench --benchmark_min_time=1
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <stdexcept>

#include "database/dictionary_database.h"
#include "support/bench_run.h"
#include "support/bench_words.h"
#include "utils/search_rule.h"

namespace {

// Sets both the rows inserted into SQLite and the length of the in-memory list, so the SQL scan
// and the program's filter go over the same number of names.
constexpr int kWords = 100000;
// A run of letters found inside about one name in eight.
const QString kQuery = QStringLiteral("دار");

// Lets through the three codes that mean success here: SQLITE_OK from open, exec and prepare,
// SQLITE_DONE from a finished insert, SQLITE_ROW from a step with a result. Anything else throws
// with the connection's latest message, so `db` has to be the connection the call was made on.
void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
}

// Keeps a missing text apart from an empty one: nullopt is stored as NULL, an empty string as text
// of length 0. `column` counts from 1, as SQLite's bind calls do, while columnText and
// columnInteger count from 0.
void bindText(sqlite3_stmt* statement, int column, const std::optional<QString>& text) {
    if (!text) {
        sqlite3_bind_null(statement, column);
        return;
    }
    const QByteArray utf8 = text->toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy during the call. `utf8` is gone when this
    // function returns, and the statement is stepped only later.
    sqlite3_bind_text(statement, column, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

std::optional<QString> columnText(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
        return std::nullopt;
    }
    // The pointer belongs to the statement and holds only until its next step, reset or finalize,
    // so the text is copied into a QString at once. The byte count is asked for after the text,
    // which makes it the length of the UTF-8 form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}

// The type is looked at first because sqlite3_column_int64 gives 0 for NULL, which would make a
// missing value look like a stored 0.
std::optional<qint64> columnInteger(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
        return std::nullopt;
    }
    return sqlite3_column_int64(statement, column);
}

// The words of one category in a SQLite file, written once per run.
struct SqliteCopy {
    // Declared before the other members and so destroyed last: the destructor body closes the
    // connection before the folder and the database file in it are removed.
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    Category category = bench::makeCategory(1);
    QList<Dictionary> words;

    SqliteCopy() {
        words = bench::makeWords(category, kWords);
        const QByteArray path = (dir.path() + QStringLiteral("/words.sqlite")).toUtf8();
        check(sqlite3_open(path.constData(), &db), db);
        // The journal mode is set ahead of BEGIN because SQLite can't switch to WAL inside a
        // transaction. BEGIN then gathers all the inserts below into one transaction; without it
        // every row would be committed on its own.
        check(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL;"
                           "CREATE TABLE users(id INTEGER PRIMARY KEY, first_name TEXT,"
                           " last_name TEXT);"
                           "CREATE TABLE categories(id INTEGER PRIMARY KEY, title TEXT,"
                           " description TEXT, content_updated_at TEXT);"
                           "CREATE TABLE words(database_id INTEGER PRIMARY KEY, id INTEGER,"
                           " created_at TEXT, updated_at TEXT, user_id INTEGER,"
                           " category_id INTEGER, name TEXT, description TEXT, is_visible INTEGER);"
                           "BEGIN;",
                           nullptr, nullptr, nullptr),
              db);
        // One entry per user id: emplace ignores an id already present, so the primary key of
        // `users` sees no duplicate. The pointers refer to the users held by `words`, which must
        // stay unchanged while the map is in use.
        std::map<qint64, const User*> users;
        for (const Dictionary& word : words) {
            if (word.user && word.user->id) {
                users.emplace(*word.user->id, &*word.user);
            }
        }
        sqlite3_stmt* insert = nullptr;
        check(sqlite3_prepare_v2(db, "INSERT INTO users VALUES(?,?,?)", -1, &insert, nullptr), db);
        for (const auto& [id, user] : users) {
            sqlite3_bind_int64(insert, 1, id);
            bindText(insert, 2, user->firstName);
            bindText(insert, 3, user->lastName);
            check(sqlite3_step(insert), db);
            // A stepped statement has to be reset before it takes new values. Reset keeps the old
            // bindings, so each round binds every column again, NULL included.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        check(
            sqlite3_prepare_v2(db, "INSERT INTO categories VALUES(?,?,?,?)", -1, &insert, nullptr),
            db);
        sqlite3_bind_int64(insert, 1, *category.id);
        bindText(insert, 2, category.title);
        bindText(insert, 3, category.description);
        bindText(insert, 4, category.contentUpdatedAt);
        check(sqlite3_step(insert), db);
        sqlite3_finalize(insert);
        check(sqlite3_prepare_v2(db, "INSERT INTO words VALUES(?,?,?,?,?,?,?,?,?)", -1, &insert,
                                 nullptr),
              db);
        // Numbers the rows in list order, index 0 as 1 and index 41 as 42, so reading by
        // database_id gives back the order of `words`.
        qint64 databaseId = 1;
        for (const Dictionary& word : words) {
            sqlite3_bind_int64(insert, 1, databaseId++);
            word.id ? sqlite3_bind_int64(insert, 2, *word.id) : sqlite3_bind_null(insert, 2);
            bindText(insert, 3, word.createdAt);
            bindText(insert, 4, word.updatedAt);
            // A word without a user, or whose user has no id, is stored with 0 instead of NULL.
            // The reader looks that 0 up among the users and leaves the word's user unset when
            // there is none.
            sqlite3_bind_int64(insert, 5, word.user ? word.user->id.value_or(0) : 0);
            sqlite3_bind_int64(insert, 6, *category.id);
            bindText(insert, 7, word.name);
            bindText(insert, 8, word.description);
            word.isVisible ? sqlite3_bind_int(insert, 9, *word.isVisible)
                           : sqlite3_bind_null(insert, 9);
            check(sqlite3_step(insert), db);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        check(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), db);
    }
    // sqlite3_close refuses while a prepared statement is still open, hence the finalize after
    // each use.
    ~SqliteCopy() { sqlite3_close(db); }
};

// Built on the first call, whichever benchmark makes it, and shared from then on. Each benchmark
// calls it ahead of its loop, so filling the database isn't timed.
SqliteCopy& copy() {
    static SqliteCopy c;
    return c;
}

void BM_Sqlite_ReadAllWords(benchmark::State& state) {
    SqliteCopy& c = copy();
    for (auto _ : state) {
        // Both maps are filled before the words are read, so each word only takes a shared pointer
        // to a record already built. They are new in each round, and freeing them and the word
        // list is part of the measured time.
        std::map<qint64, std::shared_ptr<const User>> users;
        std::map<qint64, std::shared_ptr<const Category>> categories;
        sqlite3_stmt* s = nullptr;
        check(sqlite3_prepare_v2(c.db, "SELECT id, first_name, last_name FROM users", -1, &s,
                                 nullptr),
              c.db);
        while (sqlite3_step(s) == SQLITE_ROW) {
            User user;
            user.id = sqlite3_column_int64(s, 0);
            user.firstName = columnText(s, 1);
            user.lastName = columnText(s, 2);
            users.emplace(*user.id, std::make_shared<const User>(std::move(user)));
        }
        sqlite3_finalize(s);
        check(sqlite3_prepare_v2(c.db,
                                 "SELECT id, title, description, content_updated_at"
                                 " FROM categories",
                                 -1, &s, nullptr),
              c.db);
        while (sqlite3_step(s) == SQLITE_ROW) {
            Category category;
            category.id = sqlite3_column_int64(s, 0);
            category.title = columnText(s, 1);
            category.description = columnText(s, 2);
            category.contentUpdatedAt = columnText(s, 3);
            categories.emplace(*category.id, std::make_shared<const Category>(std::move(category)));
        }
        sqlite3_finalize(s);
        QList<Dictionary> words;
        // database_id is the table's INTEGER PRIMARY KEY, so this order is the one the rows are
        // stored in and needs no separate sort.
        check(sqlite3_prepare_v2(c.db,
                                 "SELECT database_id, id, created_at, updated_at, user_id,"
                                 " category_id, name, description, is_visible FROM words"
                                 " ORDER BY database_id",
                                 -1, &s, nullptr),
              c.db);
        while (sqlite3_step(s) == SQLITE_ROW) {
            Dictionary word;
            word.databaseId = sqlite3_column_int64(s, 0);
            word.id = columnInteger(s, 1);
            word.createdAt = columnText(s, 2);
            word.updatedAt = columnText(s, 3);
            if (auto it = users.find(sqlite3_column_int64(s, 4)); it != users.end()) {
                word.user = it->second;
            }
            if (auto it = categories.find(sqlite3_column_int64(s, 5)); it != categories.end()) {
                word.category = it->second;
            }
            word.name = columnText(s, 6);
            word.description = columnText(s, 7);
            // Three states survive the round trip: NULL leaves isVisible unset, 0 becomes false,
            // any other number true.
            if (const auto visible = columnInteger(s, 8)) {
                word.isVisible = *visible != 0;
            }
            words.append(std::move(word));
        }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(words.size());
    }
}
BENCHMARK(BM_Sqlite_ReadAllWords)->Unit(benchmark::kMillisecond);

// The peer of a filter keystroke: the rows whose name holds the query.
void BM_Sqlite_LikeScan(benchmark::State& state) {
    SqliteCopy& c = copy();
    sqlite3_stmt* s = nullptr;
    // Prepared once outside the loop, so a round measures binding, scanning and resetting, but not
    // parsing the SQL.
    check(sqlite3_prepare_v2(c.db, "SELECT database_id FROM words WHERE name LIKE ?", -1, &s,
                             nullptr),
          c.db);
    // With a wildcard at the front no index could narrow the search, so every name is read.
    const QByteArray pattern = (QLatin1Char('%') + kQuery + QLatin1Char('%')).toUtf8();
    std::size_t found = 0;
    for (auto _ : state) {
        // SQLITE_STATIC spares the copy; it is allowed because `pattern` outlives every step of
        // the statement.
        sqlite3_bind_text(s, 1, pattern.constData(), int(pattern.size()), SQLITE_STATIC);
        found = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++found;
        }
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    state.counters["found"] = double(found);
}
BENCHMARK(BM_Sqlite_LikeScan)->Unit(benchmark::kMillisecond);

// The program's plain rule over the loaded words (Persian normalization of every
// name, then a substring test), for the same query.
void BM_Program_FilterLoadedWords(benchmark::State& state) {
    // Filters the very list the rows were written from. The two `found` counters can still differ,
    // since LIKE compares the names as stored, without the rule's normalization.
    SqliteCopy& c = copy();
    std::size_t found = 0;
    for (auto _ : state) {
        found = std::size_t(Utils::indexesMatchingQuery(c.words, kQuery, &Dictionary::name).size());
    }
    state.counters["found"] = double(found);
}
BENCHMARK(BM_Program_FilterLoadedWords)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks<QCoreApplication>(argc, argv);
}
