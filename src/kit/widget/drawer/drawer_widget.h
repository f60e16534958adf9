#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <array>

class DrawerEntry;
class QVariantAnimation;

// The menu's drawer, sliding in from the trailing edge (the left, right to
// left) over a dimmed page. Its panel lies on a blurred, white-veiled copy of
// what is behind it and lists every feature outside the category tiles. It
// only says which entry was chosen (entryChosen); the page hosting it acts.
class DrawerWidget : public QWidget {
    Q_OBJECT
  public:
    enum class Entry {
        profile,
        inbox,
        download,
        recentWords,
        markedWords,
        sendChanges,
        articles,
        aboutUs,
        settings,
        share,
        signOut
    };
    static constexpr int kEntryCount = 11;

    // Covers parent (the menu page) while open; hidden otherwise.
    explicit DrawerWidget(QWidget* parent);

    // Opens it; `opener` (the menu button) gets the keyboard back when it closes.
    void open(QWidget* opener = nullptr);
    void close();
    // Open even while a page pushed from it covers the menu.
    bool isOpen() const { return !isHidden(); }

    DrawerEntry* entry(Entry which) const { return entries_[static_cast<int>(which)]; }
    QWidget* panel() const { return panel_; }
    int panelWidth() const;
    // The inbox entry's badge; 0 shows none.
    void setUnreadCount(int count);

  Q_SIGNALS:
    // Every entry but "share" (the drawer shows that choice itself). The
    // drawer has already closed, except for download, whose page comes back
    // to the open drawer, and sign-out, which leaves the menu behind.
    void entryChosen(DrawerWidget::Entry which);
    // About to slide in: the host brings what the entries show up to date (the inbox badge).
    void opening();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void startTourIfUnseen();
    void onEntryTapped(Entry which);
    void placePanel(qreal shown);

    QWidget* panel_;
    std::array<DrawerEntry*, kEntryCount> entries_{};
    QPixmap backdrop_;
    QPointer<QWidget> opener_;
    QVariantAnimation* slide_;
    qreal shown_ = 0;
};
