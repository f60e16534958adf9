#pragma once

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <vector>

class FadeTransitionRoute;

// The program's one stack of pages. Every change goes through a
// FadeTransitionRoute. Code outside any page reaches it through instance()
// (for example to replace the whole stack when the session ends).
//
// Going back: Escape reaches the navigator from whatever holds the keyboard
// focus inside the pages and asks the top page (maybePop). Alt+Left, the
// keyboard's Back key and the mouse's back button act exactly as Escape
// would, wherever the pointer or the focus is: a question, a guided tour or
// an open menu hears them first, as it hears Escape.
class Navigator : public QWidget {
    Q_OBJECT
  public:
    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // The process-wide navigator (the most recently created one), or null.
    static Navigator* instance();

    // Pushes page on top. The navigator takes ownership.
    void push(QWidget* page);
    // Pushes page and waits until it is popped; answers the result it was
    // popped with, or an invalid QVariant when it closed without one.
    // The caller must check that it still exists after the co_await.
    QCoro::Task<QVariant> pushForResult(QWidget* page);
    // Replaces the top page by page.
    void pushReplacement(QWidget* page);
    // Shows page and removes every other page.
    void pushAndRemoveAll(QWidget* page);
    // Drops every page at once, newest first (the program is ending). Whoever awaits one
    // hears of it from the event loop: deliver the queued calls before the loop is gone
    // (QCoreApplication::sendPostedEvents) so that those waiting coroutines end.
    void closeAll();
    // Closes the top page with result; the last page is never popped.
    void pop(const QVariant& result = QVariant());
    // Asks the top page to go back (it may refuse or ask first).
    void maybePop();
    // What Escape does where the keyboard focus is now (a question or a tour
    // in front answers it; otherwise the top page is asked to go back).
    void goBack();

    int depth() const { return static_cast<int>(routes_.size()); }
    QWidget* top() const;
    QWidget* pageAt(int index) const;

  Q_SIGNALS:
    // The top page changed (after its fade finished).
    void topChanged();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Watches the whole application for the back button and Alt+Left.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    FadeTransitionRoute* addRoute(QWidget* page);
    void finishFades();
    void showOnly(FadeTransitionRoute* route);
    bool isInThisWindow(const QObject* object) const;
    void rememberFocus(FadeTransitionRoute* route);
    void focusPage(FadeTransitionRoute* route);

    std::vector<FadeTransitionRoute*> routes_;
    // Per covered page, the control that had the focus when another page
    // was pushed over it; it gets the focus back when that page is popped.
    QHash<const FadeTransitionRoute*, QPointer<QWidget>> coveredFocus_;
};
