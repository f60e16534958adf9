/*
 * Defines how each model type is laid out in a box and registers those layouts with the store. A
 * layout pairs write(), which puts out a field count and then indexed values, with read(), which
 * loops over the fields and assigns them by index. LayoutAdapter wraps such a pair for the store.
 * Nested records are written inline by the layout of their type and come back through FieldReader
 * as shared read-only values. Indices and type ids are thus a stored format: both halves of a
 * layout must agree on them, and so must the boxes already written.
 */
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
// are ignored, a value of the wrong kind fails the whole frame. Reads go
// straight from the payload into the record's members (FieldReader).

using box_store::BoxValue;
using box_store::FieldReader;
using box_store::ValueWriter;

namespace {

// Puts one record inside another as a single field. Layout must be the one that belongs to T,
// since its type id is what announces the payload.
template <class Layout, class T>
void writeNested(ValueWriter& out, int index, const T* record) {
    if (!record) {
        out.writeField(index, BoxValue());
        return;
    }
    // Inline, without a stored wrapper: index, type byte, payload.
    out.writeByte(static_cast<std::uint8_t>(index));
    // The type byte is the id plus 32, so an id of 3 would go out as 35.
    out.writeByte(static_cast<std::uint8_t>(Layout::kTypeId + 32));
    Layout::write(*record, out);
}

// Names no layout, unlike writeNested(): it asks for a StoredRecord of T, the type LayoutAdapter
// makes, and passes on the value inside it as a pointer to const.
template <class T>
std::shared_ptr<const T> readNested(FieldReader& fields) {
    return sharedValueOf(fields.readRecord<StoredRecord<T>>());
}

// Sets the pattern for the layouts below: the field count, the indices in write() and the cases in
// read() must change together. An index must not be given to another member later, because boxes
// already written would load the old value into the new member.
struct UserLayout {
    static constexpr int kTypeId = RecordTypeId::kUser;
    static void write(const User& u, ValueWriter& out) {
        // Must equal the number of fields written below, here indices 0 to 11. With a smaller
        // count a reader would stop early, and with a larger one it would take the bytes after the
        // record for a field.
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
        User u;
        // next() gives the index of the coming field, and a negative number ends the loop. Each
        // pass has to consume the field's value, by read() or skip(), before next() is called
        // again. The order of the fields does not matter here; if an index comes twice, its case
        // runs twice and the later value stands.
        for (int index; (index = f.next()) >= 0;) {
            switch (index) {
                case 0:
                    f.read(u.id);
                    break;
                case 1:
                    f.read(u.createdAt);
                    break;
                case 2:
                    f.read(u.updatedAt);
                    break;
                case 3:
                    f.read(u.firstName);
                    break;
                case 4:
                    f.read(u.lastName);
                    break;
                case 5:
                    f.read(u.phoneNumber);
                    break;
                case 6:
                    f.read(u.gender);
                    break;
                case 7:
                    f.read(u.photo);
                    break;
                case 8:
                    f.read(u.token);
                    break;
                case 9:
                    f.read(u.refreshToken);
                    break;
                case 10:
                    f.read(u.notificationToken);
                    break;
                case 11:
                    f.read(u.databaseId);
                    break;
                default:
                    // An index of 12 or more, say from a layout with more fields, has its value
                    // passed over so that the fields after it still load.
                    f.skip();
            }
        }
        return u;
    }
};

// A category carries its parent in full, not by id, and that parent carries its own. With a parent
// and a grandparent, one record holds three payloads of 13 fields each.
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
        // The recursion ends at the category whose parent is null, so a chain of parents must not
        // lead back to itself.
        writeNested<CategoryLayout>(out, 10, c.parent.get());
        out.writeField(11, c.databaseId);
        out.writeField(12, c.savedInDatabaseAt);
    }
    static Category read(FieldReader& f) {
        Category c;
        for (int index; (index = f.next()) >= 0;) {
            switch (index) {
                case 0:
                    f.read(c.id);
                    break;
                case 1:
                    f.read(c.createdAt);
                    break;
                case 2:
                    f.read(c.updatedAt);
                    break;
                case 3:
                    f.read(c.title);
                    break;
                case 4:
                    f.read(c.description);
                    break;
                case 5:
                    f.read(c.priority);
                    break;
                case 6:
                    f.read(c.hasChild);
                    break;
                case 7:
                    f.read(c.photo);
                    break;
                case 8:
                    f.read(c.isVisible);
                    break;
                case 9:
                    f.read(c.contentUpdatedAt);
                    break;
                case 10:
                    c.parent = readNested<Category>(f);
                    break;
                case 11:
                    f.read(c.databaseId);
                    break;
                case 12:
                    f.read(c.savedInDatabaseAt);
                    break;
                default:
                    f.skip();
            }
        }
        return c;
    }
};

// The user and category are embedded as they were when the word was written. A later change to
// either reaches the stored word only when the word itself is written again. DictionaryDatabase
// compares the id of this embedded category when it filters by category.
struct DictionaryLayout {
    static constexpr int kTypeId = RecordTypeId::kDictionary;
    static void write(const Dictionary& d, ValueWriter& out) {
        out.writeFieldCount(9);
        out.writeField(0, d.id);
        out.writeField(1, d.createdAt);
        out.writeField(2, d.updatedAt);
        // A word without a user still writes index 3, as null, so the count of 9 holds in both
        // cases.
        writeNested<UserLayout>(out, 3, d.user.pointer().get());
        writeNested<CategoryLayout>(out, 4, d.category.pointer().get());
        out.writeField(5, d.name);
        out.writeField(6, d.description);
        out.writeField(7, d.isVisible);
        out.writeField(8, d.databaseId);
    }
    static Dictionary read(FieldReader& f) {
        Dictionary d;
        for (int index; (index = f.next()) >= 0;) {
            switch (index) {
                case 0:
                    f.read(d.id);
                    break;
                case 1:
                    f.read(d.createdAt);
                    break;
                case 2:
                    f.read(d.updatedAt);
                    break;
                case 3:
                    d.user = readNested<User>(f);
                    break;
                case 4:
                    d.category = readNested<Category>(f);
                    break;
                case 5:
                    f.read(d.name);
                    break;
                case 6:
                    f.read(d.description);
                    break;
                case 7:
                    f.read(d.isVisible);
                    break;
                case 8:
                    f.read(d.databaseId);
                    break;
                default:
                    f.skip();
            }
        }
        return d;
    }
};

// One suggestion can embed four records, three of them users, so the same user may be written
// three times over at 12 fields each.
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
        // Sender and reviewer have the same type, so exchanging 10 and 11 on one side only would
        // swap them on load without any error.
        writeNested<UserLayout>(out, 10, s.sender.pointer().get());
        writeNested<UserLayout>(out, 11, s.reviewer.pointer().get());
        out.writeField(12, s.dictionaryId);
        out.writeField(13, s.databaseId);
        out.writeField(14, s.dictionaryDatabaseId);
        out.writeField(15, s.originalName);
        out.writeField(16, s.originalDescription);
    }
    static DictionarySuggestion read(FieldReader& f) {
        DictionarySuggestion s;
        for (int index; (index = f.next()) >= 0;) {
            switch (index) {
                case 0:
                    f.read(s.id);
                    break;
                case 1:
                    f.read(s.createdAt);
                    break;
                case 2:
                    f.read(s.updatedAt);
                    break;
                case 3:
                    s.user = readNested<User>(f);
                    break;
                case 4:
                    s.category = readNested<Category>(f);
                    break;
                case 5:
                    f.read(s.name);
                    break;
                case 6:
                    f.read(s.description);
                    break;
                case 7:
                    f.read(s.isVisible);
                    break;
                case 8:
                    f.read(s.actionType);
                    break;
                case 9:
                    f.read(s.status);
                    break;
                case 10:
                    s.sender = readNested<User>(f);
                    break;
                case 11:
                    s.reviewer = readNested<User>(f);
                    break;
                case 12:
                    f.read(s.dictionaryId);
                    break;
                case 13:
                    f.read(s.databaseId);
                    break;
                case 14:
                    f.read(s.dictionaryDatabaseId);
                    break;
                case 15:
                    f.read(s.originalName);
                    break;
                case 16:
                    f.read(s.originalDescription);
                    break;
                default:
                    f.skip();
            }
        }
        return s;
    }
};

// A comment embeds its word, the word embeds its user and category, and the category its parents.
// Each level is written by its own layout with its own field count, so a change to CategoryLayout
// also changes what is written inside comments, words, suggestions and download intents.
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
        Comment c;
        for (int index; (index = f.next()) >= 0;) {
            switch (index) {
                case 0:
                    f.read(c.id);
                    break;
                case 1:
                    f.read(c.createdAt);
                    break;
                case 2:
                    f.read(c.updatedAt);
                    break;
                case 3:
                    c.user = readNested<User>(f);
                    break;
                case 4:
                    c.dictionary = readNested<Dictionary>(f);
                    break;
                case 5:
                    f.read(c.comment);
                    break;
                case 6:
                    f.read(c.databaseId);
                    break;
                default:
                    f.skip();
            }
        }
        return c;
    }
};

// An index missing from the payload never reaches its case, so the member keeps what a default
// InboxMessage holds. A payload that ends before index 8 thus gives a message with the default
// isRead.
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
        InboxMessage m;
        for (int index; (index = f.next()) >= 0;) {
            switch (index) {
                case 0:
                    f.read(m.id);
                    break;
                case 1:
                    f.read(m.createdAt);
                    break;
                case 2:
                    f.read(m.updatedAt);
                    break;
                case 3:
                    f.read(m.title);
                    break;
                case 4:
                    f.read(m.message);
                    break;
                case 5:
                    f.read(m.photo);
                    break;
                case 6:
                    f.read(m.isVisible);
                    break;
                case 7:
                    f.read(m.databaseId);
                    break;
                case 8:
                    f.read(m.isRead);
                    break;
                default:
                    f.skip();
            }
        }
        return m;
    }
};

// All six fields are plain values, so nothing here nests. The next free index is 6: a new field
// needs that index, a count of 7 and a case in read(), without which the default branch would drop
// the value on load.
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
        Settings s;
        for (int index; (index = f.next()) >= 0;) {
            switch (index) {
                case 0:
                    f.read(s.id);
                    break;
                case 1:
                    f.read(s.createdAt);
                    break;
                case 2:
                    f.read(s.updatedAt);
                    break;
                case 3:
                    f.read(s.aboutUs);
                    break;
                case 4:
                    f.read(s.photo);
                    break;
                case 5:
                    f.read(s.databaseId);
                    break;
                default:
                    f.skip();
            }
        }
        return s;
    }
};

// read() takes the ValueReader as well, so that it can reject a payload that lacks a required
// field; LayoutAdapter picks the call by this signature.
struct AppConfigLayout {
    static constexpr int kTypeId = RecordTypeId::kAppConfig;
    static void write(const AppConfig& c, ValueWriter& out) {
        out.writeFieldCount(2);
        out.writeField(0, c.fontSize);
        out.writeField(1, c.databaseId);
    }
    static AppConfig read(FieldReader& f, box_store::ValueReader& in) {
        // Read into an optional first, so that a missing font size can be told from a stored one,
        // zero included.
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
                default:
                    f.skip();
            }
        }
        // The dereference below needs fail() not to return. A missing databaseId, by contrast, is
        // accepted.
        if (!fontSize) {
            in.fail("AppConfig without a font size");
        }
        c.fontSize = *fontSize;
        return c;
    }
};

// DownloadIntent holds its category by value, so write() passes the member's address and field 0
// is never written as null. On reading, three of the four fields are required and only databaseId
// may be missing.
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
        // Locals, because the members of d could not show whether a field was read: a word count
        // of 0 is a value like any other and passes the check below.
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
        // Copies the category out of the shared value, so the intent has its own; the parent
        // behind it is still shared.
        d.category = *category;
        d.wordCount = *wordCount;
        d.wordsDigest = *digest;
        return d;
    }
};

// Joins the static functions of a layout to the store's adapter interface. It adds no data of its
// own: what a call needs comes in through its arguments.
template <class Layout, class T>
class LayoutAdapter : public box_store::TypedRecordAdapter<StoredRecord<T>> {
  public:
    // Nested records reach the domain records as shared read-only values (`readNested`).
    bool sharedWhenNested() const override { return true; }

  protected:
    // Only record.value is written. What StoredRecord keeps beside it, such as the sort key that
    // DictionaryDatabase caches, is not saved and has to be made again after loading.
    void writeRecord(const StoredRecord<T>& record, ValueWriter& out) const override {
        Layout::write(record.value, out);
    }
    std::shared_ptr<StoredRecord<T>> readRecord(box_store::ValueReader& in) const override {
        FieldReader fields(in);
        // Decided at compile time by whether Layout::read() accepts the ValueReader too.
        // AppConfigLayout and DownloadIntentLayout do; the others take the FieldReader alone. A
        // read() with some third signature would fall to the else branch and fail to compile
        // there.
        if constexpr (requires { Layout::read(fields, in); }) {
            return std::make_shared<StoredRecord<T>>(Layout::read(fields, in));
        } else {
            return std::make_shared<StoredRecord<T>>(Layout::read(fields));
        }
    }
};

// Callers must spell out both template arguments, as neither appears in the parameter list.
// Ownership of the adapter passes to the store.
template <class Layout, class T>
void add(box_store::BoxStore& store) {
    store.registerAdapter(Layout::kTypeId, std::make_unique<LayoutAdapter<Layout, T>>());
}

}  // namespace

// A new layout needs a line here, even if its type is only ever nested: writeNested() calls the
// layout directly, but readNested() asks for a StoredRecord, which is what the adapter registered
// here produces.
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
