#include "database/layouts/record_layouts.h"

#include <type_traits>

#include "database/box_store/box_store.h"
#include "database/box_store/record_adapter.h"
#include "database/box_store/record_fields.h"
#include "database/box_store/value_reader.h"
#include "database/box_store/value_writer.h"
#include "database/layouts/stored_record.h"
#include "model/app_config.h"
#include "model/category.h"
#include "model/comment.h"
#include "model/dictionary.h"
#include "model/dictionary_suggestion.h"
#include "model/download_intent.h"
#include "model/inbox_message.h"
#include "model/settings.h"
#include "model/user.h"
#include "model/word_mark.h"

// Every layout writes all of its fields in ascending index order (a missing
// value as null) and reads tolerantly: absent indices are null, unknown ones
// are ignored, a value of the wrong kind fails the whole frame. Reads go
// straight from the payload into the record's members (FieldReader).

using box_store::BoxValue;
using box_store::FieldReader;
using box_store::ValueWriter;

namespace {

template <class Layout, class T>
void writeNested(ValueWriter& out, int index, const T* record) {
    if (!record) {
        out.writeField(index, BoxValue());
        return;
    }
    // Inline, without a stored wrapper: index, type byte, payload.
    out.writeByte(static_cast<std::uint8_t>(index));
    out.writeByte(static_cast<std::uint8_t>(Layout::kTypeId + 32));
    Layout::write(*record, out);
}

template <class T>
std::shared_ptr<const T> readNested(FieldReader& fields) {
    return sharedValueOf(fields.readRecord<StoredRecord<T>>());
}

template <class T>
struct SharedRecordOf {};
template <class T>
struct SharedRecordOf<SharedRecord<T>> {
    using Type = T;
};

// Reads one field's value into a member: a value, or a nested record shared as it is read.
template <class T, class M>
void readMember(FieldReader& fields, T& record, M T::*member) {
    M& to = record.*member;
    if constexpr (requires { typename SharedRecordOf<M>::Type; }) {
        to = readNested<typename SharedRecordOf<M>::Type>(fields);
    } else if constexpr (requires { typename M::element_type; }) {  // std::shared_ptr<const U>
        to = readNested<std::remove_const_t<typename M::element_type>>(fields);
    } else {
        fields.read(to);
    }
}

// A record whose field i is the i-th member named (the order its layout writes them in).
template <class T, class... M>
T readInOrder(FieldReader& fields, M T::*... members) {
    T record;
    for (int index; (index = fields.next()) >= 0;) {
        int at = 0;
        const bool known = ((at++ == index && (readMember(fields, record, members), true)) || ...);
        if (!known) {
            fields.skip();
        }
    }
    return record;
}

struct UserLayout {
    static constexpr int kTypeId = RecordTypeId::kUser;
    static void write(const User& u, ValueWriter& out) {
        out.writeFieldCount(12);
        out.writeField(0, u.id);
        out.writeField(1, u.createdAt);
        out.writeField(2, u.updatedAt);
        out.writeField(3, u.firstName);
        out.writeField(4, u.lastName);
        out.writeField(5, u.phoneNumber);
        out.writeField(6, u.gender);
        out.writeField(7, u.photo);
        out.writeField(8, u.token);
        out.writeField(9, u.refreshToken);
        out.writeField(10, u.notificationToken);
        out.writeField(11, u.databaseId);
    }
    static User read(FieldReader& f) {
        return readInOrder<User>(f, &User::id, &User::createdAt, &User::updatedAt, &User::firstName,
                                 &User::lastName, &User::phoneNumber, &User::gender, &User::photo,
                                 &User::token, &User::refreshToken, &User::notificationToken,
                                 &User::databaseId);
    }
};

struct CategoryLayout {
    static constexpr int kTypeId = RecordTypeId::kCategory;
    static void write(const Category& c, ValueWriter& out) {
        out.writeFieldCount(13);
        out.writeField(0, c.id);
        out.writeField(1, c.createdAt);
        out.writeField(2, c.updatedAt);
        out.writeField(3, c.title);
        out.writeField(4, c.description);
        out.writeField(5, c.priority);
        out.writeField(6, c.hasChild);
        out.writeField(7, c.photo);
        out.writeField(8, c.isVisible);
        out.writeField(9, c.contentUpdatedAt);
        writeNested<CategoryLayout>(out, 10, c.parent.get());
        out.writeField(11, c.databaseId);
        out.writeField(12, c.savedInDatabaseAt);
    }
    static Category read(FieldReader& f) {
        return readInOrder<Category>(f, &Category::id, &Category::createdAt, &Category::updatedAt,
                                     &Category::title, &Category::description, &Category::priority,
                                     &Category::hasChild, &Category::photo, &Category::isVisible,
                                     &Category::contentUpdatedAt, &Category::parent,
                                     &Category::databaseId, &Category::savedInDatabaseAt);
    }
};

struct DictionaryLayout {
    static constexpr int kTypeId = RecordTypeId::kDictionary;
    static void write(const Dictionary& d, ValueWriter& out) {
        out.writeFieldCount(9);
        out.writeField(0, d.id);
        out.writeField(1, d.createdAt);
        out.writeField(2, d.updatedAt);
        writeNested<UserLayout>(out, 3, d.user.pointer().get());
        writeNested<CategoryLayout>(out, 4, d.category.pointer().get());
        out.writeField(5, d.name);
        out.writeField(6, d.description);
        out.writeField(7, d.isVisible);
        out.writeField(8, d.databaseId);
    }
    static Dictionary read(FieldReader& f) {
        return readInOrder<Dictionary>(
            f, &Dictionary::id, &Dictionary::createdAt, &Dictionary::updatedAt, &Dictionary::user,
            &Dictionary::category, &Dictionary::name, &Dictionary::description,
            &Dictionary::isVisible, &Dictionary::databaseId);
    }
};

struct DictionarySuggestionLayout {
    static constexpr int kTypeId = RecordTypeId::kDictionarySuggestion;
    static void write(const DictionarySuggestion& s, ValueWriter& out) {
        out.writeFieldCount(17);
        out.writeField(0, s.id);
        out.writeField(1, s.createdAt);
        out.writeField(2, s.updatedAt);
        writeNested<UserLayout>(out, 3, s.user.pointer().get());
        writeNested<CategoryLayout>(out, 4, s.category.pointer().get());
        out.writeField(5, s.name);
        out.writeField(6, s.description);
        out.writeField(7, s.isVisible);
        out.writeField(8, s.actionType);
        out.writeField(9, s.status);
        writeNested<UserLayout>(out, 10, s.sender.pointer().get());
        writeNested<UserLayout>(out, 11, s.reviewer.pointer().get());
        out.writeField(12, s.dictionaryId);
        out.writeField(13, s.databaseId);
        out.writeField(14, s.dictionaryDatabaseId);
        out.writeField(15, s.originalName);
        out.writeField(16, s.originalDescription);
    }
    static DictionarySuggestion read(FieldReader& f) {
        return readInOrder<DictionarySuggestion>(
            f, &DictionarySuggestion::id, &DictionarySuggestion::createdAt,
            &DictionarySuggestion::updatedAt, &DictionarySuggestion::user,
            &DictionarySuggestion::category, &DictionarySuggestion::name,
            &DictionarySuggestion::description, &DictionarySuggestion::isVisible,
            &DictionarySuggestion::actionType, &DictionarySuggestion::status,
            &DictionarySuggestion::sender, &DictionarySuggestion::reviewer,
            &DictionarySuggestion::dictionaryId, &DictionarySuggestion::databaseId,
            &DictionarySuggestion::dictionaryDatabaseId, &DictionarySuggestion::originalName,
            &DictionarySuggestion::originalDescription);
    }
};

struct CommentLayout {
    static constexpr int kTypeId = RecordTypeId::kComment;
    static void write(const Comment& c, ValueWriter& out) {
        out.writeFieldCount(7);
        out.writeField(0, c.id);
        out.writeField(1, c.createdAt);
        out.writeField(2, c.updatedAt);
        writeNested<UserLayout>(out, 3, c.user.pointer().get());
        writeNested<DictionaryLayout>(out, 4, c.dictionary.pointer().get());
        out.writeField(5, c.comment);
        out.writeField(6, c.databaseId);
    }
    static Comment read(FieldReader& f) {
        return readInOrder<Comment>(f, &Comment::id, &Comment::createdAt, &Comment::updatedAt,
                                    &Comment::user, &Comment::dictionary, &Comment::comment,
                                    &Comment::databaseId);
    }
};

struct InboxMessageLayout {
    static constexpr int kTypeId = RecordTypeId::kInboxMessage;
    static void write(const InboxMessage& m, ValueWriter& out) {
        out.writeFieldCount(9);
        out.writeField(0, m.id);
        out.writeField(1, m.createdAt);
        out.writeField(2, m.updatedAt);
        out.writeField(3, m.title);
        out.writeField(4, m.message);
        out.writeField(5, m.photo);
        out.writeField(6, m.isVisible);
        out.writeField(7, m.databaseId);
        out.writeField(8, m.isRead);
    }
    static InboxMessage read(FieldReader& f) {
        return readInOrder<InboxMessage>(
            f, &InboxMessage::id, &InboxMessage::createdAt, &InboxMessage::updatedAt,
            &InboxMessage::title, &InboxMessage::message, &InboxMessage::photo,
            &InboxMessage::isVisible, &InboxMessage::databaseId, &InboxMessage::isRead);
    }
};

struct SettingsLayout {
    static constexpr int kTypeId = RecordTypeId::kSettings;
    static void write(const Settings& s, ValueWriter& out) {
        out.writeFieldCount(6);
        out.writeField(0, s.id);
        out.writeField(1, s.createdAt);
        out.writeField(2, s.updatedAt);
        out.writeField(3, s.aboutUs);
        out.writeField(4, s.photo);
        out.writeField(5, s.databaseId);
    }
    static Settings read(FieldReader& f) {
        return readInOrder<Settings>(f, &Settings::id, &Settings::createdAt, &Settings::updatedAt,
                                     &Settings::aboutUs, &Settings::photo, &Settings::databaseId);
    }
};

struct AppConfigLayout {
    static constexpr int kTypeId = RecordTypeId::kAppConfig;
    static void write(const AppConfig& c, ValueWriter& out) {
        out.writeFieldCount(5);
        out.writeField(0, c.fontSize);
        out.writeField(1, c.databaseId);
        out.writeField(2, c.lookupShortcut);
        out.writeField(3, c.watchShortcut);
        out.writeField(4, c.keepInTray);
    }
    static AppConfig read(FieldReader& f, box_store::ValueReader& in) {
        std::optional<qint64> fontSize;
        AppConfig c;
        for (int index; (index = f.next()) >= 0;) {
            switch (index) {
                case 0:
                    f.read(fontSize);
                    break;
                case 1:
                    f.read(c.databaseId);
                    break;
                case 2:
                    f.read(c.lookupShortcut);
                    break;
                case 3:
                    f.read(c.watchShortcut);
                    break;
                case 4:
                    f.read(c.keepInTray);
                    break;
                default:
                    f.skip();
            }
        }
        if (!fontSize) {
            in.fail("AppConfig without a font size");
        }
        c.fontSize = *fontSize;
        return c;
    }
};

struct DownloadIntentLayout {
    static constexpr int kTypeId = RecordTypeId::kDownloadIntent;
    static void write(const DownloadIntent& d, ValueWriter& out) {
        out.writeFieldCount(4);
        writeNested<CategoryLayout>(out, 0, &d.category);
        out.writeField(1, d.wordCount);
        out.writeField(2, d.wordsDigest);
        out.writeField(3, d.databaseId);
    }
    static DownloadIntent read(FieldReader& f, box_store::ValueReader& in) {
        std::shared_ptr<const Category> category;
        std::optional<qint64> wordCount;
        std::optional<QString> digest;
        DownloadIntent d;
        for (int index; (index = f.next()) >= 0;) {
            switch (index) {
                case 0:
                    category = readNested<Category>(f);
                    break;
                case 1:
                    f.read(wordCount);
                    break;
                case 2:
                    f.read(digest);
                    break;
                case 3:
                    f.read(d.databaseId);
                    break;
                default:
                    f.skip();
            }
        }
        if (!category || !wordCount || !digest) {
            in.fail("DownloadIntent without its category, word count or digest");
        }
        d.category = *category;
        d.wordCount = *wordCount;
        d.wordsDigest = *digest;
        return d;
    }
};

struct WordMarkLayout {
    static constexpr int kTypeId = RecordTypeId::kWordMark;
    static void write(const WordMark& m, ValueWriter& out) {
        out.writeFieldCount(7);
        out.writeField(0, m.categoryId);
        out.writeField(1, m.wordId);
        out.writeField(2, m.wordNumber);
        out.writeField(3, m.name);
        out.writeField(4, m.description);
        out.writeField(5, m.markedAt);
        out.writeField(6, m.databaseId);
    }
    static WordMark read(FieldReader& f, box_store::ValueReader& in) {
        std::optional<qint64> categoryId;
        WordMark m;
        for (int index; (index = f.next()) >= 0;) {
            switch (index) {
                case 0:
                    f.read(categoryId);
                    break;
                case 1:
                    f.read(m.wordId);
                    break;
                case 2:
                    f.read(m.wordNumber);
                    break;
                case 3:
                    f.read(m.name);
                    break;
                case 4:
                    f.read(m.description);
                    break;
                case 5:
                    f.read(m.markedAt);
                    break;
                case 6:
                    f.read(m.databaseId);
                    break;
                default:
                    f.skip();
            }
        }
        if (!categoryId) {
            in.fail("WordMark without its category");
        }
        m.categoryId = *categoryId;
        return m;
    }
};

template <class Layout, class T>
class LayoutAdapter : public box_store::TypedRecordAdapter<StoredRecord<T>> {
  public:
    // Nested records reach the domain records as shared read-only values (`readNested`).
    bool sharedWhenNested() const override { return true; }

  protected:
    void writeRecord(const StoredRecord<T>& record, ValueWriter& out) const override {
        Layout::write(record.value, out);
    }
    std::shared_ptr<StoredRecord<T>> readRecord(box_store::ValueReader& in) const override {
        FieldReader fields(in);
        if constexpr (requires { Layout::read(fields, in); }) {
            return std::make_shared<StoredRecord<T>>(Layout::read(fields, in));
        } else {
            return std::make_shared<StoredRecord<T>>(Layout::read(fields));
        }
    }
};

template <class Layout, class T>
void add(box_store::BoxStore& store) {
    store.registerAdapter(Layout::kTypeId, std::make_unique<LayoutAdapter<Layout, T>>());
}

}  // namespace

void registerRecordLayouts(box_store::BoxStore& store) {
    add<UserLayout, User>(store);
    add<DictionarySuggestionLayout, DictionarySuggestion>(store);
    add<DictionaryLayout, Dictionary>(store);
    add<CategoryLayout, Category>(store);
    add<InboxMessageLayout, InboxMessage>(store);
    add<CommentLayout, Comment>(store);
    add<SettingsLayout, Settings>(store);
    add<AppConfigLayout, AppConfig>(store);
    add<DownloadIntentLayout, DownloadIntent>(store);
    add<WordMarkLayout, WordMark>(store);
}
