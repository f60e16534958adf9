/*
 * Gives each guided tour a fixed key and a pair of named calls, one asking whether its flag is set
 * and one setting it. The pairs only pass their key to isWatched and watched, which do the work on
 * a store owned elsewhere.
 */
#pragma once

#include <QString>

class SecureStore;

// Remembers which guided tours the user has seen: one entry per tour in the
// secure store, the key stored as its own value. Nothing removes a flag.
class TipsUtils {
  public:
    // These texts are the keys as stored: changing one makes a tour already seen count as unseen.
    static inline const QString kMenuPageTip = QStringLiteral("MenuPageTip");
    static inline const QString kDrawerTip = QStringLiteral("DrawerTip");
    static inline const QString kDictionariesListTip = QStringLiteral("DictionariesListTip");
    static inline const QString kEditDictionaryTip = QStringLiteral("EditDictionaryTip");
    static inline const QString kSendSuggestionsTip = QStringLiteral("SendSuggestionsTip");

    explicit TipsUtils(SecureStore& store) : store_(store) {}

    bool isWatchedMenuPageTip() const { return isWatched(kMenuPageTip); }
    bool isWatchedDrawerTip() const { return isWatched(kDrawerTip); }
    bool isWatchedDictionariesListTip() const { return isWatched(kDictionariesListTip); }
    bool isWatchedEditDictionaryTip() const { return isWatched(kEditDictionaryTip); }
    bool isWatchedSendSuggestionsTip() const { return isWatched(kSendSuggestionsTip); }

    // Unlike the isWatched calls, these write to the store.
    bool watchedMenuPageTip() { return watched(kMenuPageTip); }
    bool watchedDrawerTip() { return watched(kDrawerTip); }
    bool watchedDictionariesListTip() { return watched(kDictionariesListTip); }
    bool watchedEditDictionaryTip() { return watched(kEditDictionaryTip); }
    bool watchedSendSuggestionsTip() { return watched(kSendSuggestionsTip); }

    bool isWatched(const QString& key) const;
    bool watched(const QString& key);

  private:
    // Held by reference, so the store must outlive this object.
    SecureStore& store_;
};
