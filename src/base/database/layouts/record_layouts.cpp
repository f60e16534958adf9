/*
 * Ties each domain record to the fields its stored payload holds: one table per record type pairs
 * field indices with members, and one adapter template puts those tables to work for the box
 * store. Registration files an adapter under each record's type id. Writing, reading and checking
 * a payload then all walk the same kFields tuple through the functions of field_table.h, so the
 * three agree on indices, kinds and required fields.
 */
#include "database/layouts/record_layouts.h"

#include <tuple>

#include "core/object_arena.h"
#include "database/box_store/box_store.h"
#include "database/box_store/record_adapter.h"
#include "database/layouts/field_table.h"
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

namespace record_layout {

template <>
struct RecordLayout<User> {
    // RecordField::write adds kFirstRecordTypeByte to this id and stores the sum in one byte, so
    // the sum must stay within 255. Frames already written carry it, so an id keeps its record
    // type for good.
    static constexpr int kTypeId = RecordTypeId::kUser;
    static constexpr const char* kName = "User";
    // An index is all that names a field in a frame, so members can be renamed freely, but moving
    // one to another index makes old frames read into the wrong member. A new field takes the next
    // index, here 12, and must be optional, or every older frame fails for lack of it. A gap or
    // swap in the indices stops the build at the static_assert in writeRecord.
    static constexpr auto kFields = std::tuple{
        value(0, &User::id),
        value(1, &User::createdAt),
        value(2, &User::updatedAt),
        value(3, &User::firstName),
        value(4, &User::lastName),
        value(5, &User::phoneNumber),
        value(6, &User::gender),
        value(7, &User::photo),
        value(8, &User::token),
        value(9, &User::refreshToken),
        value(10, &User::notificationToken),
        value(11, &User::databaseId),
    };
};

template <>
struct RecordLayout<Category> {
    static constexpr int kTypeId = RecordTypeId::kCategory;
    static constexpr const char* kName = "Category";
    // The parent is written whole inside its child, with its own parent inside it in turn, so the
    // chain has to end in a category without one.
    static constexpr auto kFields = std::tuple{
        value(0, &Category::id),
        value(1, &Category::createdAt),
        value(2, &Category::updatedAt),
        value(3, &Category::title),
        value(4, &Category::description),
        value(5, &Category::priority),
        value(6, &Category::hasChild),
        value(7, &Category::photo),
        value(8, &Category::isVisible),
        value(9, &Category::contentUpdatedAt),
        nested(10, &Category::parent),
        value(11, &Category::databaseId),
        value(12, &Category::savedInDatabaseAt),
    };
};

template <>
struct RecordLayout<Dictionary> {
    static constexpr int kTypeId = RecordTypeId::kDictionary;
    static constexpr const char* kName = "Dictionary";
    // User and category are copies held inside each word: getFromCategory can compare category ids
    // without opening the category box, but storing a category anew leaves the copies in word
    // frames as they were.
    static constexpr auto kFields = std::tuple{
        value(0, &Dictionary::id),          value(1, &Dictionary::createdAt),
        value(2, &Dictionary::updatedAt),   nested(3, &Dictionary::user),
        nested(4, &Dictionary::category),   value(5, &Dictionary::name),
        value(6, &Dictionary::description), value(7, &Dictionary::isVisible),
        value(8, &Dictionary::databaseId),
    };
};

template <>
struct RecordLayout<DictionarySuggestion> {
    using S = DictionarySuggestion;
    static constexpr int kTypeId = RecordTypeId::kDictionarySuggestion;
    static constexpr const char* kName = "DictionarySuggestion";
    static constexpr auto kFields = std::tuple{
        value(0, &S::id),
        value(1, &S::createdAt),
        value(2, &S::updatedAt),
        nested(3, &S::user),
        nested(4, &S::category),
        value(5, &S::name),
        value(6, &S::description),
        value(7, &S::isVisible),
        value(8, &S::actionType),
        value(9, &S::status),
        nested(10, &S::sender),
        nested(11, &S::reviewer),
        value(12, &S::dictionaryId),
        value(13, &S::databaseId),
        value(14, &S::dictionaryDatabaseId),
        value(15, &S::originalName),
        value(16, &S::originalDescription),
    };
};

template <>
struct RecordLayout<Comment> {
    static constexpr int kTypeId = RecordTypeId::kComment;
    static constexpr const char* kName = "Comment";
    // Nesting goes several levels deep. A comment with a word writes index 4, the Dictionary type
    // byte, the count 9 and the word's nine fields, among them the word's own user and category;
    // without a word, index 4 holds a null.
    static constexpr auto kFields = std::tuple{
        value(0, &Comment::id),          value(1, &Comment::createdAt),
        value(2, &Comment::updatedAt),   nested(3, &Comment::user),
        nested(4, &Comment::dictionary), value(5, &Comment::comment),
        value(6, &Comment::databaseId),
    };
};

template <>
struct RecordLayout<InboxMessage> {
    static constexpr int kTypeId = RecordTypeId::kInboxMessage;
    static constexpr const char* kName = "InboxMessage";
    static constexpr auto kFields = std::tuple{
        value(0, &InboxMessage::id),        value(1, &InboxMessage::createdAt),
        value(2, &InboxMessage::updatedAt), value(3, &InboxMessage::title),
        value(4, &InboxMessage::message),   value(5, &InboxMessage::photo),
        value(6, &InboxMessage::isVisible), value(7, &InboxMessage::databaseId),
        value(8, &InboxMessage::isRead),
    };
};

template <>
struct RecordLayout<Settings> {
    static constexpr int kTypeId = RecordTypeId::kSettings;
    static constexpr const char* kName = "Settings";
    static constexpr auto kFields = std::tuple{
        value(0, &Settings::id),        value(1, &Settings::createdAt),
        value(2, &Settings::updatedAt), value(3, &Settings::aboutUs),
        value(4, &Settings::photo),     value(5, &Settings::databaseId),
    };
};

// The font size is required.
template <>
struct RecordLayout<AppConfig> {
    static constexpr int kTypeId = RecordTypeId::kAppConfig;
    static constexpr const char* kName = "AppConfig";
    // A null font size counts as missing too: either way walkFields fails the record with
    // "AppConfig without its field 0".
    static constexpr auto kFields = std::tuple{
        value(0, &AppConfig::fontSize),       value(1, &AppConfig::databaseId),
        value(2, &AppConfig::lookupShortcut), value(3, &AppConfig::watchShortcut),
        value(4, &AppConfig::keepInTray),
    };
};

// The category, the word count and the digest are required.
template <>
struct RecordLayout<DownloadIntent> {
    static constexpr int kTypeId = RecordTypeId::kDownloadIntent;
    static constexpr const char* kName = "DownloadIntent";
    static constexpr auto kFields = std::tuple{
        nested(0, &DownloadIntent::category),
        value(1, &DownloadIntent::wordCount),
        value(2, &DownloadIntent::wordsDigest),
        value(3, &DownloadIntent::databaseId),
    };
};

// The category is required.
template <>
struct RecordLayout<WordMark> {
    static constexpr int kTypeId = RecordTypeId::kWordMark;
    static constexpr const char* kName = "WordMark";
    // The category is held by its id alone, not as a nested record as in DownloadIntent.
    static constexpr auto kFields = std::tuple{
        value(0, &WordMark::categoryId),  value(1, &WordMark::wordId),
        value(2, &WordMark::wordNumber),  value(3, &WordMark::name),
        value(4, &WordMark::description), value(5, &WordMark::markedAt),
        value(6, &WordMark::databaseId),
    };
};

}  // namespace record_layout

namespace {

using record_layout::RecordLayout;

// The box holds StoredRecord<T>, while the tables know only T; this adapter steps between the two.
template <class T>
class LayoutAdapter : public box_store::TypedRecordAdapter<StoredRecord<T>> {
  public:
    // Nested records reach the domain records as shared read-only values.
    bool sharedWhenNested() const override { return true; }

  protected:
    // Only the value goes into the frame. The sort key that DictionaryDatabase::sortedWords keeps
    // beside it is left out, and is made again after the record is next decoded.
    void writeRecord(const StoredRecord<T>& record, box_store::ValueWriter& out) const override {
        record_layout::writeRecord(record.value, out);
    }
    std::shared_ptr<StoredRecord<T>> readRecord(box_store::ValueReader& in) const override {
        box_store::FieldReader fields(in);
        // Made first and read into where it stays: a record of many fields is not moved.
        ObjectArena* arena = in.recordArena();
        // Fields absent from the payload are never assigned, so the record must start as
        // default-made. Both branches place the record and its reference count in one allocation,
        // from the arena when the reader has one and from the heap otherwise.
        std::shared_ptr<StoredRecord<T>> record =
            arena ? std::allocate_shared<StoredRecord<T>>(arena->allocatorFor<StoredRecord<T>>())
                  : std::make_shared<StoredRecord<T>>();
        record_layout::readRecordInto(record->value, fields, in);
        return record;
    }
    // A bad payload is reported through the reader's fail(), as in readRecord, and not by the
    // result, which is true whenever the walk ends.
    bool check(box_store::ValueReader& in) const override {
        box_store::FieldReader fields(in);
        record_layout::checkRecord<T>(fields, in);
        return true;
    }
};

template <class T>
void add(box_store::BoxStore& store) {
    // The id must be the table's own kTypeId, since nested records are marked in frames by that
    // same number. The store takes ownership of the adapter.
    store.registerAdapter(RecordLayout<T>::kTypeId, std::make_unique<LayoutAdapter<T>>());
}

}  // namespace

// A new RecordLayout needs a line here as well, also when its record only occurs nested in others.
// The calls need not follow the nesting: Dictionary comes before the Category it contains.
void registerRecordLayouts(box_store::BoxStore& store) {
    add<User>(store);
    add<DictionarySuggestion>(store);
    add<Dictionary>(store);
    add<Category>(store);
    add<InboxMessage>(store);
    add<Comment>(store);
    add<Settings>(store);
    add<AppConfig>(store);
    add<DownloadIntent>(store);
    add<WordMark>(store);
}
