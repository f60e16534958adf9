#pragma once

#include <QAccessibleWidget>
#include <QObject>
#include <functional>

// What Accessible::describe and Accessible::markLayer leave on a widget: a
// child object the interfaces below read each time they are asked, so that
// they stay right however late a control changes.
class AccessibleTraits : public QObject {
    Q_OBJECT
  public:
    explicit AccessibleTraits(QWidget* control);

    // The traits of `widget`, or null.
    static AccessibleTraits* of(const QObject* widget);

    QAccessible::Role role = QAccessible::Client;
    std::function<void()> press;
    bool layer = false;
    // Set once the control is being destroyed: no interface is made for it any more.
    bool going = false;

  protected:
    // A layer that shows or hides changes what its parent exposes.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A described control: its role, and the press action doing what a click does.
// Under a layer it says it is hidden and does nothing.
class ControlInterface : public QAccessibleWidget {
  public:
    explicit ControlInterface(QWidget* control);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

// A page or the navigator: it exposes only the children that no layer
// covers, and none while it is covered itself. Neither is a focus stop of its
// own; a page is a pane named after its screen.
class HostInterface : public QAccessibleWidget {
  public:
    HostInterface(QWidget* host, QAccessible::Role role);

    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;

  private:
    QList<QWidget*> exposedChildren() const;
};
