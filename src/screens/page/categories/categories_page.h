#pragma once

#include <functional>
#include <vector>

#include "shell/page.h"

class CategoriesCubit;
class CategoryDownloadItem;
class CustomButton;
class LoadFailureNote;
class PullToRefresh;
class QLabel;
class QProgressBar;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// "دانلود مطالب": the service's categories with a download button each, the
// "download all" and "delete all" buttons. It cannot be left while a download
// runs. Its opener reads the stored categories again when it closes.
class CategoriesPage : public Page {
    Q_OBJECT
  public:
    static constexpr int kBottomButtonWidth = 160;
    static constexpr int kBottomButtonHeight = 40;

    explicit CategoriesPage(QWidget* parent = nullptr);
    ~CategoriesPage() override;

    CategoriesCubit* cubit() const { return cubit_; }

    // The rows shown now, in list order (top-level categories only).
    const std::vector<CategoryDownloadItem*>& rows() const { return rows_; }
    CustomButton* deleteAllButton() const { return deleteAll_; }
    CustomButton* downloadAllButton() const { return downloadAll_; }
    // The "download all" progress: shown while a download of all runs.
    QWidget* progressPanel() const { return progressPanel_; }
    QString progressText() const;
    bool showsLoading() const;
    // The categories could not be read: the reason and "تلاش دوباره" under the spinner.
    bool showsLoadFailure() const;
    LoadFailureNote* loadFailureNote() const { return failureNote_; }

    // Taps, as the buttons make them (tests call them too).
    void onRowTapped(int index);
    void onDownloadAllTapped();
    void onDeleteAllTapped();
    // Pull to refresh (F5, Ctrl+R or a touch drag at the top of the list).
    void onPullToRefresh();
    PullToRefresh* pullToRefresh() const { return pull_; }

    void onBackRequested() override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void onStateChanged();
    // Rebuilds the list area and the bottom buttons (loading and loaded).
    void rebuild();
    // One-shot reactions (the warning notice).
    void listen();
    void showLoadFailure();
    void placeOverlay();
    // Asks the update question when needed, then runs go.
    void confirmUpdateThen(bool ask, std::function<void()> go);

    CategoriesCubit* cubit_ = nullptr;
    QStackedWidget* listArea_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PullToRefresh* pull_ = nullptr;
    QWidget* rowsHost_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    std::vector<CategoryDownloadItem*> rows_;
    LoadFailureNote* failureNote_ = nullptr;
    QWidget* overlay_ = nullptr;
    CustomButton* deleteAll_ = nullptr;
    CustomButton* downloadAll_ = nullptr;
    QWidget* progressPanel_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
};
