#pragma once

#include <QWidget>
#include <memory>

#include "model/dictionary.h"
#include "words/word_lookup.h"

class LoadedWords;
class MarkedWordsDatabase;
class OutsideClickWatch;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedLayout;
class QToolButton;
class RecentWordsDatabase;

// The small window that answers a text copied in another program: the best entry with its
// description and category, a short list of the other matches, and buttons to open the word
// in the main window, mark it and copy it; or, when nothing is found, the text and the way on
// to the word search. It stays on top and takes the focus only when clicked; Escape, a click
// elsewhere or the shortcut again close it. The words it shows go into the recent words.
class LookupPopup : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 380;
    static constexpr int kMostHeight = 460;
    // The gap between the mouse pointer and the window.
    static constexpr int kPointerGap = 14;

    static inline const QString kTitle = QStringLiteral("جستجوی سریع کلورا");
    static inline const QString kNothingFound = QStringLiteral(
        "این واژه در واژه‌های دانلودشده پیدا نشد.");
    static inline const QString kNothingCopied = QStringLiteral(
        "متنی برای جستجو نیست: نخست واژه‌ای را انتخاب یا "
        "کپی "
        "کنید.");
    static inline const QString kOpenSearch =
        QStringLiteral("باز کردن جستجوی واژه‌ها");
    static inline const QString kOpenWord = QStringLiteral("باز کردن در کلورا");
    static inline const QString kCopy = QStringLiteral("کپی");
    static inline const QString kMark = QStringLiteral("نشان کردن");
    static inline const QString kUnmark = QStringLiteral("برداشتن نشان");
    static inline const QString kSimilarTitle = QStringLiteral("کلمات مشابه");
    static inline const QString kOthersTitle = QStringLiteral("واژه‌های دیگر");
    static inline const QString kMarked =
        QStringLiteral("به نشان‌شده‌ها افزوده شد");
    static inline const QString kUnmarked =
        QStringLiteral("از نشان‌شده‌ها برداشته شد");

    LookupPopup(RecentWordsDatabase& recent, MarkedWordsDatabase& marked,
                QWidget* parent = nullptr);
    ~LookupPopup() override;

    // Looks `copied` up in `words` and shows the answer beside `pointer` (global
    // coordinates), kept on that screen. The window does not take the focus.
    void lookUp(std::shared_ptr<const LoadedWords> words, const QString& copied, QPoint pointer);
    // Shows the match at `index` of the answer's list as the entry.
    void showMatch(int index);

    const WordLookup& lookup() const { return lookup_; }
    // The word shown as the entry, or none when nothing was found.
    const Dictionary* shownWord() const;

    QLabel* nameLabel() const { return name_; }
    QLabel* descriptionLabel() const { return description_; }
    QLabel* categoryLabel() const { return category_; }
    QLabel* othersTitle() const { return othersTitle_; }
    QListWidget* othersList() const { return others_; }
    QLabel* nothingLabel() const { return nothing_; }
    QPushButton* searchButton() const { return search_; }
    QToolButton* starButton() const { return star_; }
    QPushButton* copyButton() const { return copy_; }
    QPushButton* openButton() const { return open_; }

    void toggleMark();
    void copyShown();

  Q_SIGNALS:
    // The user asked to see the word in the main window.
    void openWordRequested(const Dictionary& word);
    // The user asked for the word search, with the text looked up.
    void searchRequested(const QString& text);
    // The window went away.
    void hidden();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

  private:
    QWidget* buildEntry();
    QWidget* buildNothing();
    void fill();
    void showEntry(qsizetype position);
    void updateStar();
    void placeBeside(QPoint pointer);
    // A click in the window: it may take the focus now (keys typed go to it).
    void acceptFocus();
    void closeOnClickElsewhere();

    RecentWordsDatabase& recent_;
    MarkedWordsDatabase& marked_;
    std::shared_ptr<const LoadedWords> words_;
    WordLookup lookup_;
    qsizetype shown_ = -1;

    QStackedLayout* stack_;
    QWidget* entry_;
    QWidget* nothingPage_;
    QLabel* name_;
    QLabel* category_;
    QLabel* description_;
    QLabel* othersTitle_;
    QListWidget* others_;
    QToolButton* star_;
    QPushButton* copy_;
    QPushButton* open_;
    QLabel* looked_;
    QLabel* nothing_;
    QPushButton* search_;
    OutsideClickWatch* clickWatch_;
};
