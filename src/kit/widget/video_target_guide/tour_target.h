#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// One step of a guided tour: the control to highlight and a sentence about it.
struct TourTarget {
    enum class Shape { Circle, RoundedRect };
    enum class ContentAlign { Below, Above };

    QString identifier;  // not shown
    QPointer<QWidget> control;
    Shape shape = Shape::Circle;
    QString text;
    ContentAlign align = ContentAlign::Below;

    // Whether the control can be highlighted now (it exists and is on screen).
    bool isOnScreen() const;
};
