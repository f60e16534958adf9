#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QMenu;

// Three light dots stacked over the given height; a tap opens a pop-up menu.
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
    const std::vector<Entry>& entries() const { return entries_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::vector<Entry> entries_;
};
