#pragma once

#include <QColor>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

// The keyboard focus made visible: a ring over a control while it holds the
// focus, following the control's shape. The ring is drawn twice, a bold line
// in `colour` and a thin one in the opposite lightness inside it, so that it
// stands out on the dark title bars and on the white cards alike. A marked
// button acts on Enter as on Space.
class FocusMark : public QWidget {
    Q_OBJECT
  public:
    enum class Shape { Rounded, Round };

    // Puts a ring on `control` (once; a second call changes the first ring).
    // The ring is drawn over `area` (a part of the control that shows its
    // shape best) or, by default, over the whole control.
    static FocusMark* attach(QWidget* control, QColor colour, Shape shape = Shape::Rounded,
                             qreal radius = 8, QWidget* area = nullptr);
    // The ring's colour on white and other light ground (on the dark bars
    // and gradients the rings are white).
    static QColor onLight() { return QColor(0x17, 0x6B, 0x58); }

    // The ring that shows the focus of `control`, or null.
    static FocusMark* of(const QWidget* control);

    // Enter, Return or Space without a modifier (Shift aside): the keys that
    // act on a focused control like a click.
    static bool isActivationKey(const QKeyEvent* event);

    // Moves the focus to the next (or previous) control inside `layer` in Tab
    // order, going round at the ends: what Tab does in a layer in front of
    // the page (a question, a tour, the drawer). `layer` itself counts when
    // it takes Tab focus. Answers true (the key is used up) in any case.
    static bool cycleWithin(QWidget* layer, bool next);

    // Puts `control` next in Tab order after the last control inside
    // `container`: a floating button after the list it floats over, once the
    // list's contents were built anew (new contents join the end of the
    // window's Tab order).
    static void placeAfterContents(QWidget* container, QWidget* control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    FocusMark(QWidget* control, QWidget* area, QColor colour, Shape shape, qreal radius);
    void follow();

    QPointer<QWidget> control_;
    QPointer<QWidget> area_;
    QColor colour_;
    Shape shape_;
    qreal radius_;
};
