/*
 * Gives the download tests one shared harness, a signed-in case around each test, and readers for
 * the categories page. openDownloadPage leaves the page loaded; a position from indexOfTitle then
 * serves rowText and rowBusy, which find the row by the number in its object name. Ending a case
 * lets running jobs finish first, because the harness is used again by the next case.
 */
#include "support/download_support.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QThread>

#include "app/main_window.h"
#include "database/dictionary_database.h"
#include "jobs/job_tracker.h"
#include "page/categories/categories_cubit.h"
#include "page/categories/categories_page.h"
#include "page/categories/category_download_item.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "widget/dialogs/alert_dialog_simple.h"

UiHarness& downloadHarness() {
    static UiHarness harness;
    return harness;
}

void beginSignedInCase() {
    UiHarness& app = downloadHarness();
    app.beginCase();
    app.storeSession(app.signIn(QStringLiteral("09121112233")));
}

void endDownloadCase() {
    // The answer is not looked at: after 60 seconds the case ends all the same, and endCase has a
    // wait of its own.
    spinUntil([] { return JobTracker::instance().running() == 0; }, 60000);
    downloadHarness().service().dev("DELETE", QStringLiteral("/dev/faults"));
    downloadHarness().endCase();
}

CategoriesPage* openDownloadPage() {
    UiHarness& app = downloadHarness();
    app.navigator().push(new Page);
    app.navigator().push(new CategoriesPage);
    auto* page = app.waitForTop<CategoriesPage>();
    if (!page) {
        return nullptr;
    }
    // Both conditions count, as the cubit's state can be loaded while the page still shows its
    // loading.
    spinUntil([page] {
        return page->cubit()->state().status == CategoriesStatus::loaded && !page->showsLoading();
    });
    return page;
}

const std::vector<Category>& listedCategories(CategoriesPage* page) {
    // The list must be loaded before this is called, since the state's pointer is dereferenced
    // directly.
    return *page->cubit()->state().categories;
}

int indexOfTitle(CategoriesPage* page, const QString& title) {
    const auto& list = listedCategories(page);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].title == title) {
            return static_cast<int>(i);
        }
    }
    // No such title. Of several equal titles the first one wins.
    return -1;
}

namespace {
CategoryDownloadItem* rowAt(CategoriesPage* page, int index) {
    for (CategoryDownloadItem* row : page->rows()) {
        if (row->objectName() == QStringLiteral("CategoryDownloadItem %1").arg(index)) {
            return row;
        }
    }
    return nullptr;
}
}  // namespace

QString rowText(CategoriesPage* page, int index) {
    CategoryDownloadItem* row = rowAt(page, index);
    // A missing row gets its own text, so that it differs from a row whose button shows an empty
    // one.
    return row ? row->button()->text() : QStringLiteral("<no row>");
}

bool rowBusy(CategoriesPage* page, int index) {
    CategoryDownloadItem* row = rowAt(page, index);
    return row && row->button()->busy();
}

bool pressDialogButton(const QString& text) {
    return pressDialogButton(&downloadHarness().window(), text);
}

AlertDialogSimple* showingDialog() {
    return AlertDialogSimple::showing(&downloadHarness().window());
}

QList<Dictionary> storedWords(qint64 categoryId) {
    return DictionaryDatabase(categoryId).getAll();
}
