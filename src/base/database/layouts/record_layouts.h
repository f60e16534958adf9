#pragma once

namespace box_store {
class BoxStore;
}

// Record type ids of the stored records. 6, 7 and 8 are not used.
namespace RecordTypeId {
inline constexpr int kUser = 0;
inline constexpr int kInboxMessage = 1;
inline constexpr int kDictionarySuggestion = 2;
inline constexpr int kDictionary = 3;
inline constexpr int kComment = 4;
inline constexpr int kCategory = 5;
inline constexpr int kSettings = 9;
inline constexpr int kAppConfig = 10;
// This device's own records, above the ones shared with the service's layouts.
inline constexpr int kDownloadIntent = 100;
inline constexpr int kWordMark = 101;
}  // namespace RecordTypeId

// Registers the stored record layouts, in the order 0, 2, 3, 5, 1, 4, 9, 10,
// 100, 101. Must run before the first box of the store is opened.
void registerRecordLayouts(box_store::BoxStore& store);
