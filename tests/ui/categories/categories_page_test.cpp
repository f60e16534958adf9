/*
 * Drives the categories screen against a service whose delays and failures the tests set, then
 * compares the row labels, the stored categories and words, and the cubit's counters. A typical
 * case opens the page, finds a row by title, taps it and polls with spinUntil, because downloads
 * go on after the tap returns. One index into listedCategories serves rowText, rowBusy and
 * onRowTapped alike. A fault has to be injected before the action that should meet it. The
 * databases are reached through sl<>, outside the page, so a test can plant data behind the page
 * and must then refresh it.
 */
#include "categories_page_test.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimeZone>
#include <set>

#include "core/service_locator.h"
#include "database/box_store/fault_points.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "database/dictionary_suggestion_database.h"
#include "jobs/job_tracker.h"
#include "page/categories/categories_cubit.h"
#include "page/categories/categories_page.h"
#include "page/categories/category_download_item.h"
#include "page/categories/load_failure_note.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "support/download_support.h"
#include "utils/category_moments.h"
#include "utils/digits.h"
#include "utils/r.h"
#include "widget/dialogs/alert_dialog_simple.h"
#include "widget/toasts/toast_widget.h"
#include "widget/toasts/toasts.h"

namespace {

// Rows are looked up by these titles, so they must match the service's list exactly.
const QString kPhysiology = QStringLiteral("فیزیولوژی");
const QString kCardiology = QStringLiteral("قلب و عروق");
const QString kAnatomy = QStringLiteral("آناتومی");

const R::UiStrings& ui() {
    return R::strings().ui;
}

// Sets no id here, whereas the redownload test requires one on each word it finds after the
// update.
Dictionary plantedWord(const Category& category, const QString& name) {
    Dictionary word;
    word.name = name;
    word.description = QStringLiteral("نوشته کاربر");
    word.category = SharedRecord<Category>(category);
    return word;
}

// Stores the category as downloaded at `savedAt` (raw text, or none).
void storeAsDownloaded(Category category, std::optional<QString> savedAt) {
    // The category came in by value, so the caller's copy keeps its own saved moment.
    category.savedInDatabaseAt = std::move(savedAt);
    sl<CategoryDatabase>().add(category);
}

// A category without a title still adds an empty entry, so the size equals the number of stored
// categories. The order is that of getAll, which the first-child test compares as well.
QStringList storedTitles() {
    QStringList titles;
    for (const Category& c : sl<CategoryDatabase>().getAll()) {
        titles << c.title.value_or(QString());
    }
    return titles;
}

// A snapshot, not a wait: callers poll it or assert it once a label has changed. All three parts
// must hold, since a job can outlive the page and a save can still be queued after its fetch has
// ended.
bool allSettled(CategoriesPage* page) {
    return page->cubit()->canPop() && page->cubit()->pendingSaves() == 0 &&
           JobTracker::instance().running() == 0;
}

}  // namespace

void CategoriesPageTest::init() {
    beginSignedInCase();
}

void CategoriesPageTest::cleanup() {
    // Qt Test runs cleanup even when a check has returned early from the test, so a disk fault set
    // there cannot leak into the next case. It is lifted before endDownloadCase, so that the
    // teardown does not meet it.
    box_store::fault_points::setHook({});
    endDownloadCase();
}

void CategoriesPageTest::momentTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("sameAs");  // another text naming the same moment, or ""
    // 13:00 at +03:30 is 13:00 minus 3 h 30 min, or 09:30 UTC, so both texts must give one moment.
    QTest::newRow("service form, UTC")
        << "2024-03-01T09:30:00.000Z" << true << "2024-03-01T13:00:00.000+03:30";
    QTest::newRow("offset without colon")
        << "2024-03-01T13:00:00+0330" << true << "2024-03-01T09:30:00Z";
    // The other text only adds a seventh fraction digit, a zero, which must not shift the moment.
    QTest::newRow("microseconds kept")
        << "2024-03-01T09:30:00.123456Z" << true << "2024-03-01T09:30:00.1234560Z";
    QTest::newRow("date only is midnight UTC") << "2024-03-01Z" << true << "2024-03-01T00:00Z";
    // 2024 is a leap year, but February still ends on the 29th; the date must be refused, not
    // rolled over into March.
    QTest::newRow("no such day") << "2024-02-30 10:00:00.000" << false << "";
    // Hour 24 is refused too, rather than read as midnight of the following day.
    QTest::newRow("no such hour") << "2024-03-01 24:00:00" << false << "";
    QTest::newRow("not a date") << "دیروز" << false << "";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("trailing words") << "2024-03-01 10:00:00 later" << false << "";
}

void CategoriesPageTest::momentTexts() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, sameAs);
    const auto moment = CategoryMoments::parse(text);
    QCOMPARE(moment.has_value(), valid);
    // Rows with an empty sameAs skip this. For the others a text that parse cannot read gives no
    // value and fails the comparison, so two failures cannot pass as equal.
    if (!sameAs.isEmpty()) {
        QCOMPARE(moment, CategoryMoments::parse(sameAs));
    }
    if (moment) {
        // The stored form reads back to the same microsecond.
        const QString written = CategoryMoments::format(*moment);
        QCOMPARE(CategoryMoments::parse(written), moment);
        // Unlike the service form, the stored text has a space and no Z; parse therefore has to
        // cope with both shapes.
        QVERIFY(written.contains(QLatin1Char(' ')));
        QVERIFY(!written.contains(QLatin1Char('Z')));
    }
}

// Qt Test calls this before init, so ui() must give its labels without a signed-in case.
void CategoriesPageTest::buttonFollowsStoredMoment_data() {
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("savedAt");  // "+N" / "-N": microseconds from the service's moment
    QTest::addColumn<QString>("label");
    QTest::newRow("not stored") << false << "" << ui().download;
    QTest::newRow("one second earlier") << true << "-1000000" << ui().update;
    // This row and the next pin the boundary: a copy saved at the very moment of the change counts
    // as current, and one microsecond less makes it outdated.
    QTest::newRow("equal moments") << true << "+0" << ui().downloaded;
    QTest::newRow("one microsecond earlier") << true << "-1" << ui().update;
    QTest::newRow("later") << true << "+1000000" << ui().downloaded;
    QTest::newRow("no saved moment") << true << "absent" << ui().update;
    // A moment that can't be read is treated like a missing one: the user is offered an update
    // instead of being told the copy is current.
    QTest::newRow("unreadable saved moment") << true << "دیروز" << ui().update;
}

void CategoriesPageTest::buttonFollowsStoredMoment() {
    QFETCH(bool, stored);
    QFETCH(QString, savedAt);
    QFETCH(QString, label);
    CategoriesPage* page = openDownloadPage();
    QVERIFY(page);
    const int index = indexOfTitle(page, kPhysiology);
    QVERIFY(index >= 0);
    // A copy, because the refresh below loads the list again.
    const Category category = listedCategories(page)[static_cast<size_t>(index)];
    QCOMPARE(rowText(page, index), ui().download);
    // For the "not stored" row nothing is planted, so the refresh must leave the label at
    // download.
    if (stored) {
        std::optional<QString> text;
        bool isOffset = false;
        // toLongLong accepts a leading sign, so "+0" gives 0 and "-1" gives -1, both with isOffset
        // true. "absent" and the unreadable word fail to convert and are told apart below.
        const qint64 offset = savedAt.toLongLong(&isOffset);
        if (isOffset) {
            const auto changed = CategoryMoments::parse(category.contentUpdatedAt.value_or(""));
            QVERIFY(changed);
            // Counted in microseconds from the service's own moment, so the rows don't depend on
            // the dates in its data: "-1000000" lands one second before it.
            text = CategoryMoments::format(*changed + offset);
        } else if (savedAt != QStringLiteral("absent")) {
            text = savedAt;
        }
        storeAsDownloaded(category, text);
    }
    // The store was written directly and not through the page, so the list is reloaded before the
    // label is read.
    page->onPullToRefresh();
    QVERIFY(spinUntil([page] { return !page->showsLoading(); }));
    QCOMPARE(rowText(page, index), label);
}

// Plants two words with suggestions in one category and one in another, then goes through cancel,
// confirm and a further tap. The second category is the control: its suggestion must survive the
// update of the first.
void CategoriesPageTest::redownloadAsksFirstAndReplacesOnlyThatCategory() {
    CategoriesPage* page = openDownloadPage();
    QVERIFY(page);
    const int index = indexOfTitle(page, kPhysiology);
    const Category physiology = listedCategories(page)[static_cast<size_t>(index)];
    const Category cardiology =
        listedCategories(page)[static_cast<size_t>(indexOfTitle(page, kCardiology))];

    // Out of date by a second, with the user's own words and suggestions.
    const auto changed = CategoryMoments::parse(physiology.contentUpdatedAt.value_or(""));
    QVERIFY(changed);
    storeAsDownloaded(physiology, CategoryMoments::format(*changed - 1000000));
    DictionaryDatabase physiologyWords(physiology);
    auto& suggestions = sl<DictionarySuggestionDatabase>();
    for (const QString& name : {QStringLiteral("واژه یک"), QStringLiteral("واژه دو")}) {
        // The suggestion is recorded from the word that add returns, not from the one passed in,
        // so it carries whatever the store filled in.
        const Dictionary added = physiologyWords.add(plantedWord(physiology, name));
        suggestions.recordAdd(added, physiology);
    }
    // The third suggestion belongs to a category that is never stored as downloaded; the counts go
    // from 2 + 1 = 3 before the update to 1 after it.
    suggestions.recordAdd(DictionaryDatabase(cardiology).add(plantedWord(cardiology, "دیگر")),
                          cardiology);
    page->onPullToRefresh();
    QVERIFY(spinUntil([page] { return !page->showsLoading(); }));
    QCOMPARE(rowText(page, index), ui().update);

    // "لغو" changes nothing.
    page->onRowTapped(index);
    QVERIFY(showingDialog());
    QCOMPARE(showingDialog()->title(), ui().updateErasesChanges);
    QVERIFY(pressDialogButton(ui().cancel));
    QVERIFY(!showingDialog());
    // Something that must not happen can't be polled for, so a wrongly started download gets 300
    // ms to show itself.
    QTest::qWait(300);
    QCOMPARE(rowText(page, index), ui().update);
    QCOMPARE(storedWords(*physiology.id).size(), 2);
    QCOMPARE(suggestions.getAll().size(), 3);

    // "تایید" replaces the words and drops only this category's suggestions.
    page->onRowTapped(index);
    QVERIFY(pressDialogButton(ui().confirm));
    QVERIFY(spinUntil([&] { return rowText(page, index) == ui().downloaded; }));
    // Asserted without waiting: once the label reads downloaded, no save or job may be left over.
    QVERIFY(allSettled(page));
    const QList<Dictionary> words = storedWords(*physiology.id);
    // More words than the two planted ones, so the set really came from the service.
    QVERIFY(words.size() > 2);
    std::set<qint64> numbers;
    for (const Dictionary& w : words) {
        QVERIFY(w.name != QStringLiteral("واژه یک") && w.name != QStringLiteral("واژه دو"));
        QVERIFY(w.id.has_value());
        // A word without a databaseId counts as 0, which makes the smallest number 0 and fails the
        // check for 1 below.
        numbers.insert(w.databaseId.value_or(0));
    }
    // Equal sizes mean no number is used twice. With a smallest number of 1 and a largest equal to
    // the word count, the numbers must run without gaps: five words have exactly 1 to 5.
    QCOMPARE(static_cast<qsizetype>(numbers.size()), words.size());
    QCOMPARE(*numbers.begin(), 1);
    QCOMPARE(*numbers.rbegin(), words.size());
    const QList<DictionarySuggestion> left = suggestions.getAll();
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().category->id, cardiology.id);

    const QList<Category> stored = sl<CategoryDatabase>().getAll();
    // Adding a word to the other category's box must not have made that category count as
    // downloaded.
    QCOMPARE(stored.size(), 1);
    QVERIFY(!CategoryMoments::isOutOfDate(stored.first().savedInDatabaseAt,
                                          physiology.contentUpdatedAt));

    // A complete category's button does nothing, and asks nothing.
    page->onRowTapped(index);
    QVERIFY(!showingDialog());
    QVERIFY(!rowBusy(page, index));
    QVERIFY(page->cubit()->canPop());
}

void CategoriesPageTest::downloadFollowsFirstChildOnly() {
    CategoriesPage* page = openDownloadPage();
    QVERIFY(page);
    const int index = indexOfTitle(page, kAnatomy);
    // Precondition: without children the test would say nothing about which ones are followed.
    QVERIFY(listedCategories(page)[static_cast<size_t>(index)].hasChild.value_or(false));
    page->onRowTapped(index);
    // The tapped row's label alone is not enough, as the children's downloads may still be
    // running; allSettled covers the whole chain.
    QVERIFY(spinUntil([&] { return allSettled(page) && rowText(page, index) == ui().downloaded; }));
    // The parent, its first child, and that child's first child; no other child.
    QCOMPARE(storedTitles(),
             (QStringList{kAnatomy, QStringLiteral("دستگاه اسکلتی‌عضلانی"),
                          QStringLiteral("استخوان‌ها")}));
    // The leaf's words are stored (the parents of the seed have none of their own).
    QVERIFY(!storedWords(*sl<CategoryDatabase>().getAll().last().id).isEmpty());
}

// Checks the two halves of "download all": the fetches overlap, so all top-level rows are busy at
// once, while the results are saved singly, so no state change completes two categories.
void CategoriesPageTest::downloadAllBusyTogetherSavedOneByOne() {
    UiHarness& app = downloadHarness();
    CategoriesPage* page = openDownloadPage();
    QVERIFY(page);
    // Every fetch waits, so that all of them are in flight together.
    QVERIFY(app.service().injectFault(
        QJsonObject{{"path", "/api/categories/*"}, {"delay_ms", 800}, {"count", 100}}));

    std::vector<int> topLevel;
    for (size_t i = 0; i < listedCategories(page).size(); ++i) {
        // Children are in the list too but have no row of their own, so only indexes of parentless
        // categories are kept.
        if (!listedCategories(page)[i].parent) {
            topLevel.push_back(static_cast<int>(i));
        }
    }
    // With only one or two categories, "together" and "one by one" could hardly be told apart.
    QVERIFY(topLevel.size() > 3);

    // Record, at every emission, how many categories became complete.
    std::set<int> complete;
    int mostAtOnce = 0;
    QObject::connect(page->cubit(), &CubitBase::stateChanged, page, [&] {
        int now = 0;
        for (size_t i = 0; i < listedCategories(page).size(); ++i) {
            // insert reports true only the first time an index is seen, so now counts the
            // categories completed since the previous emission. Going from none to two complete in
            // one emission gives 2 and fails the check at the end.
            if (listedCategories(page)[i].state == CategoryState::complete &&
                complete.insert(static_cast<int>(i)).second) {
                ++now;
            }
        }
        mostAtOnce = std::max(mostAtOnce, now);
    });

    page->onDownloadAllTapped();
    QVERIFY(!showingDialog());  // nothing out of date: no question
    // Checked before the event loop runs again, so the tap itself must mark the rows busy.
    for (int index : topLevel) {
        QVERIFY2(rowBusy(page, index), qPrintable(QString::number(index)));
    }
    QVERIFY(page->progressPanel()->isVisible());
    QCOMPARE(page->progressText(),
             QStringLiteral("۰ از %1 دسته ذخیره شد")
                 .arg(Utils::toPersianDigits(page->cubit()->downloadAllProgress().total)));
    QTest::qWait(50);
    app.screenshot(QStringLiteral("download_all_busy"));
    // The progress hides no row, wherever the list is scrolled.
    auto* scroll = page->findChild<QScrollArea*>();
    QVERIFY(scroll);
    auto rowUnderProgress = [&] {
        QWidget* panel = page->progressPanel();
        // Panel, list and rows have different parents, so all rectangles are mapped to the page
        // before they are compared.
        const QRect progress(panel->mapTo(page, QPoint(0, 0)), panel->size());
        const QRect listed(scroll->viewport()->mapTo(page, QPoint(0, 0)),
                           scroll->viewport()->size());
        for (CategoryDownloadItem* row : page->rows()) {
            // Clipped to the viewport: a row scrolled out of sight has a position that may lie
            // under the panel, yet hides nothing, and its clipped rectangle is empty.
            const QRect shown = QRect(row->mapTo(page, QPoint(0, 0)), row->size()) & listed;
            if (!shown.isEmpty() && shown.intersects(progress)) {
                return row->objectName();
            }
        }
        return QString();
    };
    // Both ends of the scroll range are tried, as the last rows are the ones a panel at the bottom
    // would cover and the first rows those at the top.
    for (int at :
         {scroll->verticalScrollBar()->minimum(), scroll->verticalScrollBar()->maximum()}) {
        scroll->verticalScrollBar()->setValue(at);
        QCoreApplication::processEvents();
        QVERIFY2(rowUnderProgress().isEmpty(), qPrintable(rowUnderProgress()));
    }
    scroll->verticalScrollBar()->setValue(0);

    // Back and pull-to-refresh are refused while downloads run.
    app.navigator().maybePop();
    page->onPullToRefresh();
    QTest::qWait(100);
    QCOMPARE(app.navigator().top(), page);
    QVERIFY(!page->showsLoading());
    // The 800 ms delay is well above the 50 and 100 ms waits, so the downloads should still be
    // running and the refusals are tested while they matter.
    QVERIFY(rowBusy(page, topLevel.front()));

    QVERIFY(spinUntil([&] { return allSettled(page); }, 60000));
    for (int index : topLevel) {
        QCOMPARE(rowText(page, index), ui().downloaded);
    }
    // Exactly 1, not merely at most 1: a value of 0 would mean the observer never saw a category
    // complete.
    QCOMPARE(mostAtOnce, 1);
    QVERIFY(!page->progressPanel()->isVisible());
    const DownloadAllProgress& progress = page->cubit()->downloadAllProgress();
    QCOMPARE(progress.saved, progress.total);
    QCOMPARE(progress.failed, 0);
    app.screenshot(QStringLiteral("download_all_done"));

    // Everything complete: "download all" does nothing.
    page->onDownloadAllTapped();
    QVERIFY(page->cubit()->canPop());

    // The same call that was refused during the downloads must now leave the page.
    app.navigator().maybePop();
    QVERIFY(app.waitForTop<Page>() != page);
}

void CategoriesPageTest::fetchFailureRestoresLabelAndStoresNothing() {
    UiHarness& app = downloadHarness();
    CategoriesPage* page = openDownloadPage();
    QVERIFY(page);
    const int index = indexOfTitle(page, kPhysiology);
    const qint64 id = *listedCategories(page)[static_cast<size_t>(index)].id;
    // No count is given, and the second tap below has to succeed, so the test relies on this fault
    // being spent after one request.
    QVERIFY(app.service().injectFault(QJsonObject{
        {"path", QStringLiteral("/api/categories/%1/dictionaries").arg(id)}, {"status", 503}}));
    page->onRowTapped(index);
    QVERIFY(rowBusy(page, index));
    // Waits on canPop and not on the label, because an untouched row and one whose download failed
    // both read download.
    QVERIFY(spinUntil([&] { return page->cubit()->canPop(); }));
    QCOMPARE(rowText(page, index), ui().download);
    QVERIFY(currentToast());
    QCOMPARE(currentToast()->text(), R::strings().failure.serverUnavailable);
    // Neither the category record nor any word may remain; a half-stored category could otherwise
    // pass for a downloaded one.
    QVERIFY(sl<CategoryDatabase>().getAll().isEmpty());
    QVERIFY(storedWords(id).isEmpty());

    // It can be tapped again.
    page->onRowTapped(index);
    QVERIFY(spinUntil([&] { return rowText(page, index) == ui().downloaded; }));
}

void CategoriesPageTest::unreadableListOffersRetry() {
    UiHarness& app = downloadHarness();
    // The list cannot be fetched twice: at opening and at the first retry.
    QVERIFY(app.service().injectFault(
        QJsonObject{{"path", "/api/categories"}, {"drop", true}, {"count", 2}}));
    // The page is pushed by hand here because the fault has to be in place before its first fetch.
    app.navigator().push(new Page);
    app.navigator().push(new CategoriesPage);
    auto* page = app.waitForTop<CategoriesPage>();
    QVERIFY(page);
    QVERIFY(spinUntil([page] { return page->showsLoadFailure(); }));
    // The spinner stays; under it the reason in Persian and the way on, holding the keyboard.
    QVERIFY(page->showsLoading());
    const QString message = page->loadFailureNote()->message();
    QVERIFY(!message.isEmpty());
    QVERIFY(message.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))));
    // No Latin letter may appear, so a raw network error shown to the user would fail here.
    QVERIFY(!message.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))));
    QPushButton* retry = page->loadFailureNote()->retryButton();
    QCOMPARE(retry->text(), QStringLiteral("تلاش دوباره"));
    QVERIFY(retry->hasFocus());
    app.screenshot(QStringLiteral("download_page_offline"));

    // Enter tries again; failing again, the note comes back.
    QTest::keyClick(retry, Qt::Key_Return);
    // Must hold right after the key press; otherwise the wait on the next line could be satisfied
    // by the old note, without a second attempt.
    QVERIFY(!page->showsLoadFailure());
    QVERIFY(spinUntil([page] { return page->showsLoadFailure(); }));
    // The pointer taken at the first failure is used again, so the note has to keep the same
    // button between attempts.
    QVERIFY(retry->hasFocus());
    // A click on it, online again, brings the list.
    QTest::mouseClick(retry, Qt::LeftButton);
    // Both faulted fetches are used up by now, so this third one gets through.
    QVERIFY(spinUntil([page] {
        return page->cubit()->state().status == CategoriesStatus::loaded && !page->showsLoading();
    }));
    QVERIFY(!page->showsLoadFailure());
    QVERIFY(!page->rows().empty());
}

void CategoriesPageTest::storeErrorDuringSaveKeepsQueueMoving() {
    CategoriesPage* page = openDownloadPage();
    QVERIFY(page);
    const int broken = indexOfTitle(page, kCardiology);
    const QString brokenBox =
        DictionaryDatabase::boxNameFor(*listedCategories(page)[static_cast<size_t>(broken)].id);
    // The hook answers with an errno value: ENOSPC for appends to this one box, and 0 to let
    // anything else proceed. The box name is captured by value because the hook stays installed
    // after this statement, and until cleanup if a check fails.
    box_store::fault_points::setHook([brokenBox](box_store::FaultPoint point, const QString& box) {
        return point == box_store::FaultPoint::writeAppend && box == brokenBox ? ENOSPC : 0;
    });
    page->onDownloadAllTapped();
    // Settling at all is the main point: a failed save that never left the queue would keep
    // pendingSaves above 0 until the time limit.
    QVERIFY(spinUntil([&] { return allSettled(page); }, 60000));
    QCOMPARE(rowText(page, broken), ui().download);
    int complete = 0;
    for (const Category& c : listedCategories(page)) {
        complete += c.state == CategoryState::complete ? 1 : 0;
    }
    // The failure must stay with its own category, so others have to complete in spite of it.
    QVERIFY(complete > 3);
    QCOMPARE(page->cubit()->downloadAllProgress().failed, 1);
    // The words could not be written, so the category record must be absent as well; with a record
    // present the row would no longer offer a plain download.
    QVERIFY(!storedTitles().contains(kCardiology));
    QVERIFY(storedTitles().contains(kPhysiology));

    // Once the disk is back, the failed one downloads.
    box_store::fault_points::setHook({});
    page->onRowTapped(broken);
    QVERIFY(spinUntil([&] { return rowText(page, broken) == ui().downloaded; }));
}

void CategoriesPageTest::deleteAllAsksThenEmptiesEveryStore() {
    UiHarness& app = downloadHarness();
    CategoriesPage* page = openDownloadPage();
    QVERIFY(page);
    const int index = indexOfTitle(page, kPhysiology);
    const Category physiology = listedCategories(page)[static_cast<size_t>(index)];
    page->onRowTapped(index);
    QVERIFY(spinUntil([&] { return allSettled(page) && rowText(page, index) == ui().downloaded; }));
    // With a downloaded category, its words and a suggestion in place, each of the three stores
    // has something to lose.
    sl<DictionarySuggestionDatabase>().recordAdd(
        DictionaryDatabase(physiology).add(plantedWord(physiology, "افزوده")), physiology);

    // Refused while a download runs.
    QVERIFY(app.service().injectFault(
        QJsonObject{{"path", "/api/categories/*"}, {"delay_ms", 600}, {"count", 1}}));
    const int other = indexOfTitle(page, kCardiology);
    page->onRowTapped(other);
    page->onDeleteAllTapped();
    QVERIFY(!showingDialog());
    // Confirms that the download was still running when the deletion was refused.
    QVERIFY(!page->cubit()->canPop());
    // Nor by the state holder, whoever asks.
    (void)page->cubit()->onDeleteAllTap();
    QVERIFY(spinUntil([&] { return allSettled(page); }));
    // Both categories are stored, so neither refused request deleted anything, and the running
    // download was not cut short.
    QCOMPARE(storedTitles().size(), 2);

    page->onDeleteAllTapped();
    QCOMPARE(showingDialog()->title(), ui().sureToDeleteAllDownloadedWords);
    QVERIFY(pressDialogButton(ui().cancel));
    QTest::qWait(200);
    QCOMPARE(storedTitles().size(), 2);

    page->onDeleteAllTapped();
    QVERIFY(pressDialogButton(ui().confirm));
    // Deleting also reloads the list, so the labels are read only once loading has ended.
    QVERIFY(spinUntil([&] {
        return !page->showsLoading() && page->cubit()->state().status == CategoriesStatus::loaded;
    }));
    QVERIFY(sl<CategoryDatabase>().getAll().isEmpty());
    QVERIFY(storedWords(*physiology.id).isEmpty());
    QVERIFY(sl<DictionarySuggestionDatabase>().getAll().isEmpty());
    QCOMPARE(rowText(page, index), ui().download);
    QCOMPARE(rowText(page, other), ui().download);
}

void CategoriesPageTest::closingPageWhileFetchInFlight() {
    UiHarness& app = downloadHarness();
    CategoriesPage* page = openDownloadPage();
    QVERIFY(page);
    QVERIFY(app.service().injectFault(
        QJsonObject{{"path", "/api/categories/*"}, {"delay_ms", 1200}, {"count", 100}}));
    // Resets the request record that fetched() reads, so the count starts with this download.
    app.service().dev("DELETE", QStringLiteral("/dev/requests"));
    page->onDownloadAllTapped();
    QVERIFY(!page->cubit()->canPop());
    // Copied out now, as the page and its cubit are gone by the time the number is compared.
    const int started = page->cubit()->downloadAllProgress().total;
    // QPointer turns null when the object is destroyed, which lets the test see the deletion
    // without touching the page.
    QPointer<CategoriesPage> watched(page);
    // The stack is replaced (as when the session ends) while the fetches wait.
    app.navigator().pushAndRemoveAll(new Page);
    // From here on the checks use only the service, the job tracker and the database, because page
    // no longer points to a live object.
    QVERIFY(spinUntil([&] { return watched.isNull(); }));
    // Every fetch reaches the service and is answered after the page has gone.
    const auto fetched = [&] {
        const QJsonObject paths =
            app.service().dev("GET", QStringLiteral("/dev/requests")).object()["paths"].toObject();
        int count = 0;
        for (auto it = paths.begin(); it != paths.end(); ++it) {
            // The object maps each path to its number of requests. Only the word fetches are
            // summed: two such paths with 1 request each give 2, and the category list itself adds
            // nothing.
            count += it.key().endsWith(QStringLiteral("/dictionaries")) ? it.value().toInt() : 0;
        }
        return count;
    };
    QVERIFY(spinUntil([&] { return fetched() >= started; }, 30000));
    // The downloads belong to the session, not to the page: each one is stored whole.
    QVERIFY(spinUntil([] { return JobTracker::instance().running() == 0; }, 60000));
    // The wait above accepts started or more; with all jobs finished the count must be exact, so
    // no category was fetched twice.
    QCOMPARE(fetched(), started);
    const QList<Category> stored = sl<CategoryDatabase>().getAll();
    QCOMPARE(stored.size(), started);
    for (const Category& c : stored) {
        // A saved moment on each record, together with the matching count, shows that the saves
        // went through without the page.
        QVERIFY(c.savedInDatabaseAt.has_value());
    }
}

void CategoriesPageTest::rowsOnlyForTopLevelCategories() {
    CategoriesPage* page = openDownloadPage();
    QVERIFY(page);
    int topLevel = 0;
    for (const Category& c : listedCategories(page)) {
        topLevel += c.parent ? 0 : 1;
    }
    QCOMPARE(static_cast<int>(page->rows().size()), topLevel);
    // Guards the check above: if the service sent no child categories, one row per listed category
    // would pass as well.
    QVERIFY(topLevel < static_cast<int>(listedCategories(page).size()));
    downloadHarness().screenshot(QStringLiteral("download_page"));
}
