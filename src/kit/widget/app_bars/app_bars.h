#pragma once

#include <QWidget>
#include <functional>

class SearchField;
class QToolButton;
class MenuDropDownButton;

// Title bar of the menu page: primary dark, the title "کلورا" centred and a
// search button at the leading edge (a guided tour points at it).
class AppBarMenuPage : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 56;
    explicit AppBarMenuPage(QWidget* parent = nullptr);

    QToolButton* searchButton() const { return search_; }
    // The button at the trailing edge that opens the drawer.
    QToolButton* drawerButton() const { return drawer_; }

  Q_SIGNALS:
    // The search button was tapped: the owner opens the word search page.
    void searchRequested();
    void drawerRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QToolButton* search_;
    QToolButton* drawer_;
};

// Title bar of the list pages: a back arrow at the leading edge, a search
// field and, 8 to its side, the sort button with "حروف الفبا-صعودی" and
// "حروف الفبا-نزولی". The arrow asks the page to go back, as Escape does.
class AppBarSearch : public QWidget {
    Q_OBJECT
  public:
    static inline const QString kAscending = QStringLiteral("حروف الفبا-صعودی");
    static inline const QString kDescending = QStringLiteral("حروف الفبا-نزولی");

    AppBarSearch(std::function<void()> onAscending, std::function<void(const QString&)> onChange,
                 std::function<void()> onDescending, QWidget* parent = nullptr);

    SearchField* field() const { return field_; }
    // The sort button (a guided tour points at it).
    MenuDropDownButton* sortButton() const { return sort_; }
    QToolButton* backButton() const { return back_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void applySizes();

    QToolButton* back_;
    SearchField* field_;
    MenuDropDownButton* sort_;
};

// A white title bar with a back arrow at the leading edge that closes the page.
class AppBarSimpleBackButton : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 56;
    explicit AppBarSimpleBackButton(QWidget* parent = nullptr);

    QToolButton* backButton() const { return back_; }

  private:
    QToolButton* back_;
};
