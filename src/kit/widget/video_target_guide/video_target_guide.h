#pragma once

#include <QPointer>
#include <QWidget>
#include <deque>
#include <functional>
#include <vector>

#include "widget/video_target_guide/tour_target.h"

class TourOverlay;

// Builds and shows the five guided tours. One process-wide instance; its
// target list is emptied at the start of every tour.
//
// One tour shows at a time: a tour asked for while another shows waits for
// it, and shows then if its screen is still in front. The end action hears
// whether the user had the tour in front of them to its end or its skip
// (`seen`); a tour whose screen was covered or gone before it could show,
// or while it showed, ends unseen, to be shown another time. The same tour
// asked for again for the same screen while it shows or waits is asked once.
class VideoTargetGuide {
  public:
    using EndAction = std::function<void(bool seen)>;

    static VideoTargetGuide& instance();

    void showTutorialMenuPage(QWidget* context, QWidget* downloadButton, QWidget* searchButton,
                              EndAction onEnd);

    struct DrawerKeys {
        QWidget* profile = nullptr;
        QWidget* inbox = nullptr;
        QWidget* download = nullptr;
        QWidget* sendChanges = nullptr;
        QWidget* articles = nullptr;
        QWidget* settings = nullptr;
        QWidget* signOut = nullptr;
    };
    void showTutorialDrawer(QWidget* context, const DrawerKeys& keys, EndAction onEnd);

    void showTutorialDictionariesList(QWidget* context, QWidget* addButton, QWidget* sortButton,
                                      EndAction onEnd);

    void showTutorialEditDictionary(QWidget* context, QWidget* editSaveButton,
                                    QWidget* deleteButton, QWidget* shareButton,
                                    QWidget* commentField, EndAction onEnd);

    struct SuggestionKeys {
        QWidget* actionLine = nullptr;
        QWidget* statusLine = nullptr;
        QWidget* sendButton = nullptr;
        QWidget* deleteButton = nullptr;
        QWidget* sendAllButton = nullptr;
    };
    void showTutorialSendSuggestions(QWidget* context, const SuggestionKeys& keys, EndAction onEnd);

    // The targets of the tour built last.
    const std::vector<TourTarget>& targets() const { return targets_; }
    // The overlay showing now, or null.
    TourOverlay* overlay() const;
    // Tours asked for and waiting for the one that shows.
    int waiting() const { return static_cast<int>(waiting_.size()); }

  private:
    struct Request {
        const char* tour;
        QPointer<QWidget> context;
        std::vector<TourTarget> targets;
        EndAction onEnd;
    };

    void add(const char* identifier, QWidget* control, TourTarget::Shape shape, const QString& text,
             TourTarget::ContentAlign align = TourTarget::ContentAlign::Below);
    void show(const char* tour, QWidget* context, EndAction onEnd);
    void run(Request request);
    void runNextLater();

    std::vector<TourTarget> targets_;
    QPointer<TourOverlay> overlay_;
    const char* overlayTour_ = nullptr;
    QPointer<QWidget> overlayContext_;
    std::deque<Request> waiting_;
};
