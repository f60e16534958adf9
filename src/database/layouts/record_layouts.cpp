#include "database/layouts/record_layouts.h"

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

// Every layout writes all of its fields in ascending index order (a missing
// value as null) and reads tolerantly: absent indices are null, unknown ones
// are ignored, a value of the wrong kind fails the whole frame.

using box_store::BoxValue;
using box_store::RecordFields;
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
std::shared_ptr<const T> readNested(const RecordFields& fields, int index) {
    return sharedValueOf(fields.record<StoredRecord<T>>(index));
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
    static User read(const RecordFields& f) {
        User u;
        u.id = f.integer(0);
        u.createdAt = f.string(1);
        u.updatedAt = f.string(2);
        u.firstName = f.string(3);
        u.lastName = f.string(4);
        u.phoneNumber = f.string(5);
        u.gender = f.string(6);
        u.photo = f.string(7);
        u.token = f.string(8);
        u.refreshToken = f.string(9);
        u.notificationToken = f.string(10);
        u.databaseId = f.integer(11);
        return u;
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
    static Category read(const RecordFields& f) {
        Category c;
        c.id = f.integer(0);
        c.createdAt = f.string(1);
        c.updatedAt = f.string(2);
        c.title = f.string(3);
        c.description = f.string(4);
        c.priority = f.integer(5);
        c.hasChild = f.boolean(6);
        c.photo = f.string(7);
        c.isVisible = f.boolean(8);
        c.contentUpdatedAt = f.string(9);
        c.parent = readNested<Category>(f, 10);
        c.databaseId = f.integer(11);
        c.savedInDatabaseAt = f.string(12);
        return c;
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
    static Dictionary read(const RecordFields& f) {
        Dictionary d;
        d.id = f.integer(0);
        d.createdAt = f.string(1);
        d.updatedAt = f.string(2);
        d.user = SharedRecord<User>(readNested<User>(f, 3));
        d.category = SharedRecord<Category>(readNested<Category>(f, 4));
        d.name = f.string(5);
        d.description = f.string(6);
        d.isVisible = f.boolean(7);
        d.databaseId = f.integer(8);
        return d;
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
    static DictionarySuggestion read(const RecordFields& f) {
        DictionarySuggestion s;
        s.id = f.integer(0);
        s.createdAt = f.string(1);
        s.updatedAt = f.string(2);
        s.user = SharedRecord<User>(readNested<User>(f, 3));
        s.category = SharedRecord<Category>(readNested<Category>(f, 4));
        s.name = f.string(5);
        s.description = f.string(6);
        s.isVisible = f.boolean(7);
        s.actionType = f.string(8);
        s.status = f.string(9);
        s.sender = SharedRecord<User>(readNested<User>(f, 10));
        s.reviewer = SharedRecord<User>(readNested<User>(f, 11));
        s.dictionaryId = f.integer(12);
        s.databaseId = f.integer(13);
        s.dictionaryDatabaseId = f.integer(14);
        s.originalName = f.string(15);
        s.originalDescription = f.string(16);
        return s;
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
    static Comment read(const RecordFields& f) {
        Comment c;
        c.id = f.integer(0);
        c.createdAt = f.string(1);
        c.updatedAt = f.string(2);
        c.user = SharedRecord<User>(readNested<User>(f, 3));
        c.dictionary = SharedRecord<Dictionary>(readNested<Dictionary>(f, 4));
        c.comment = f.string(5);
        c.databaseId = f.integer(6);
        return c;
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
    static InboxMessage read(const RecordFields& f) {
        InboxMessage m;
        m.id = f.integer(0);
        m.createdAt = f.string(1);
        m.updatedAt = f.string(2);
        m.title = f.string(3);
        m.message = f.string(4);
        m.photo = f.string(5);
        m.isVisible = f.boolean(6);
        m.databaseId = f.integer(7);
        m.isRead = f.boolean(8);
        return m;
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
    static Settings read(const RecordFields& f) {
        Settings s;
        s.id = f.integer(0);
        s.createdAt = f.string(1);
        s.updatedAt = f.string(2);
        s.aboutUs = f.string(3);
        s.photo = f.string(4);
        s.databaseId = f.integer(5);
        return s;
    }
};

struct AppConfigLayout {
    static constexpr int kTypeId = RecordTypeId::kAppConfig;
    static void write(const AppConfig& c, ValueWriter& out) {
        out.writeFieldCount(2);
        out.writeField(0, c.fontSize);
        out.writeField(1, c.databaseId);
    }
    static AppConfig read(const RecordFields& f, box_store::ValueReader& in) {
        const auto fontSize = f.integer(0);
        if (!fontSize) {
            in.fail("AppConfig without a font size");
        }
        AppConfig c;
        c.fontSize = *fontSize;
        c.databaseId = f.integer(1);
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
    static DownloadIntent read(const RecordFields& f, box_store::ValueReader& in) {
        const std::shared_ptr<const Category> category = readNested<Category>(f, 0);
        const auto wordCount = f.integer(1);
        const auto digest = f.string(2);
        if (!category || !wordCount || !digest) {
            in.fail("DownloadIntent without its category, word count or digest");
        }
        DownloadIntent d;
        d.category = *category;
        d.wordCount = *wordCount;
        d.wordsDigest = *digest;
        d.databaseId = f.integer(3);
        return d;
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
        const RecordFields fields = RecordFields::read(in);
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
}
