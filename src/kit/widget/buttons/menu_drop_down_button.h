#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QMenu;

// Three light dots stacked over the given height; a tap opens a pop-up menu.
// The keyboard reaches it with Tab; Enter, Space and Alt+Down open the menu
// with its first entry chosen, for the arrows and Enter to go on.
class MenuDropDownButton : public QWidget {
    Q_OBJECT
  public:
    struct Entry {
        QString text;
        std::function<void()> action;
    };

    MenuDropDownButton(int height, std::vector<Entry> entries, QWidget* parent = nullptr);

    void setButtonHeight(int height);
    // The menu as it opens (tests pick entries from it); built on each tap.
    QMenu* openMenu();
    // Opens the menu with its first entry chosen, as the keyboard does.
    void openChoosingFirst();
    // The menu opened last, while it shows; null otherwise.
    QMenu* shownMenu() const;
    const std::vector<Entry>& entries() const { return entries_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::vector<Entry> entries_;
    QPointer<QMenu> menu_;
};
