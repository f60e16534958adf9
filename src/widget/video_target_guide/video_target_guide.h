/*
 * Declares the single entry point for the app's guided tours: a caller passes the widgets to point
 * at and an action for the end, and gets an overlay on the context's window. The guide keeps the
 * last target list and a guarded pointer to the overlay, which lives and closes on its own.
 */
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "widget/video_target_guide/tour_target.h"

class TourOverlay;

// Builds and shows the five guided tours. One process-wide instance; its
// target list is emptied at the start of every tour.
class VideoTargetGuide {
  public:
    using EndAction = std::function<void()>;

    static VideoTargetGuide& instance();

    void showTutorialMenuPage(QWidget* context, QWidget* downloadButton, QWidget* searchButton,
                              EndAction onEnd);

    // Every key starts as null, and a null control is passed over during the tour, so a caller may
    // fill in only what it has.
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
    TourOverlay* overlay() const { return overlay_; }

  private:
    // Text goes below the control unless the caller asks for Above.
    void add(const char* identifier, QWidget* control, TourTarget::Shape shape, const QString& text,
             TourTarget::ContentAlign align = TourTarget::ContentAlign::Below);
    void show(QWidget* context, EndAction onEnd);

    // Stays filled after a tour ends, until the next one is built.
    std::vector<TourTarget> targets_;
    // Becomes null by itself once the overlay is deleted, whether after the tour ends or along
    // with its window.
    QPointer<TourOverlay> overlay_;
};
