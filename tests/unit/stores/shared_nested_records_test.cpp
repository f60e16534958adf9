#include <gtest/gtest.h>

#include <QMap>

#include "database/dictionary_database.h"
#include "model/user.h"
#include "store_fixture.h"

namespace {

User author(qint64 id, const QString& lastName) {
    User u;
    u.id = id;
    u.firstName = QStringLiteral("مریم");
    u.lastName = lastName;
    return u;
}

// What a word says of its author and category, for comparing a word read back with the
// word written.
QString described(const Dictionary& d) {
    QStringList parts{d.name.value_or(QString())};
    if (d.user) {
        parts << QString::number(d.user->id.value_or(-1)) << d.user->firstName.value_or("")
              << d.user->lastName.value_or("");
    } else {
        parts << QStringLiteral("no author");
    }
    if (d.category) {
        parts << QString::number(d.category->id.value_or(-1)) << d.category->title.value_or("");
        parts << (d.category->parent ? d.category->parent->title.value_or("")
                                     : QStringLiteral("no parent"));
    } else {
        parts << QStringLiteral("no category");
    }
    return parts.join(QLatin1Char('|'));
}

class SharedNestedRecordsTest : public StoreTest {};

// Words of one category mostly carry the same category and a few authors; read back, each
// word has exactly the author and category it was written with, and equal ones are one object.
TEST_F(SharedNestedRecordsTest, WordsReadBackKeepTheirOwnNestedRecordsAndShareEqualOnes) {
    const Category parent = category(1);
    const Category cardiology = category(2, std::make_shared<const Category>(parent));
    const Category other = category(3);
    const User first = author(5, QStringLiteral("احمدی"));
    const User sameIdOtherName = author(5, QStringLiteral("احمدی‌نژاد"));

    auto withAuthor = [](Dictionary d, std::optional<User> u) {
        d.user = SharedRecord<User>(std::move(u));
        return d;
    };
    QList<Dictionary> written = {
        withAuthor(word("آب", cardiology), first),
        withAuthor(word("باد", cardiology), first),
        withAuthor(word("پا", cardiology), sameIdOtherName),
        withAuthor(word("تب", other), sameIdOtherName),
        // The parent category on its own: nested one level less deep than inside its child.
        withAuthor(word("ثقل", parent), std::nullopt),
        withAuthor(word("جگر", cardiology), std::nullopt),
    };
    // More distinct authors than are kept while loading, then the first author again.
    for (int i = 0; i < 20; ++i) {
        written << withAuthor(word(QStringLiteral("حلق %1").arg(i), cardiology),
                              author(100 + i, QStringLiteral("نام %1").arg(i)));
    }
    written << withAuthor(word("خون", cardiology), first);
    DictionaryDatabase(cardiology).addAll(written);

    Boxes::tearDown();
    Boxes::setUp(dir_.path(), kKey);
    const QList<Dictionary> read = DictionaryDatabase(cardiology).getAll();

    QMap<QString, Dictionary> byName;
    for (const Dictionary& d : read) {
        byName.insert(d.name.value_or(QString()), d);
    }
    ASSERT_EQ(byName.size(), written.size());
    for (const Dictionary& w : written) {
        EXPECT_EQ(described(byName.value(*w.name)), described(w));
    }

    const auto& a = byName[QStringLiteral("آب")];
    const auto& b = byName[QStringLiteral("باد")];
    EXPECT_EQ(a.user.pointer(), b.user.pointer());
    EXPECT_EQ(a.category.pointer(), b.category.pointer());
    EXPECT_EQ(a.category.pointer(), byName[QStringLiteral("جگر")].category.pointer());
}

}  // namespace
